#pragma once
// Scrolls the main texture of its renderer's own material, along x or along y.
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/scene/material.h"

class ScrollerTexture : public engine::Component {
public:
    float speeScroll = 1;  // a tenth of a texture per second per unit
    bool isDirX = true;
    float offset = 0;

    static void reflect(engine::Fields<ScrollerTexture>& f) {
        f("speeScroll", &ScrollerTexture::speeScroll)("isDirX", &ScrollerTexture::isDirX);
    }

    void start() override;
    void update() override;

private:
    engine::Material* material_ = nullptr;  // owned by the renderer on this object
};
