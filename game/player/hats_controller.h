#pragma once
// Puts the chosen hat on the player's head: the model "Hats/hat_<n>" for the stored hat number
// n, as the only child of `postionHat`. Development builds also step through the existing hats
// with the G key; a player's build has no such key, as it would wear hats nobody bought.
#include "engine/core/reflect.h"

class HatsController : public engine::Component {
public:
    using Super = engine::Component;

    engine::Ref<engine::Transform> postionHat;
    int index = 0;

    static void reflect(engine::Fields<HatsController>& f) { f("postionHat", &HatsController::postionHat); }

    // Replaces the worn model by hat `n` (nothing for a negative stored number or a missing model).
    void EquipHat(int n);
    void DestroyedCurrenHat();
    // The next existing hat after `index` (back to hat 0 past the last one): stored and worn.
    void StepHat();
    // Whether content has the model of hat `n`.
    static bool HatExists(int n);

protected:
    void awake() override;
    // The G key, in development builds only (LIFTSHOT_DEV_SHORTCUTS).
    void update() override;
};
