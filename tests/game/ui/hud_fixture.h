#pragma once
// A small HUD for tests: the UIController with the elements its operations touch, built afresh
// at every load of the scene "Game", over an in-memory store and a device that counts store
// review requests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "engine/ui/ui_system.h"
#include "game/flow/flow_types.h"
#include "game/flow/stage_controller.h"
#include "game/save/utils.h"
#include "game/ui/game_ui_types.h"
#include "game/ui/ui_controller.h"
#include "tests/sdk/support/sdk_fixture.h"

namespace hudtest {

constexpr float dt = 1 / 60.f;

inline engine::Json node(const std::string& name, engine::Json components = engine::Json::array(),
                         engine::Json children = engine::Json::array(), bool active = true) {
    // Callers pass {} to mean none, which can arrive as null; both lists are turned into arrays so
    // that the node always has the same shape.
    if (components.is_null()) components = engine::Json::array();
    if (children.is_null()) children = engine::Json::array();
    return {{"name", name}, {"active", active}, {"components", components}, {"children", children}};
}
inline engine::Json text(const std::string& name, bool active = true) {
    return node(name, {{{"type", "Text"}}}, engine::Json::array(), active);
}
inline engine::Json rect() { return {{"type", "RectTransform"}}; }

// Level slot n: background, the indicator (inactive) and the current-level marker (inactive).
inline engine::Json levelSlot(int n) {
    // The names are part of the contract: hudTemplate points the controller's currentLevel list at
    // "Levels/Slot1/Fill" to "Levels/Slot5/Fill".
    return node("Slot" + std::to_string(n), {rect()},
                {node("Bg", {rect()}), node("Fill", {rect()}, engine::Json::array(), false),
                 node("Marker", {rect()}, engine::Json::array(), false)});
}

// Starts inactive, so a screen that wants its button visible from the start must set "active"
// itself, as continueOffer does.
inline engine::Json button(const std::string& name, engine::Json children = engine::Json::array()) {
    return node(name, {rect(), {{"type", "Image"}}, {{"type", "Button"}}}, children, false);
}

// The paths in the component start below the HUD root, not at this node, hence "Result/Continue"
// rather than "Continue". The screen, its buttons and its stars all start inactive.
inline engine::Json resultScreen() {
    engine::Json screen = {{"type", "GameCompleted"},
                           {"btnContinue", "Result/Continue"},
                           {"btnBonusMoney", "Result/Bonus"},
                           {"stars", {"Result/Star1", "Result/Star2", "Result/Star3"}}};
    return node("Result", {rect(), screen},
                {text("CountEnemy"), text("Earn"), text("Percent"), text("Title"), button("Continue", {text("ButtonLabel")}),
                 button("Bonus"), node("Star1", {rect()}, {}, false), node("Star2", {rect()}, {}, false),
                 node("Star3", {rect()}, {}, false)},
                false);
}

inline engine::Json continueOffer() {
    engine::Json offer = {{"type", "GameWaitContinue"},
                          {"btnContinue", "WaitContinue/Continue"},
                          {"btnNoThask", "WaitContinue/No"},
                          {"txtTimeCountDown", "WaitContinue/Count"},
                          {"bgContent", "WaitContinue/Marks"}};
    engine::Json marks = node("Marks", {rect()});
    // Adds Mark0 to Mark6 under the node that bgContent names.
    for (int k = 0; k < 7; ++k) marks["children"].push_back(node("Mark" + std::to_string(k), {rect()}));
    engine::Json buttons = {button("Continue"), button("No")};
    // button() makes inactive nodes. These two are switched on so that they appear as soon as the
    // hidden panel around them is shown.
    for (auto& b : buttons) b["active"] = true;
    return node("WaitContinue", {rect(), offer}, {text("Count"), buttons[0], buttons[1], marks}, false);
}

// Builds the whole tree. The controller sits on the root "Hud", and its fields name other elements
// by their path below that root, so renaming a node here means changing the matching field too.
inline engine::Json hudTemplate(const engine::Json& overrides) {
    engine::Json ui = {{"type", "UIController"},
                       {"timeToActiveUpgrade", 1.0},
                       {"btnSetting", "Setting"},
                       {"btnShop", "Shop"},
                       {"btnRating", "Rating"},
                       {"txt_Stage", "Stage"},
                       {"txt_countEnemyIngame", "EnemyBar/Count"},
                       {"txt_countEnemy", "Result/CountEnemy"},
                       {"txt_earnMoney", "Result/Earn"},
                       {"txt_percentResult", "Result/Percent"},
                       {"txt_Result", "Result/Title"},
                       {"txt_btnResult", "Result/Continue/ButtonLabel"},
                       {"txt_Money", "Money"},
                       {"txt_NotEnoughMoney", "Error/Message"},
                       {"timeExistItemsGun", "ItemGun/Time"},
                       {"txt_LoadingFake", "Loading/Text"},
                       {"iconEnemy", "EnemyBar/Icon"},
                       {"barGameNomal", "BarNormal"},
                       {"barGameBoss", "BarBoss"},
                       {"barGameCollection", "BarCollection"},
                       {"barCurrentLevel", "Levels"},
                       {"currentLevel",
                        {"Levels/Slot1/Fill", "Levels/Slot2/Fill", "Levels/Slot3/Fill", "Levels/Slot4/Fill",
                         "Levels/Slot5/Fill"}},
                       {"imgExistItemsGun", "ItemGun"},
                       {"joystick", "Joystick"},
                       {"panelIngame", "Ingame"},
                       {"panelWaitContinue", "WaitContinue"},
                       {"panelGameCompleted", "Result"},
                       {"panelShop", "ShopPanel"},
                       {"panelSetting", "Settings"},
                       {"panelLevelClear", "LevelClear"},
                       {"PanelMenuUpgrade", "Upgrade"},
                       {"PanelContract", "Contract"},
                       {"PanelReward", "Reward"},
                       {"loadingFake", "Loading"},
                       {"popupNotEnoughMoney", "Error"},
                       {"popupNoVariableAds", "NoAds"}};
    // Each override replaces the default of the same name or adds a new field;
    // {"timeToActiveUpgrade": 0} changes that delay and leaves the rest alone. This must come
    // before the return, where the component is copied into the root node.
    for (auto& [field, value] : overrides.items()) ui[field] = value;
    engine::Json levels = node("Levels", {rect()});
    for (int n = 1; n <= 5; ++n) levels["children"].push_back(levelSlot(n));
    engine::Json hidden = engine::Json::array();
    // These panels are bare rectangles without content, enough for a test to see whether the
    // controller shows or hides them.
    for (const char* n : {"NoAds", "ShopPanel", "Settings", "LevelClear", "Upgrade", "Contract", "Reward"})
        hidden.push_back(node(n, {rect()}, engine::Json::array(), false));
    engine::Json children = {
        node("Setting", {rect(), {{"type", "Button"}}}),
        node("Shop", {rect(), {{"type", "Button"}}}),
        node("Rating", {rect(), {{"type", "Button"}}}),
        text("Stage"),
        text("Money"),
        node("EnemyBar", {rect()}, {text("Count"), node("Icon"), node("Cleared", {}, {}, false)}),
        node("BarNormal"), node("BarBoss"), node("BarCollection"),
        levels,
        node("ItemGun", {rect(), {{"type", "Image"}}}, {node("Pulse", {rect()}), text("Time")}, false),
        node("Joystick", {rect()}, {}, false),
        node("Ingame", {rect()}),
        node("Loading", {rect()}, {text("Text")}, false),
        resultScreen(),
        continueOffer(),
        node("Game", {{{"type", "GameManager"}}}),
    };
    engine::Json error = node("Error", {rect()}, {text("Message")});
    error["scale"] = {0, 0, 0};  // the error popup waits scaled to nothing
    // The popup is copied into the list here, so its scale has to be set before this line.
    children.push_back(error);
    for (auto& h : hidden) children.push_back(h);
    return node("Hud", {rect(), {{"type", "Canvas"}}, ui}, children);
}

// Connects the test doubles to the process-wide hooks before the world loads anything and
// disconnects them after each test. Nothing is loaded by SetUp itself; a test adjusts its state
// first, then calls load().
class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.openInMemory();
        mygame::plugin::Android::GameUtil::install(&device);
        mygame::plugin::Android::TimeUtil::install(&clock);
        // The callbacks are static and outlive a test, so they are cleared both before and after
        // each one.
        mygame::sdk::AdsProcessCB::clearAll();
        mygame::sdk::AnalyticsSinks::engine = &events;
        engine::registerUiTypes();
        game::registerFlowTypes();
        game::registerGameUiTypes();
        // A static flag that keeps its value between tests in the same process, so it is put back
        // by hand.
        UIController::isFirstLoadingFake = false;
        // Runs again on every load and reads the fixture's overrides at that moment, so a change
        // made between two loads shows up in the second.
        world.registerScene("Game", [this](engine::World& w) {
            w.instantiate(*engine::Template::compile(hudTemplate(overrides), "test", w.resources(), w.layers()));
        });
    }
    void TearDown() override {
        mygame::sdk::AdsProcessCB::clearAll();
        // The sink, the device and the clock are members of the fixture; the global pointers to
        // them are dropped before the members are destroyed.
        mygame::sdk::AnalyticsSinks::engine = nullptr;
        mygame::sdk::FIRhelper::listWaitLog.clear();
        mygame::plugin::Android::GameUtil::install(nullptr);
        mygame::plugin::Android::TimeUtil::install(nullptr);
    }

    // The SDK's objects, kept across scene loads, with no ad network: with `adsRemoved` the
    // player has switched advertisements off and rewards pay at once.
    // `beforeStart` may add networks to the orchestrator before its object wakes.
    mygame::sdk::AdsHelper* addSdk(bool adsRemoved,
                                   const std::function<void(engine::GameObject&, mygame::sdk::AdsHelper&)>& beforeStart = {}) {
        if (adsRemoved) mygame::sdk::AdsHelper::setRemoveAds(2);
        engine::GameObject* sdk = world.createObject("SDK");
        // The object is switched off while its components are added, so that beforeStart and the
        // flags below take effect before any component wakes. Switching it on at the end wakes
        // them together.
        sdk->setActive(false);
        sdk->addComponent<mygame::sdk::AdsProcessCB>();
        sdk->addComponent<mygame::sdk::SDKManager>();
        auto* ads = sdk->addComponent<mygame::sdk::AdsHelper>();
        ads->isFullLoadStart = ads->isGiftLoadStart = false;
        // The default argument is an empty function, which would throw if called.
        if (beforeStart) beforeStart(*sdk, *ads);
        world.dontDestroyOnLoad(sdk);
        sdk->setActive(true);
        return ads;
    }

    // Loads the scene and runs its first frame: the HUD has been created and started.
    UIController* load() {
        world.loadScene("Game");
        world.frame(dt);
        world.frame(dt);
        // The controller belongs to the scene just built, so a pointer from an earlier load must
        // not be used after another one.
        return world.findFirst<UIController>();
    }
    void run(float seconds) {
        // Rounds to the nearest whole number of frames: 0.1 seconds gives 6, and 0.02 seconds is
        // 1.2 frames and gives 1.
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) world.frame(dt);
    }
    bool shown(const char* path) {
        engine::GameObject* o = world.findPath(std::string("Hud/") + path);
        EXPECT_NE(o, nullptr) << path;
        // Reads the element's own flag and not its parents'. "WaitContinue/Continue" counts as
        // shown even while the WaitContinue panel around it is hidden.
        return o && o->activeSelf();
    }
    // A missing element and one without a text both fail the test and give an empty string, so the
    // caller's comparison can still run.
    std::string textAt(const char* path) {
        engine::GameObject* o = world.findPath(std::string("Hud/") + path);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->text() : "";
    }
    // The level record and the map number of a player at level `level` of stage `stage`.
    static void progress(int stage, int level) {
        // The map number is taken from the total reported after this write, so the order keeps the
        // two in step.
        StageController::Write({stage, level});
        Utils::SetStage(StageController::GetTotalLevelPass());
    }

    engine::Store& store = engine::Store::instance();
    // The device, clock and event capture are declared before the world. Members are destroyed in
    // reverse order, so they outlive it.
    sdktest::TestDevice device;
    sdktest::TestClock clock;
    sdktest::EventCapture events;
    engine::log::Capture logs;
    engine::World world;
    // Controller fields to change for one test. It starts as an empty object, which leaves the
    // defaults of hudTemplate untouched.
    engine::Json overrides = engine::Json::object();
};

}  // namespace hudtest
