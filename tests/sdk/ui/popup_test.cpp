// The popup framework on the shipped manager template and sample popup: the stack, the
// backdrop under the top popup, the cache, the clips' timing and the log lines.
#include "tests/sdk/ui/popup_world.h"

namespace popuptest {
namespace {

// The clips of the sample (Popup/Clips/PopupHide, PopupShow and the 0.1 s after it), with a
// few frames for the deferred queue's first look at a delayed step.
constexpr float kMargin = 0.05f;
constexpr float kHideClip = 0.2f + kMargin;
constexpr float kShowFinish = 0.25f + 0.1f + kMargin;

TEST_F(PopupWorld, TheManagerComesFromItsTemplateOnceAndOutlivesASceneLoad) {
    PopupManager* first = PopupManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PopupManager::CheckInstance(), first);
    EXPECT_EQ(first->defaultSortingOrder, 100);  // drawn above the game's canvases
    EXPECT_TRUE(first->cachePopup.empty());
    EXPECT_FALSE(first->transparent->activeSelf());
    // A second copy of the template removes itself.
    world->instantiate(*engine::loadTemplate("Popup/PopupManager"));
    world->frame(kFrame);
    EXPECT_EQ(world->findAll<PopupManager>().size(), 1u);
    world->registerScene("Other", [](engine::World&) {});
    world->loadScene("Other");
    world->frame(kFrame);
    EXPECT_EQ(PopupManager::Instance(), first);
}

TEST_F(PopupWorld, TwoStackedPopupsDrawTheBackdropJustBelowTheTopOne) {
    PopupSample* a = sample("A");
    a->Show();
    EXPECT_EQ(drawOrder(), "Transparent,A");
    PopupSample* b = sample("B");
    b->Show();
    run(kShowFinish);
    EXPECT_EQ(stackNames(), "A,B");
    EXPECT_EQ(drawOrder(), "A,Transparent,B");  // A stays visible under the dimming
    // Closing the top one moves the backdrop under A; closing A takes it away.
    b->OnCloseClick();
    run(kHideClip);
    EXPECT_EQ(drawOrder(), "Transparent,A");
    EXPECT_EQ(stackNames(), "A");
    a->OnCloseClick();
    run(kHideClip);
    EXPECT_EQ(drawOrder(), "");
    EXPECT_TRUE(manager().popupStacks.empty());
}

TEST_F(PopupWorld, ShowingAShownPopupReplaysItsClipAndBringsItToTheTopIgnoringTheNewCallbacks) {
    int firstShown = 0, secondShown = 0;
    PopupSample* a = sample("A");
    a->Show([&] { ++firstShown; });
    PopupSample* b = sample("B");
    b->Show();
    run(kShowFinish);
    a->Show([&] { ++secondShown; });
    EXPECT_TRUE(a->popAnimation->isPlaying());
    run(kShowFinish);
    EXPECT_EQ(stackNames(), "B,A");
    EXPECT_EQ(drawOrder(), "B,Transparent,A");
    EXPECT_EQ(firstShown, 2);  // the replayed clip ends with the first callback
    EXPECT_EQ(secondShown, 0);
}

TEST_F(PopupWorld, AHiddenCachedPopupWaitsInTheCacheAndIsReusedAboveTheOpenOnes) {
    PopupSample* shown = manager().showPopup<PopupSample>();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isCache);  // as the template sets it
    shown->Hide();
    run(kHideClip);
    EXPECT_FALSE(shown->gameObject().activeSelf());
    ASSERT_EQ(manager().cachePopup.size(), 1u);
    EXPECT_EQ(manager().cachePopup[0].get(), shown);
    EXPECT_EQ(manager().showPopup<PopupSample>(), shown);  // taken back out of the cache
    EXPECT_TRUE(manager().cachePopup.empty());
    shown->Hide();
    run(kHideClip);

    // Shown again over a popup that opened after it was cached, it still draws on top.
    PopupSample* keep = sample("Keep", false);
    keep->Show();
    shown->Show();
    EXPECT_EQ(stackNames(), "Keep,PopupSample");
    EXPECT_EQ(drawOrder(), "Keep,Transparent,PopupSample");
    // The one that is not cached is gone once hidden.
    keep->Hide();
    run(kHideClip);
    EXPECT_EQ(world->findObject("Keep"), nullptr);
    EXPECT_EQ(drawOrder(), "Transparent,PopupSample");
}

TEST_F(PopupWorld, APopupShownWhileItsHideClipRunsStaysShownWhenTheClipEnds) {
    PopupSample* a = sample("A");
    a->Show();
    run(kShowFinish);
    a->Hide();
    run(kHideClip / 2);
    a->Show();
    run(kHideClip + kShowFinish);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_TRUE(a->isShowed);
    EXPECT_EQ(stackNames(), "A");
    EXPECT_EQ(drawOrder(), "Transparent,A");
    EXPECT_TRUE(manager().cachePopup.empty());
}

TEST_F(PopupWorld, ShowingWithoutOverlayWaitsForTheOpenPopupsHideClipsThenShows) {
    sample("A")->Show();
    sample("B")->Show();
    run(kShowFinish);
    engine::log::Capture logs;
    PopupSample* c = sample("C");
    c->Show({}, {}, false);
    EXPECT_TRUE(manager().popupStacks.size() == 1 && manager().popupStacks[0].get() == c);
    run(0.4f - kMargin);  // the two hide clips
    EXPECT_FALSE(logs.contains("mysdk: Popup base AnimateShow C"));
    run(2 * kMargin);
    EXPECT_TRUE(logs.contains("mysdk: Popup base AnimateShow C"));
    EXPECT_EQ(drawOrder(), "Transparent,C");
}

TEST_F(PopupWorld, HidingTheMiddleOfThreeKeepsTheOthersInOrderAndTheTopActive) {
    PopupSample* a = sample("A");
    PopupSample* b = sample("B");
    PopupSample* c = sample("C");
    for (PopupSample* p : {a, b, c}) p->Show();
    run(kShowFinish);
    b->Hide();
    run(kHideClip);
    EXPECT_EQ(stackNames(), "A,C");
    EXPECT_TRUE(c->gameObject().activeSelf());
    EXPECT_EQ(drawOrder().substr(drawOrder().size() - 1), "C");
}

TEST_F(PopupWorld, HidingWithGameTimeFrozenFinishesAtOnceAndAnInactiveNonCachedPopupIsKept) {
    PopupSample* a = sample("A", false);
    a->Show();
    run(kShowFinish);
    world->time().timeScale = 0;
    a->Hide();
    EXPECT_TRUE(manager().popupStacks.empty());  // done without waiting for the clip
    world->frame(kFrame);
    EXPECT_EQ(world->findObject("A"), nullptr);
    world->time().timeScale = 1;

    // Not cached and hidden while inactive (never shown): it stays.
    PopupSample* b = sample("B", false);
    b->Show();
    b->gameObject().setActive(false);
    b->DoHide();
    world->frame(kFrame);
    EXPECT_NE(world->findObject("B"), nullptr);
}

TEST_F(PopupWorld, EveryStepLogsItsLineInOrder) {
    engine::log::Capture logs;
    PopupSample* p = manager().showNewPopup<PopupSample>();
    run(kShowFinish);
    p->Hide();
    run(kHideClip);
    std::vector<std::string> popupLines;
    for (const std::string& l : logs.lines())
        if (l.find("mysdk: Popup base") != std::string::npos) popupLines.push_back(l);
    const std::vector<std::string> want = {
        "mysdk: Popup base Show PopupSample",
        "mysdk: Popup base onCreatePopup of PopupSample",
        "mysdk: Popup base AnimateShow PopupSample",
        "mysdk: Popup base onShowPopup of PopupSample",
        "mysdk: Popup base OnShowFinish PopupSample",
        "mysdk: Popup base hide PopupSample",
        "mysdk: Popup base AnimateHide PopupSample",
        "mysdk: Popup base onHidePopup of PopupSample",
        "mysdk: Popup base DoHide PopupSample",
        "mysdk: Popup base onDestroyPopup of PopupSample",
    };
    EXPECT_EQ(popupLines, want);
}

TEST_F(PopupWorld, TheManagersHideAllSequenceHideSortingOrderAndCamera) {
    sample("A")->Show();
    sample("B")->Show();
    run(kShowFinish);
    EXPECT_TRUE(manager().SequenceHidePopup());  // B goes, A stays
    run(kHideClip);
    EXPECT_EQ(stackNames(), "A");
    engine::log::Capture logs;
    manager().ForceHideAll();
    EXPECT_TRUE(logs.contains("mysdk: Popup base ForceHideAllCurrent PopupManager"));
    run(kHideClip);
    EXPECT_TRUE(manager().popupStacks.empty());
    EXPECT_FALSE(manager().SequenceHidePopup());
    EXPECT_FALSE(manager().transparent->activeSelf());
    manager().SetSortingOrder(7);
    EXPECT_EQ(manager().canvas->sortingOrder, 7);
    manager().ResetOrder();
    EXPECT_EQ(manager().canvas->sortingOrder, 100);
    manager().ActiveCamera();
    EXPECT_TRUE(manager().popupCamera->gameObject().activeSelf());
    EXPECT_EQ(manager().canvas->worldCamera.get(), manager().popupCamera.get());
    manager().DisableCamera();
    EXPECT_FALSE(manager().popupCamera->gameObject().activeSelf());
    EXPECT_EQ(manager().canvas->worldCamera.get(), nullptr);
}

}  // namespace
}  // namespace popuptest
