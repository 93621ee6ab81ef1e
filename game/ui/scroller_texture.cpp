/*
 * Advances an offset by frame time and writes it to one texture axis: a speed of 5 moves half a
 * texture per second.
 */
#include "game/ui/scroller_texture.h"

#include "engine/core/world.h"
#include "engine/scene/mesh_renderer.h"

void ScrollerTexture::start() {
    if (engine::MeshRenderer* r = getComponent<engine::MeshRenderer>()) material_ = &r->material();
}

void ScrollerTexture::update() {
    offset += world().time().deltaTime * speeScroll / 10;
    if (!material_) return;
    material_->setTextureOffset("_MainTex", isDirX ? engine::Vec2{offset, 0} : engine::Vec2{0, offset});
}
