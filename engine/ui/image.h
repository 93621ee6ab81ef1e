#pragma once
// An image: a sprite (or a plain quad when there is none) tinted by the colour. A filled image
// shows only `fillAmount` of itself: a horizontal or vertical part, or a radial sector swept
// clockwise (or not) from its origin.
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_vertex.h"

namespace engine {

enum class ImageType { Simple, Filled };
ENGINE_ENUM(ImageType, "Simple", "Filled")
enum class FillMethod { Horizontal, Vertical, Radial360 };
ENGINE_ENUM(FillMethod, "Horizontal", "Vertical", "Radial360")

// In templates the kind is "imageType" ("type" names the component class there).
// Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right,
// 2 top, 3 left.
class Image : public Graphic {
public:
    using Super = Graphic;
    Sprite sprite;
    // Shown instead of `sprite` while set.
    Sprite overrideSprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;  // 0..1; values outside are clamped when drawn
    bool fillClockwise = true;

    static void reflect(Fields<Image>& f) {
        f("sprite", &Image::sprite)("overrideSprite", &Image::overrideSprite)("imageType", &Image::type)(
            "fillMethod", &Image::fillMethod)("fillOrigin", &Image::fillOrigin)("fillAmount", &Image::fillAmount)(
            "fillClockwise", &Image::fillClockwise);
    }

    const Sprite& activeSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }

    // Appends the triangles of this image over `screen`, with `uv` the sprite's place in the atlas.
    void buildGeometry(Rect screen, Rect uv, Color tint, std::vector<UiVertex>& out) const;
};

}  // namespace engine
