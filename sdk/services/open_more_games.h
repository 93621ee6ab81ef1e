#pragma once
// Opens the more-games list screen (PopupMoreGames) when its button is clicked and the stored
// more-games list has entries. With `unlessActive` set, a click while that object is active
// belongs to it instead: the HUD's "MORE" button opens the list only while it shows its own
// face, not a promoted app's icon (whose click opens that app).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/ui/button.h"

namespace mygame::sdk {

class OpenMoreGames : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> unlessActive;

    static void reflect(engine::Fields<OpenMoreGames>& f) {
        f("button", &OpenMoreGames::button, {.about = "opens the more-games list when clicked"})(
            "unlessActive", &OpenMoreGames::unlessActive,
            {.about = "while this object is active, a click belongs to it and opens nothing"});
    }

    // Opens the list; false (logged) when the stored list is empty or there is no popup manager.
    static bool open();

    void start() override;
    void onDestroy() override;

private:
    engine::Ref<engine::Button> bound_;
    uint32_t clickToken_ = 0;
};

}  // namespace mygame::sdk
