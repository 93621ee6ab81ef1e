#pragma once
// Draws every enabled mesh renderer seen by the main camera, lit by the first directional light
// (with its shadows) and the ambient light.
//
// A frame: renderers that the camera does not see and that cast nothing into the light's box are
// left out; the rest are sorted, those seen first, of them the solid ones first, casters
// before the rest (so the depth test spares the floor under them its shading), what is seen
// through (a material's alpha below 1) last, blended; then by mesh and texture; each becomes one instance
// (model matrix, colour, texture scale and offset) in one buffer written once; a depth pass from
// the light draws the casters into the shadow map, one instanced call per mesh; the colour pass
// draws the seen ones, one instanced call per mesh and texture. So a map of many figures made of the same few
// shapes costs a handful of draw calls, not one per part.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/mat4.h"
#include "engine/render/gl.h"
#include "engine/render/gl_pass.h"
#include "engine/scene/mesh.h"

namespace engine {

class World;
class Resources;
class MeshRenderer;

class MeshPass {
public:
    static constexpr int kShadowMapSize = 1024;

    explicit MeshPass(Resources& resources);
    ~MeshPass();

    // Clears and draws the `open` rows of the screen (the shadow map whole); returns the draw
    // calls made, shadow pass included; `triangles` adds up what the colour pass drew.
    int draw(World& world, int width, int height, gl::ScreenRows open, int& triangles);

private:
    struct GpuMesh {
        std::shared_ptr<const Mesh> mesh;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        Vec3 centre;  // of the sphere round the mesh, in its own space
        float radius = 0;
    };
    struct Instance {
        float model[16];
        float color[4];
        float uv[4];  // scale x, y, offset x, y
        float tiling[4];  // 1 / the material's tile size (0: the mesh's coordinates), unused
    };
    struct Item {
        const Mesh* mesh;
        GLuint texture;
        MeshRenderer* renderer;
        bool casts;     // into the light's box
        bool shown;     // in the camera's view
        bool seeThrough;  // blended over what is behind it
        uint32_t model;  // in models_
    };
    const GpuMesh& gpu(const MeshRef& mesh);
    GLuint texture(const std::string& name);
    Instance instance(const Item& item) const;
    void upload();
    // Points the instance attributes of the bound vertex array at instance `first`.
    void pointInstances(size_t first);
    int drawShadows(const Mat4& lightViewProj);
    int drawColour(int& triangles);

    Resources& resources_;
    GLuint program_ = 0, shadowProgram_ = 0;
    GLint uViewProj_ = -1, uShadowMatrix_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1;
    GLint uShadowViewProj_ = -1;
    GLuint shadowMap_ = 0, shadowFbo_ = 0;
    GLuint instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    std::map<const Mesh*, GpuMesh> meshes_;
    std::map<std::string, GLuint, std::less<>> textures_;
    std::vector<Item> items_;          // reused: those seen first, by mesh and texture
    size_t shown_ = 0;                 // how many of items_ are seen
    std::vector<Mat4> models_;         // reused: each item's model matrix
    std::vector<Instance> instances_;  // reused: the seen items', then the casters' by mesh
    std::vector<size_t> casters_;      // reused: items that cast, by mesh
};

}  // namespace engine
