#pragma once
// The update prompt's popup ("Popup/PopupUpdate"): a title, a description, an update button and
// a close button. A forced update (status 2) has no close button; it has a quit button instead,
// so the player can always leave the app, whose saved data are already in the store.
#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/services/update_prompt.h"
#include "sdk/ui/base_popup.h"

namespace mygame::sdk {

class UpdateGameController : public GamePlugins::BasePopup {
public:
    using Super = GamePlugins::BasePopup;
    static constexpr std::string_view popupName = "PopupUpdate";
    static constexpr size_t kMinTextLength = 4;  // shorter remote texts keep the popup's own

    engine::Ref<engine::Button> btnUpdate, btnClose, btnQuit;
    engine::Ref<engine::Text> txtTitle, txtDes;
    UpdatePromptInfo info;

    static void reflect(engine::Fields<UpdateGameController>& f) {
        f("btnUpdate", &UpdateGameController::btnUpdate, {.about = "opens the link or the store page"})(
            "btnClose", &UpdateGameController::btnClose, {.about = "hides the prompt; not offered for a forced update"})(
            "btnQuit", &UpdateGameController::btnQuit, {.about = "leaves the app; offered for a forced update only"})(
            "txtTitle", &UpdateGameController::txtTitle, {.about = "replaced by a remote title of 4 characters or more"})(
            "txtDes", &UpdateGameController::txtDes, {.about = "replaced by a remote text of 4 characters or more"});
    }

    // Shows the prompt for `prompt`; a version that is not above the running one is ignored.
    static UpdateGameController* showUpdate(const UpdatePromptInfo& prompt);
    void setup(const UpdatePromptInfo& prompt);
    void onClickUpdate();

protected:
    void awake() override;
};

}  // namespace mygame::sdk
