#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/canvas_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

namespace engine {

void registerRenderTypes() {
    ClassRegistry::add<Camera>("Camera");
    ClassRegistry::add<MeshRenderer>("MeshRenderer");
    ClassRegistry::add<Light>("Light");
    ClassRegistry::add<CanvasRenderer>("CanvasRenderer");
}

}  // namespace engine
