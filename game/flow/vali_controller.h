#pragma once
// A reward suitcase. One placed in a map opens when the player touches it; one a boss drops is
// created open. Either way it pays one money pickup.
#include "engine/core/reflect.h"
#include "engine/core/transform.h"

class ValiController : public engine::Component {
public:
    static constexpr float lidSeconds = 0.1f;

    engine::Ref<engine::Transform> pivotFadeOn;  // the lid's pivot
    engine::Ref<engine::GameObject> content;     // shown inside while closed
    bool openVali = false;
    bool valiRotate = false;

    static void reflect(engine::Fields<ValiController>& f) {
        f("pivotFadeOn", &ValiController::pivotFadeOn)("content", &ValiController::content)(
            "openVali", &ValiController::openVali)("valiRotate", &ValiController::valiRotate);
    }

    void onEnable() override;
    void onDisable() override { openedNow_ = false; }
    void onTriggerEnter(engine::Collider& other) override;
    // Opens a suitcase that was made open: the sound, the money and the lid, once per activation
    // (the factory sets openVali only after the pool has woken the object, so it calls this).
    void OpenAtOnce();
    // Opened by the player's touch, or at once for one placed open; the HUD counts these.
    bool opened() const { return opened_; }

    static engine::Vec3 lidOpenEuler() { return {-105, 180, 0}; }

private:
    bool opened_ = false;

private:
    void OpenLid(bool local);
    // The money pickup at the suitcase's position.
    void PayMoney();

    bool openedNow_ = false;
};
