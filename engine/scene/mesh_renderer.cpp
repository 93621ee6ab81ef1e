/*
 * Keeps mesh renderers and lights listed in the world's RenderSystem while they are enabled, and
 * splits off a private material on demand.
 */
#include "engine/scene/mesh_renderer.h"

#include "engine/core/world.h"
#include "engine/scene/render_system.h"

namespace engine {

Material& MeshRenderer::material() {
    if (!ownsMaterial_) {
        // Only this renderer's pointer moves to the copy; others keep the original.
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *sharedMaterial;
}

void MeshRenderer::onEnable() { world().system<RenderSystem>().add(this); }
void MeshRenderer::onDisable() {
    if (auto* rs = world().findSystem<RenderSystem>()) rs->remove(this);
}

void Light::onEnable() { world().system<RenderSystem>().add(this); }
void Light::onDisable() {
    if (auto* rs = world().findSystem<RenderSystem>()) rs->remove(this);
}

}  // namespace engine
