#pragma once
// The title screen's two buttons: play goes through the loader scene to the game, exit ends the
// program.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/button.h"

namespace Vantor {

class MenuController : public engine::Component {
public:
    // The loader scene that frees the title's resources and then loads the scene "Game".
    static constexpr std::string_view loaderScene = "Loading";

    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::Button> btnExit;

    static void reflect(engine::Fields<MenuController>& f) {
        f("btnPlay", &MenuController::btnPlay)("btnExit", &MenuController::btnExit);
    }

    void PlayGame();
    void Exit();

protected:
    void awake() override;
};

}  // namespace Vantor
