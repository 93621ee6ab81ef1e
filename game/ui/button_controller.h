#pragma once
// Press feedback for an image button: the image is tinted while pressed and its action runs on
// the press itself. Advertisement buttons also pulse, to draw the eye.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"

enum class ButtonType { Normal, ADs };
ENGINE_ENUM(ButtonType, "Normal", "ADs")

class ButtonController : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    using Super = engine::Component;

    std::function<void()> CallFunc;
    ButtonType buttonType = ButtonType::Normal;
    engine::Ref<engine::Image> buttonImage;
    engine::Color defaultColor = engine::Color::white();
    engine::Color colorChange = engine::Color::white();

    static void reflect(engine::Fields<ButtonController>& f);

    void onPointerDown(const engine::PointerEventData& e) override;
    void onPointerUp(const engine::PointerEventData& e) override;

protected:
    void start() override;
    void onDisable() override;

private:
    void restoreColour();
};
