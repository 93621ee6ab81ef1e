#pragma once
// The five-star rating panel: tapping a star lights the stars up to it; submitting asks the
// platform for its store review whatever the stars, and the back button just closes.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/pointer.h"
#include "game/ui/button_controller.h"

class RatingPanel : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> stars;  // the first child of each is its lit image
    int currentStar = 5;
    engine::Ref<ButtonController> btnCotroller;
    engine::Ref<ButtonController> btnBack;

    static void reflect(engine::Fields<RatingPanel>& f) {
        f("stars", &RatingPanel::stars)("currentStar", &RatingPanel::currentStar)(
            "btnCotroller", &RatingPanel::btnCotroller)("btnBack", &RatingPanel::btnBack);
    }

    void onEnable() override;
    void StarRate(int star);
    void SubmitStar();
    void Back();
};

// One star of the panel; `id` is its value, 1 to 5.
class StarButton : public engine::Component, public engine::PointerClickHandler {
public:
    int id = 1;

    static void reflect(engine::Fields<StarButton>& f) { f("id", &StarButton::id); }

    void onPointerClick(const engine::PointerEventData& e) override;
};
