// The splash progress screen of the first load, from the shipped template.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "sdk/services/services_types.h"
#include "sdk/services/splash_loading_ctr.h"
#include "tests/sdk/support/sdk_fixture.h"
#include "tests/support/shipped_content.h"

using namespace mygame::sdk;

namespace {

// Runs a real SDKManager with its splash switched on and reads the bar through the manager's
// splashLoadingCtr. That pointer is null once the splash has finished, so percent() and fill() may
// only be called before then. The finished counter is not reset by a second launch().
class Splash : public sdktest::SdkFixture {
protected:
    SDKManager* sdk = nullptr;
    int finished = 0;

    void launch() {
        engine::registerUiTypes();
        registerServicesTypes();
        world = std::make_unique<engine::World>(testsupport::shippedContentDir());
        engine::GameObject* canvas = world->createObject("SdkCanvas");
        canvas->addComponent<engine::RectTransform>();
        canvas->addComponent<engine::Canvas>();
        engine::GameObject* o = world->createObject("SDK");
        // The object stays inactive until the flag, the canvas and the listener are set, so the
        // manager finds them when it wakes.
        o->setActive(false);
        sdk = o->addComponent<SDKManager>();
        sdk->flagShowSplashLoading = 1;
        sdk->CanvasLoading = canvas;
        sdk->CBFinishloadDing.addListener([this] { ++finished; });
        o->setActive(true);
        world->frame(kFrame);  // started: the splash is up
    }
    void runFor(float seconds) {
        // Rounds to whole frames at 60 a second: 0.75 s is 45 frames and 0.76 s is 46.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world->frame(kFrame);
    }
    std::string percent() const { return sdk->splashLoadingCtr->txtPercent->text(); }
    float fill() const { return sdk->splashLoadingCtr->imgFill->fillAmount; }
};

TEST_F(Splash, TheBarReachesNinetyPercentAtThreeQuartersAndFinishesAfterThreeSeconds) {
    launch();
    ASSERT_NE(sdk->splashLoadingCtr, nullptr);
    EXPECT_FALSE(sdk->isAllowShowFirstOpen) << "no first-open show over the splash";
    // The bar climbs to 90% over the first 2.25 s of 3, so 1.5 s gives 90 * 1.5 / 2.25 = 60%.
    runFor(1.5f);
    EXPECT_EQ(percent(), "60%");
    EXPECT_NEAR(fill(), 0.6f, 0.01f);
    runFor(0.75f);
    EXPECT_EQ(percent(), "90%");
    EXPECT_EQ(finished, 0);
    engine::Time& time = world->time();
    // The hold lasts to the end of the test. With 90 + 45 + 46 = 181 frames run in all, the splash
    // ends one frame past its 3 s while game time stands still.
    engine::TimeHold adOnScreen(time);  // the splash runs on real time
    runFor(0.76f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(sdk->splashLoadingCtr, nullptr);
    EXPECT_TRUE(sdk->isAllowShowFirstOpen);
    EXPECT_TRUE(logs.contains("mysdk: doShowFirst isSetAllowShowFirst=False, isAllow=False, isAdsShowFirsted=True"));
    // The pointer is cleared at the finish, but the component is looked for only after one more
    // frame.
    world->frame(kFrame);
    EXPECT_EQ(world->findFirst<SplashLoadingCtr>(), nullptr) << "removed";
}

TEST_F(Splash, AConfigurationWaitHearsTheArrivalAndSpeedsUpAfterTheMinimum) {
    launch();
    SplashLoadingCtr& splash = *sdk->splashLoadingCtr;
    splash.showLoading(6, 0, 2);
    splash.isWaitConfig = 1;
    // The configuration arrives before the 2 s minimum, so the speed must still be 1 after one
    // second and 3 only after 2.05 s.
    splash.onGetConfig();
    runFor(1.f);
    EXPECT_EQ(splash.kTime, 1.f);
    runFor(1.05f);
    EXPECT_EQ(splash.kTime, 3.f);
    EXPECT_EQ(splash.stateGetCf, 3);
    runFor(1.4f);  // 2 s at 1x, then 4 s of bar in 1.33 s
    EXPECT_EQ(finished, 1);

    // This replaces the world, so the splash reference above is no longer valid and the new splash
    // is reached through the manager.
    launch();
    sdk->splashLoadingCtr->showLoading(3, 1, 2);
    // No frame runs before the check, so parserConfig itself has to tell the splash.
    FIRhelper::parserConfig([](const std::string&) { return std::string(); });
    EXPECT_EQ(sdk->splashLoadingCtr->stateGetCf, 1) << "told by the remote-configuration helper";
}

}  // namespace
