#pragma once
// Shows a 3D mesh inside the user interface through the interface renderer of its object, each
// triangle (a, b, c) handed over as the degenerate quad (a, a, b, c), centred on the mesh's bounds.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/scene/canvas_renderer.h"
#include "engine/scene/material.h"
#include "engine/scene/mesh.h"

class UIMeshRenderer : public engine::Component {
public:
    engine::MeshRef mesh;
    engine::MaterialRef material;
    float scale = 1;

    static void reflect(engine::Fields<UIMeshRenderer>& f) {
        f("mesh", &UIMeshRenderer::mesh)("material", &UIMeshRenderer::material)("scale", &UIMeshRenderer::scale);
    }

    void SetMesh();
    // The vertex list of `mesh` for the interface renderer.
    static std::vector<engine::UiMeshVertex> ConvertMesh(const engine::Mesh& mesh, float scale);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    engine::Ref<engine::CanvasRenderer> canvasRenderer_;
};
