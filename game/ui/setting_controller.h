#pragma once
// The settings panel: the sound switch, stored under "Sound" as the master volume (1 on, 0
// silent), and the vibration switch, which only shows its own state and starts as on.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/button.h"

class SettingController : public engine::Component {
public:
    using Super = engine::Component;
    using ObjectRef = engine::Ref<engine::GameObject>;
    static constexpr std::string_view soundKey = "Sound";

    ObjectRef btnOnVibration, btnOffVibration, btnOnSound, btnOffSound;
    engine::Ref<engine::Button> btnClosePopup;
    bool isPlaySound = true;
    bool isOnVibration = true;

    static void reflect(engine::Fields<SettingController>& f);

    void SetSound();
    void SetVibration();
    // Reads the stored volume, applies it and shows it on the two state objects.
    void SetSoundStartGame(const ObjectRef& objOn, const ObjectRef& objOff);
    void SetVibrationStartGame(const ObjectRef& objOn, const ObjectRef& objOff);

protected:
    void awake() override;

private:
    void setMasterVolume(float volume);
};
