/*
 * Checks the settings panel's two switches and its close button, then a press button's tint. The
 * fixture builds the panel by hand in one world and wakes it once its references are set. The
 * tests then call the switches directly and compare three things that must agree: the controller's
 * flag, the on and off objects, and for sound the stored value and the world's master volume. The
 * store is a shared singleton, so a value for the panel to start from is written before create.
 */
#include "game/ui/setting_controller.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "engine/ui/ui_system.h"
#include "game/ui/game_ui_types.h"

namespace {

class SettingControllerTest : public ::testing::Test {
protected:
    // The store outlives a test, so it is opened in memory before anything reads it.
    void SetUp() override {
        engine::audio::useSilentDevice();
        store.openInMemory();
        engine::registerUiTypes();
        game::registerGameUiTypes();
    }
    // The settings panel with its four state objects and its close button.
    SettingController* create() {
        engine::GameObject* panel = world.createObject("Settings");
        // The panel stays inactive while it is put together, so the controller wakes with its four
        // objects and its button already set.
        panel->setActive(false);
        for (const char* n : {"SoundOn", "SoundOff", "VibrationOn", "VibrationOff", "Close"})
            world.createObject(n)->transform().setParent(&panel->transform());
        auto* close = world.findPath("Settings/Close")->addComponent<engine::Button>();
        auto* s = panel->addComponent<SettingController>();
        s->btnOnSound = world.findPath("Settings/SoundOn");
        s->btnOffSound = world.findPath("Settings/SoundOff");
        s->btnOnVibration = world.findPath("Settings/VibrationOn");
        s->btnOffVibration = world.findPath("Settings/VibrationOff");
        s->btnClosePopup = close;
        panel->setActive(true);
        return s;
    }
    // Reads the object's own flag, whatever the panel's state. The name must be one that create
    // made, as the lookup is not checked for null.
    bool shown(const char* name) { return world.findPath(std::string("Settings/") + name)->activeSelf(); }
    float master() { return world.system<engine::AudioSystem>().masterVolume(); }

    engine::Store& store = engine::Store::instance();
    engine::World world;
};

TEST_F(SettingControllerTest, SoundSwitchStoresAndAppliesTheMasterVolume) {
    SettingController* s = create();
    EXPECT_TRUE(s->isPlaySound);
    EXPECT_TRUE(shown("SoundOn"));
    EXPECT_FALSE(shown("SoundOff"));
    EXPECT_FLOAT_EQ(master(), 1);
    s->SetSound();
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(store.getInt("Sound", -1), 0);
    EXPECT_FLOAT_EQ(master(), 0);
    EXPECT_FALSE(shown("SoundOn"));
    EXPECT_TRUE(shown("SoundOff"));
    s->SetSound();
    EXPECT_EQ(store.getInt("Sound", -1), 1);
    EXPECT_FLOAT_EQ(master(), 1);
    EXPECT_TRUE(shown("SoundOn"));
}

TEST_F(SettingControllerTest, AStoredSilenceHoldsFromTheStart) {
    store.setInt("Sound", 0);
    SettingController* s = create();
    EXPECT_FALSE(s->isPlaySound);
    EXPECT_FLOAT_EQ(master(), 0);
    EXPECT_TRUE(shown("SoundOff"));
}

TEST_F(SettingControllerTest, VibrationOnlyFlipsItsOwnStateAndCloseHidesThePanel) {
    SettingController* s = create();
    EXPECT_TRUE(shown("VibrationOn"));
    s->SetVibration();
    EXPECT_FALSE(s->isOnVibration);
    EXPECT_TRUE(shown("VibrationOff"));
    EXPECT_FALSE(shown("VibrationOn"));
    // The vibration switch leaves no trace in the store, unlike the sound switch.
    EXPECT_FALSE(store.hasKey("Vibration"));
    s->btnClosePopup->click();
    EXPECT_FALSE(world.findPath("Settings")->activeSelf());
}

}  // namespace

#include "game/ui/button_controller.h"

namespace {

TEST(ButtonControllerTest, APressTintsTheImageAndActsAtOnceAndTheReleaseRestoresIt) {
    engine::Store::instance().openInMemory();
    engine::World world;
    engine::GameObject* o = world.createObject("Button");
    auto* image = o->addComponent<engine::Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1};
    auto* b = o->addComponent<ButtonController>();
    int calls = 0;
    b->CallFunc = [&calls] { ++calls; };
    world.frame(1 / 60.f);
    b->onPointerDown({});
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(image->color.r, 0.8f);
    b->onPointerUp({});
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);
    EXPECT_FLOAT_EQ(image->color.b, 0.6f);
    b->onPointerDown({});
    // The second press gets no release: disabling alone must bring red back from 0.8 to 0.2.
    o->setActive(false);
    EXPECT_FLOAT_EQ(image->color.r, 0.2f) << "a disabled button shows no press";
}

TEST_F(SettingControllerTest, AStoredSoundOtherThanOneIsSilentAsTheSwitchShowsOff) {
    for (int stored : {2, -1, 7}) {
        store.setInt("Sound", stored);
        SettingController* s = create();
        EXPECT_FALSE(s->isPlaySound) << stored;
        EXPECT_TRUE(shown("SoundOff")) << stored;
        EXPECT_FLOAT_EQ(master(), 0) << stored;
        // The first press turns it on and stores the plain 1.
        s->SetSound();
        EXPECT_EQ(store.getInt("Sound", -1), 1);
        EXPECT_FLOAT_EQ(master(), 1);
        // create finds its parts by path, so the old panel must be gone before the next round
        // builds another named Settings.
        world.destroy(&s->gameObject());
        world.frame(1 / 60.f);
    }
}

}  // namespace
