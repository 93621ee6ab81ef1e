/*
 * Fans one call out to the register function of each engine module in turn. A module added to the
 * engine needs its own call in this list to be covered.
 */
#include "apps/common/register_engine_types.h"

#include "engine/anim/register.h"
#include "engine/audio/register.h"
#include "engine/fx/register.h"
#include "engine/nav/nav_types.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/render_system.h"
#include "engine/ui/ui_system.h"

namespace apps {

void registerEngineTypes() {
    engine::registerPhysicsTypes();
    engine::registerNavTypes();
    engine::registerAnimTypes();
    engine::registerAudioTypes();
    engine::registerFxTypes();
    engine::registerUiTypes();
    engine::registerRenderTypes();
}

}  // namespace apps
