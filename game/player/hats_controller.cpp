#include "game/player/hats_controller.h"

#include <string>

#include "engine/core/template.h"
#include "engine/core/world.h"
#include "game/save/data_hats.h"

namespace {
std::string hatPath(int n) { return "Hats/hat_" + std::to_string(n); }
}  // namespace

void HatsController::awake() { EquipHat(DataHats::GetIndexHat()); }

void HatsController::EquipHat(int n) {
    DestroyedCurrenHat();
    engine::Transform* head = postionHat.get();
    if (!head || DataHats::GetIndexHat() < 0 || n < 0) return;
    if (auto model = engine::loadTemplate(hatPath(n))) world().instantiate(*model, head);
}

void HatsController::DestroyedCurrenHat() {
    engine::Transform* head = postionHat.get();
    if (!head || head->childCount() == 0) return;
    // Taken off first: the object goes only at the end of the frame, and the next hat must be
    // the head's first child at once.
    engine::GameObject& hat = head->child(0)->gameObject();
    hat.transform().setParent(nullptr);
    world().destroy(&hat);
}

bool HatsController::HatExists(int n) {
    return n >= 0 && !engine::world().resources().findFile(hatPath(n), {".json"}).empty();
}

void HatsController::StepHat() {
    index = HatExists(index + 1) ? index + 1 : 0;
    DataHats::SetIndexHat(index);
    EquipHat(DataHats::GetIndexHat());
}

void HatsController::update() {
#ifdef LIFTSHOT_DEV_SHORTCUTS
    if (world().input().keyDown("g")) StepHat();
#endif
}
