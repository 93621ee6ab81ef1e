#pragma once
// Draws every enabled mesh renderer seen by the main camera, lit by the first directional light
// and the ambient light: one draw call per renderer, sorted by mesh and texture to change state
// little.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl.h"
#include "engine/scene/mesh.h"

namespace engine {

class World;
class Resources;
class MeshRenderer;

class MeshPass {
public:
    explicit MeshPass(Resources& resources);
    ~MeshPass();

    // Returns the draw calls made; `triangles` adds up what they drew.
    int draw(World& world, int width, int height, int& triangles);

private:
    struct GpuMesh {
        std::shared_ptr<const Mesh> mesh;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };
    const GpuMesh& gpu(const MeshRef& mesh);
    GLuint texture(const std::string& name);

    Resources& resources_;
    GLuint program_ = 0;
    GLint uViewProj_ = -1, uModel_ = -1, uColor_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1,
          uUvScale_ = -1, uUvOffset_ = -1;
    std::map<const Mesh*, GpuMesh> meshes_;
    std::map<std::string, GLuint, std::less<>> textures_;
    std::vector<MeshRenderer*> order_;  // reused
};

}  // namespace engine
