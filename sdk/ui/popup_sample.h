#pragma once
// The sample popup of the content ("Popup/PopupSample"): a title, a message and a close button,
// with show and hide clips. It is the pattern for the SDK's own popups: derive from BasePopup,
// name the template, wire the buttons at creation, and open it with
//     PopupManager::Instance()->showPopup<PopupSample>();
#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/ui/base_popup.h"

namespace GamePlugins {

class PopupSample : public BasePopup {
public:
    using Super = BasePopup;
    static constexpr std::string_view popupName = "PopupSample";

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Text> txtMessage;

    static void reflect(engine::Fields<PopupSample>& f) {
        f("btnClose", &PopupSample::btnClose, {.about = "closes the popup"})(
            "txtMessage", &PopupSample::txtMessage, {.about = "the message it shows"});
    }

    void setMessage(std::string_view text) {
        if (txtMessage) txtMessage->setText(text);
    }

protected:
    void awake() override;
};

}  // namespace GamePlugins
