#pragma once
// What the passes share on the GL side: vertex layouts, textures, the camera's view-projection,
// and the pass that streams its vertices each frame into one buffer that grows only when it must.
#include <cstddef>
#include <initializer_list>

#include "engine/math/mat4.h"
#include "engine/render/gl.h"

namespace engine {
class Camera;
}

namespace engine::gl {

// The rows of the screen, from the bottom, that the 3D view shows: [bottom, top).
struct ScreenRows {
    int bottom = 0, top = 0;
    bool empty() const { return top <= bottom; }
};

// One vertex attribute; its place in the list is its location.
struct Attribute {
    GLint components;
    GLenum type;
    GLboolean normalized;
    size_t offset;
};

// Points the bound vertex array's attributes 0, 1, ... into the bound buffer.
void layout(GLsizei stride, std::initializer_list<Attribute> attributes);

// A linearly filtered texture of RGBA pixels (null: contents to come), repeating or clamped.
GLuint texture(int width, int height, const unsigned char* rgba, bool repeat);

// The camera's projection for a viewport of `width` x `height` times its view.
Mat4 viewProjection(const Camera& camera, int width, int height);

// A program with one vertex array and one buffer, refilled each drawn frame.
class StreamPass {
public:
    StreamPass(const char* vertexSource, const char* fragmentSource, const char* what, GLsizei stride,
               std::initializer_list<Attribute> attributes);
    ~StreamPass();
    StreamPass(const StreamPass&) = delete;
    StreamPass& operator=(const StreamPass&) = delete;

    GLuint program() const { return program_; }
    // Draws `count` vertices of the pass's stride from `vertices` as triangles with the program
    // in use. The buffer grows to twice what it must hold, so most frames only copy into it.
    void drawTriangles(const void* vertices, size_t count);
    // The same in two steps, for a stream drawn in parts (with other programs of the same
    // vertex layout): the upload once, then each part.
    void upload(const void* vertices, size_t count);
    void drawPart(size_t first, size_t count);

private:
    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    GLsizei stride_;
    size_t capacity_ = 0;
};

}  // namespace engine::gl
