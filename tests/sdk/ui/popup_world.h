#pragma once
// A world on the shipped content with the deferred queue on a test clock: enough for the popup
// manager's template, the sample popup and their clips.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/register.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/storage/store.h"
#include "engine/ui/ui_system.h"
#include "sdk/ads/ads_process_cb.h"
#include "sdk/plugin/game_util.h"
#include "sdk/ui/popup_manager.h"
#include "sdk/ui/popup_sample.h"
#include "sdk/ui/sdk_ui_types.h"
#include "tests/sdk/support/sdk_fixture.h"
#include "tests/support/shipped_content.h"

namespace popuptest {

using namespace GamePlugins;

class PopupWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60;
    sdktest::TestClock clock;
    std::unique_ptr<engine::World> world;

    void SetUp() override {
        engine::log::setConsole(false);
        engine::Store::instance().openInMemory();
        mygame::plugin::Android::TimeUtil::install(&clock);
        mygame::sdk::AdsProcessCB::clearAll();
        engine::registerUiTypes();
        engine::registerAnimTypes();
        engine::registerRenderTypes();
        registerSdkUiTypes();
        world = std::make_unique<engine::World>(testsupport::shippedContentDir());
        world->createObject("SDK")->addComponent<mygame::sdk::AdsProcessCB>();
        world->frame(kFrame);
    }
    void TearDown() override {
        world->destroyAll();
        world.reset();
        mygame::sdk::AdsProcessCB::clearAll();
        mygame::plugin::Android::TimeUtil::install(nullptr);
    }

    // Advances the device clock and the game by `seconds`, frame by frame.
    void run(float seconds) {
        int frames = std::max(1, static_cast<int>(seconds / kFrame + 0.5f));
        int64_t start = clock.ms;
        for (int i = 1; i <= frames; ++i) {
            clock.ms = start + static_cast<int64_t>(1000.0 * seconds * i / frames);
            world->frame(kFrame);
        }
    }

    PopupManager& manager() {
        PopupManager* m = PopupManager::Instance();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    // A new sample popup, not shown yet, named `name`.
    PopupSample* sample(const std::string& name, bool cached = true) {
        PopupSample* p = manager().CreateNewInstance<PopupSample>();
        EXPECT_NE(p, nullptr);
        p->gameObject().name = name;
        p->isCache = cached;
        return p;
    }
    // The active objects under the popups' parent, in drawing order: "Transparent,A".
    std::string drawOrder() {
        std::string out;
        for (engine::Transform* t : manager().parent->children())
            if (t->gameObject().activeSelf() && !t->gameObject().destroyPending()) append(out, t->gameObject().name);
        return out;
    }
    std::string stackNames() {
        std::string out;
        for (const auto& e : manager().popupStacks) append(out, e ? e->gameObject().name : "?");
        return out;
    }
    static void append(std::string& list, const std::string& name) {
        if (!list.empty()) list += ',';
        list += name;
    }
};

}  // namespace popuptest
