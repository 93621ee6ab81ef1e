/*
 * Runs the settings panel's sound and vibration switches, each shown by a pair of on and off
 * objects of which one is active. Waking hooks up the presses and then shows the starting state; a
 * press flips a flag and passes through the same show step. Sound goes through the store, while
 * vibration lives only in its flag.
 */
#include "game/ui/setting_controller.h"

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "game/ui/hud_objects.h"

namespace {

void showState(bool on, const SettingController::ObjectRef& objOn, const SettingController::ObjectRef& objOff) {
    hud::setActive(objOn, on);
    hud::setActive(objOff, !on);
}

}  // namespace

void SettingController::reflect(engine::Fields<SettingController>& f) {
    f("btnOnVibration", &SettingController::btnOnVibration)("btnOffVibration", &SettingController::btnOffVibration)(
        "btnOnSound", &SettingController::btnOnSound)("btnOffSound", &SettingController::btnOffSound)(
        "btnClosePopup", &SettingController::btnClosePopup)("isPlaySound", &SettingController::isPlaySound)(
        "isOnVibration", &SettingController::isOnVibration);
}

void SettingController::awake() {
    if (btnClosePopup) {
        // Closing only deactivates the object, so the panel can be shown again with its listeners
        // in place.
        engine::Ref<engine::GameObject> self(&gameObject());
        btnClosePopup->onClick.addListener([self] { hud::setActive(self, false); });
    }
    // Each state object is also the switch: pressing it flips the setting.
    engine::Ref<SettingController> self(this);
    // Objects that are unset or have no Button get no listener and only display the state.
    auto bind = [&self](const ObjectRef& o, void (SettingController::*flip)()) {
        engine::Button* b = o ? o->getComponent<engine::Button>() : nullptr;
        if (b) b->onClick.addListener([self, flip] {
            if (SettingController* s = self.get()) (s->*flip)();
        });
    };
    bind(btnOnSound, &SettingController::SetSound);
    bind(btnOffSound, &SettingController::SetSound);
    bind(btnOnVibration, &SettingController::SetVibration);
    bind(btnOffVibration, &SettingController::SetVibration);
    SetSoundStartGame(btnOnSound, btnOffSound);
    SetVibrationStartGame(btnOnVibration, btnOffVibration);
}

// A store without the key counts as on, from the default of 1.
void SettingController::SetSoundStartGame(const ObjectRef& objOn, const ObjectRef& objOff) {
    // Only 1 is on; any other stored value plays silent, as the switch then shows off.
    isPlaySound = engine::Store::instance().getInt(soundKey, 1) == 1;
    setMasterVolume(isPlaySound ? 1.f : 0.f);
    showState(isPlaySound, objOn, objOff);
}

void SettingController::SetVibrationStartGame(const ObjectRef& objOn, const ObjectRef& objOff) {
    showState(isOnVibration, objOn, objOff);
}

// The new value is stored before SetSoundStartGame reads it back, or the old one would return.
// From on, a press sets the volume to 0 and stores 0, and the read then gives off.
void SettingController::SetSound() {
    isPlaySound = !isPlaySound;
    int volume = isPlaySound ? 1 : 0;
    setMasterVolume(static_cast<float>(volume));
    engine::Store::instance().setInt(soundKey, volume);
    SetSoundStartGame(btnOnSound, btnOffSound);
}

void SettingController::SetVibration() {
    isOnVibration = !isOnVibration;
    SetVibrationStartGame(btnOnVibration, btnOffVibration);
}

void SettingController::setMasterVolume(float volume) { world().system<engine::AudioSystem>().setMasterVolume(volume); }
