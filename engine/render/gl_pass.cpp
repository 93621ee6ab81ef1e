/*
 * Describes vertex attributes, creates textures, works out the camera's matrix and streams
 * vertices for the passes. A StreamPass records its layout once in its vertex array; after that
 * upload replaces the buffer's contents and drawPart draws ranges of them, so an upload has to
 * come before the parts.
 */
#include "engine/render/gl_pass.h"

#include "engine/scene/camera.h"

namespace engine::gl {

void layout(GLsizei stride, std::initializer_list<Attribute> attributes) {
    GLuint location = 0;
    for (const Attribute& a : attributes) {
        EnableVertexAttribArray(location);
        // With a buffer bound, GL takes the pointer argument as a byte offset into it, and the
        // attribute stays tied to that buffer.
        VertexAttribPointer(location, a.components, a.type, a.normalized, stride, reinterpret_cast<void*>(a.offset));
        ++location;
    }
}

GLuint texture(int width, int height, const unsigned char* rgba, bool repeat) {
    GLuint t = 0;
    GenTextures(1, &t);
    BindTexture(GL_TEXTURE_2D, t);
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // GL's default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete.
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return t;
}

Mat4 viewProjection(const Camera& camera, int width, int height) {
    // A height of zero gives aspect 1 instead of a division by zero.
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
    return camera.projection(aspect) * camera.view();
}

StreamPass::StreamPass(const char* vertexSource, const char* fragmentSource, const char* what, GLsizei stride,
                       std::initializer_list<Attribute> attributes)
    : program_(gl::program(vertexSource, fragmentSource, what)), stride_(stride) {
    GenVertexArrays(1, &vao_);
    GenBuffers(1, &vbo_);
    BindVertexArray(vao_);
    BindBuffer(GL_ARRAY_BUFFER, vbo_);
    layout(stride, attributes);
    BindVertexArray(0);
}

StreamPass::~StreamPass() {
    DeleteBuffers(1, &vbo_);
    DeleteVertexArrays(1, &vao_);
    DeleteProgram(program_);
}

void StreamPass::drawTriangles(const void* vertices, size_t count) {
    upload(vertices, count);
    drawPart(0, count);
}

void StreamPass::upload(const void* vertices, size_t count) {
    BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = count * static_cast<size_t>(stride_);
    // Sizes are in bytes: a first upload of 1000 reserves 2000, and later ones up to 2000 reuse
    // that storage.
    if (bytes > capacity_) {
        capacity_ = bytes * 2;
        BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices);
}

void StreamPass::drawPart(size_t first, size_t count) {
    BindVertexArray(vao_);
    DrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    BindVertexArray(0);
}

}  // namespace engine::gl
