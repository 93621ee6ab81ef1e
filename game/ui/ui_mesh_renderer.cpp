/*
 * Hands one mesh and material to the canvas renderer each time the component is enabled, and
 * empties that renderer when it is disabled. A mesh, material or scale changed in between takes
 * effect here only through another SetMesh call.
 */
#include "game/ui/ui_mesh_renderer.h"

#include "engine/core/log.h"

void UIMeshRenderer::awake() { canvasRenderer_ = getComponent<engine::CanvasRenderer>(); }

void UIMeshRenderer::onEnable() { SetMesh(); }

void UIMeshRenderer::onDisable() {
    if (engine::CanvasRenderer* r = canvasRenderer_.get()) r->clear();
}

void UIMeshRenderer::SetMesh() {
    engine::CanvasRenderer* r = canvasRenderer_.get();
    if (!r) return;
    // Clearing comes before the checks, so a missing mesh or material leaves nothing drawn instead
    // of the previous shape.
    r->clear();
    if (!mesh) {
        engine::log::warn("Mesh is null.");
        return;
    }
    if (!material) {
        engine::log::warn("Material is null.");
        return;
    }
    r->setMaterial(material);
    r->setVertices(ConvertMesh(*mesh, scale));
}

std::vector<engine::UiMeshVertex> UIMeshRenderer::ConvertMesh(const engine::Mesh& mesh, float scale) {
    std::vector<engine::UiMeshVertex> out;
    // Four vertices for every three indices: 6 indices make 2 triangles and reserve 8 vertices.
    out.reserve(mesh.indices.size() / 3 * 4);
    const engine::Vec3 centre = mesh.boundsCenter();
    for (size_t i = 0; i < mesh.indices.size(); ++i) {
        const uint32_t v = mesh.indices[i];
        engine::UiMeshVertex vertex;
        vertex.position = (mesh.positions[v] - centre) * scale;
        if (v < mesh.normals.size()) vertex.normal = mesh.normals[v];
        if (v < mesh.uvs.size()) vertex.uv0 = {mesh.uvs[v].x, mesh.uvs[v].y, 0, 0};
        out.push_back(vertex);
        // The first corner twice: the triangle becomes a quad whose first half is empty.
        if (i % 3 == 0) out.push_back(vertex);
    }
    return out;
}
