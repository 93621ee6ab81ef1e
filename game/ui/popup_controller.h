#pragma once
// A closable popup: its close button, or the space key of a hardware keyboard, hides it.
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/button.h"

class PopupController : public engine::Component {
public:
    using Super = engine::Component;
    engine::Ref<engine::Button> closePopup;

    static void reflect(engine::Fields<PopupController>& f) { f("closePopup", &PopupController::closePopup); }

protected:
    void awake() override;
    void update() override;
};
