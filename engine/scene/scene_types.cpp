/*
 * Registers the scene's drawable components, camera and light under their string names; the class
 * registry knows them only after this has run.
 */
#include "engine/core/reflect.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas_renderer.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/scene/render_system.h"

namespace engine {

void registerRenderTypes() {
    ClassRegistry::add<Camera>("Camera");
    ClassRegistry::add<MeshRenderer>("MeshRenderer");
    ClassRegistry::add<Light>("Light");
    ClassRegistry::add<CanvasRenderer>("CanvasRenderer");
}

}  // namespace engine
