/*
 * Handles the star panel: a clicked StarButton finds the RatingPanel above it and passes its id to
 * StarRate, which relights the row. The submit and back actions are handed to their buttons each
 * time the panel is enabled, and both end by hiding it.
 */
#include "game/ui/rating_panel.h"

#include "engine/core/game_object.h"
#include "sdk/plugin/game_helper.h"

namespace {

engine::GameObject* litImage(const engine::Ref<engine::GameObject>& star) {
    engine::GameObject* s = star.get();
    if (!s || s->transform().childCount() == 0) return nullptr;
    return &s->transform().child(0)->gameObject();
}

}  // namespace

void RatingPanel::onEnable() {
    currentStar = 5;
    if (ButtonController* submit = btnCotroller.get()) submit->CallFunc = [this] { SubmitStar(); };
    if (ButtonController* back = btnBack.get()) back->CallFunc = [this] { Back(); };
}

void RatingPanel::StarRate(int star) {
    currentStar = star;
    // All stars go dark first, so going from 5 down to 2 also clears stars 3 to 5.
    for (const auto& s : stars)
        if (engine::GameObject* lit = litImage(s)) lit->setActive(false);
    // Bounded by the list as well, so a star value above its size lights what there is.
    for (int i = 0; i < star && i < static_cast<int>(stars.size()); ++i)
        if (engine::GameObject* lit = litImage(stars[static_cast<size_t>(i)])) lit->setActive(true);
}

void RatingPanel::SubmitStar() {
    mygame::plugin::Android::GameHelper::appReview();
    gameObject().setActive(false);
}

void RatingPanel::Back() { gameObject().setActive(false); }

void StarButton::onPointerClick(const engine::PointerEventData&) {
    engine::Transform* parent = transform().parent();
    if (!parent) return;
    if (RatingPanel* panel = parent->gameObject().getComponentInParent<RatingPanel>()) panel->StarRate(id);
}
