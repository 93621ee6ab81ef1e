// Screens under the ScreenManager: the stack of screens, the controls of the current screen
// while popups are open over it, and the check of the base lifecycle steps.
#include <stdexcept>

#include "sdk/ui/screen_manager.h"
#include "sdk/ui/tmp_screen.h"
#include "tests/sdk/ui/popup_world.h"

namespace popuptest {
namespace {

// Counts the control steps after passing each on to the base, whose log lines the tests also look
// for.
class CountingScreen : public BaseScreen {
public:
    int disabled = 0, enabled = 0;
    void onDisableControl() override {
        BaseScreen::onDisableControl();
        ++disabled;
    }
    void onEnableControl() override {
        BaseScreen::onEnableControl();
        ++enabled;
    }
};

// Replaces the base enable step without calling it.
class ForgetfulScreen : public BaseScreen {
protected:
    // Leaves out BaseScreen::onEnable, so the check made when the screen starts finds the step
    // missing and throws.
    void onEnable() override {}
};

// Puts the screen under the manager's parent object. It becomes the current screen only when it
// starts, so callers run a frame before relying on that.
template <class T>
T* addScreen(const std::string& name) {
    ScreenManager* manager = ScreenManager::Instance();
    return engine::World::current().createObject(name, manager->parent.get())->addComponent<T>();
}

TEST_F(PopupWorld, TheScreensControlsAreOffWhilePopupsAreOpenAndBackWhenTheLastCloses) {
    auto* screen = addScreen<CountingScreen>("Home");
    world->frame(kFrame);  // its start shows it
    ASSERT_EQ(ScreenManager::Instance()->currentScreen.get(), screen);
    // Capturing begins after the screen has started, so the lines checked below come from the
    // popups opening and closing.
    engine::log::Capture logs;
    PopupSample* a = sample("A");
    PopupSample* b = sample("B");
    a->Show();
    b->Show();
    // The second popup opens over controls that are already off, so the step is not repeated.
    EXPECT_EQ(screen->disabled, 1);
    b->Hide();
    // Long enough for the popup's 0.2 s hide clip to finish.
    run(0.3f);
    EXPECT_EQ(screen->enabled, 0);  // A is still open over it
    a->Hide();
    run(0.3f);
    EXPECT_EQ(screen->enabled, 1);
    EXPECT_TRUE(logs.contains("mysdk: Screen base onDisableControl of Home"));
    EXPECT_TRUE(logs.contains("mysdk: Screen base onEnableControl of Home"));
    // Hiding all the open popups to show one alone leaves the controls off.
    a->Show();
    b->Show();
    // The last argument, false, asks for no overlay, so A and B are hidden first and C appears
    // after their clips.
    sample("C")->Show({}, {}, false);
    run(0.5f);
    // Compares the counts instead of fixing them: the controls are off whenever there is one more
    // disable than enable, however often they switched on the way.
    EXPECT_EQ(screen->disabled, screen->enabled + 1);
}

TEST_F(PopupWorld, AScreenShownOverAnotherSendsItBackAndFinishingBringsItForward) {
    auto* home = addScreen<CountingScreen>("Home");
    // Home has to start before Shop is created, so that it is the screen Shop covers.
    world->frame(kFrame);
    auto* shop = addScreen<CountingScreen>("Shop");
    world->frame(kFrame);
    ScreenManager* manager = ScreenManager::Instance();
    EXPECT_EQ(manager->currentScreen.get(), shop);
    EXPECT_FALSE(home->gameObject().activeSelf());
    EXPECT_EQ(home->screenStatus, ScreenStatus::Background);
    ASSERT_EQ(manager->screenStacks.size(), 2u);

    engine::log::Capture logs;
    // Showing the screen that is already current only has to log this; the stack is left for
    // Finish to change.
    shop->Show();
    EXPECT_TRUE(logs.contains("mysdk: Screen base show curr is this"));
    shop->Finish();
    run(kFrame);
    EXPECT_EQ(manager->currentScreen.get(), home);
    EXPECT_TRUE(home->gameObject().activeSelf());
    EXPECT_EQ(home->screenStatus, ScreenStatus::Foreground);
    EXPECT_TRUE(logs.contains("mysdk: Screen base GotoForeground Home"));
    EXPECT_TRUE(logs.contains("mysdk: Screen base Destroy Shop"));
    // The object is looked up only after one more frame, as its removal may come later than the
    // Destroy line in the log.
    world->frame(kFrame);
    EXPECT_EQ(world->findObject("Shop"), nullptr);
    EXPECT_EQ(manager->screenStacks.size(), 1u);
}

TEST_F(PopupWorld, AScreenThatSkipsTheBaseEnableStepFailsWhenItStarts) {
    addScreen<ForgetfulScreen>("Forgetful");
    // The error is thrown from the screen's start and has to travel out through frame to get here.
    // FAIL covers the case where nothing is thrown.
    try {
        world->frame(kFrame);
        FAIL() << "no flow error";
    } catch (const std::logic_error& e) {
        // Matches part of the message, so the text around it may change.
        EXPECT_NE(std::string(e.what()).find("check the overridden creation and enable steps"), std::string::npos);
    }
}

TEST_F(PopupWorld, ThePlaceholderScreenIsMadeOnceAndFoundAfterwards) {
    TmpScreen* tmp = TmpScreen::Instance();
    ASSERT_NE(tmp, nullptr);
    // Lets the new screen start, which makes it the manager's current screen; the later lookups
    // must return the same object.
    world->frame(kFrame);
    EXPECT_EQ(TmpScreen::Instance(), tmp);
    EXPECT_EQ(TmpScreen::CheckInstance(), tmp);
    EXPECT_EQ(ScreenManager::Instance()->currentScreen.get(), tmp);
    EXPECT_EQ(tmp->flagCheckFollow, 3);
}

}  // namespace
}  // namespace popuptest
