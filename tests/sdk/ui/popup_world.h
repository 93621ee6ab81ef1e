#pragma once
// A world on the shipped content with the deferred queue on the SDK fixture's test clock: enough
// for the popup manager's template, the sample popup and their clips.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/register.h"
#include "engine/core/world.h"
#include "engine/scene/render_system.h"
#include "engine/ui/ui_system.h"
#include "sdk/plugin/ads_process_cb.h"
#include "sdk/ui/popup_manager.h"
#include "sdk/ui/popup_sample.h"
#include "sdk/ui/sdk_ui_types.h"
#include "tests/sdk/support/sdk_fixture.h"
#include "tests/support/shipped_content.h"

namespace popuptest {

using namespace GamePlugins;

class PopupWorld : public sdktest::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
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
        SdkFixture::TearDown();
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
