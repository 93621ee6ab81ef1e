/*
 * Follows pointer input from the queue to the handlers and listeners that hear it. Tests queue
 * pointer phases or scripted clicks, and nothing is delivered until the world runs a frame.
 * Buttons made here append their name to a shared list when clicked, and PointerRecorder notes the
 * raw calls with their pointer ids. Screen points assume the default 1080 x 1920 screen, whose
 * centre is 540, 960. The last test uses Event alone, without a world.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/event.h"
#include "engine/ui/pointer.h"
#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

// Records every pointer call it gets, as "down 3", "drag 3", ...
class PointerRecorder : public Component,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public DragHandler,
                        public PointerClickHandler {
public:
    std::vector<std::string> calls;
    // Overwritten by every call, so after a drag it shows whether the press position was kept.
    Vec2 lastPress;
    void onPointerDown(const PointerEventData& e) override { note("down", e); }
    void onPointerUp(const PointerEventData& e) override { note("up", e); }
    void onDrag(const PointerEventData& e) override { note("drag", e); }
    void onPointerClick(const PointerEventData& e) override { note("click", e); }

private:
    void note(const char* what, const PointerEventData& e) {
        calls.push_back(std::string(what) + " " + std::to_string(e.pointerId));
        lastPress = e.pressPosition;
    }
};

Button* makeButton(World& w, const std::string& name, GameObject* parent, std::vector<std::string>& clicks) {
    Image* img = makeImage(w, name, parent);
    auto* b = img->gameObject().addComponent<Button>();
    // The list is captured by reference and must outlive the button's last click. The name is
    // copied, because the parameter may refer to a temporary.
    b->onClick.addListener([&clicks, name] { clicks.push_back(name); });
    return b;
}

// Press and release are queued together, so one frame has to handle both, in order, for the click
// to happen.
void tap(World& w, Vec2 p, int id = 0) {
    w.input().queuePointer({id, PointerPhase::Down, p});
    w.input().queuePointer({id, PointerPhase::Up, p});
    w.frame(1.f / 60);
}

}  // namespace

TEST(UiEvents, ClickGoesToTheTopmostButtonBySortingOrder) {
    World w;
    std::vector<std::string> clicks;
    GameObject* low = makeCanvas(w, "Low", 0);
    GameObject* high = makeCanvas(w, "High", 5);
    // Created in the opposite order of their sorting: the order decides, not creation.
    Button* top = makeButton(w, "Top", high, clicks);
    makeButton(w, "Bottom", low, clicks);
    // Its centre lies at 540, 960 - 500 = 460. At 100 pixels high it spans 410 to 510, clear of
    // the two buttons stacked in the middle, so the second tap reaches it alone.
    makeButton(w, "Aside", low, clicks)->getComponent<RectTransform>()->anchoredPosition = {0, -500};

    tap(w, {540, 960});
    tap(w, {540, 460});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Top", "Aside"}));

    // Not interactable: the top button still catches the press, and nothing is clicked.
    top->interactable = false;
    tap(w, {540, 960});
    EXPECT_EQ(clicks.size(), 2u);
    // Once it is hidden, the one below gets it.
    top->gameObject().setActive(false);
    tap(w, {540, 960});
    EXPECT_EQ(clicks.back(), "Bottom");
    // Raising the low canvas above puts its button on top.
    top->gameObject().setActive(true);
    top->interactable = true;
    // The new order 9 beats the other canvas's 5 and must count from the next frame, though both
    // canvases already exist.
    low->getComponent<Canvas>()->sortingOrder = 9;
    tap(w, {540, 960});
    EXPECT_EQ(clicks.back(), "Bottom");
}

TEST(UiEvents, ReleaseAwayFromThePressedButtonIsNoClick) {
    World w;
    std::vector<std::string> clicks;
    GameObject* hud = makeCanvas(w, "HUD");
    makeButton(w, "Play", hud, clicks);
    // The press lands on the button, which covers 440 to 640 by 910 to 1010. The release at 100,
    // 100 is outside, and a click needs both on the same object.
    w.input().queuePointer({0, PointerPhase::Down, {540, 960}});
    w.frame(1.f / 60);
    w.input().queuePointer({0, PointerPhase::Move, {100, 100}});
    w.input().queuePointer({0, PointerPhase::Up, {100, 100}});
    w.frame(1.f / 60);
    EXPECT_TRUE(clicks.empty());
}

TEST(UiEvents, DragKeepsItsPointerIdAndTarget) {
    World w;
    GameObject* hud = makeCanvas(w, "HUD");
    Image* stick = makeImage(w, "Joystick", hud);
    auto* rec = stick->gameObject().addComponent<PointerRecorder>();
    // A child without handlers passes the press up to the joystick.
    Image* knob = makeImage(w, "Knob", &stick->gameObject(), {}, {50, 50});

    // The knob lies on top at this point, so it is hit first and the joystick hears of the press
    // through its child.
    w.input().queuePointer({3, PointerPhase::Down, {540, 960}});
    w.frame(1.f / 60);
    // Pointer 0 touches elsewhere; pointer 3 drags far outside the joystick.
    w.input().queuePointer({0, PointerPhase::Down, {20, 20}});
    // Far outside the joystick's rectangle, yet the drag must still go to the object that took
    // this pointer's press. The calls of pointer 0 are mixed in to show that the two ids are
    // tracked apart.
    w.input().queuePointer({3, PointerPhase::Move, {900, 200}});
    w.input().queuePointer({0, PointerPhase::Move, {30, 30}});
    w.input().queuePointer({3, PointerPhase::Up, {900, 200}});
    w.input().queuePointer({0, PointerPhase::Up, {30, 30}});
    w.frame(1.f / 60);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"down 3", "drag 3", "up 3"}));
    // The press position stays where the finger went down, although the pointer was last at 900,
    // 200.
    EXPECT_EQ(rec->lastPress, (Vec2{540, 960}));
    EXPECT_NE(knob, nullptr);
}

TEST(UiEvents, ScriptedClickPressesTheCentreOfThePath) {
    World w;
    log::Capture logs;
    std::vector<std::string> clicks;
    GameObject* hud = makeCanvas(w, "HUD");
    // Anchored from corner to corner with no size of its own, the panel fills the canvas. The
    // button's centre is then 540 + 300, 960 - 700 = 840, 260.
    GameObject* panel = &makeRect(w, "Panel", hud, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->gameObject();
    makeButton(w, "Play", panel, clicks)->getComponent<RectTransform>()->anchoredPosition = {300, -700};

    w.input().queueClick("HUD/Panel/Play");
    // A path that names nothing is logged and skipped; it must not stop the other click queued for
    // the same frame.
    w.input().queueClick("HUD/Panel/Missing");
    w.frame(1.f / 60);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    EXPECT_TRUE(logs.contains("click: no active UI object at \"HUD/Panel/Missing\""));

    // A full-screen blocker on a higher canvas takes the click, and the log says so.
    GameObject* cover = makeCanvas(w, "Cover", 50);
    makeRect(w, "Shade", cover, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->gameObject().addComponent<Image>();
    w.input().queueClick("HUD/Panel/Play");
    w.frame(1.f / 60);
    // Still the one click from before: a scripted click goes through the same hit test as a finger
    // and does not call the button directly.
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(logs.contains("is covered by \"Shade\""));
}

TEST(EventListeners, ChangesMadeWhileRunningTakeEffectNextTime) {
    engine::Event<int> e;
    std::vector<std::pair<char, int>> heard;
    // Filled in once the second listener is added. The first listener captures it by reference and
    // so sees the real id when it runs.
    uint32_t second = 0;
    e.addListener([&](int v) {
        heard.emplace_back('a', v);
        // Limits the changes to the first call; otherwise the second call would add another
        // listener c.
        if (v == 1) {
            e.removeListener(second);
            e.addListener([&](int w) { heard.emplace_back('c', w); });
        }
    });
    second = e.addListener([&](int v) { heard.emplace_back('b', v); });
    e.invoke(1);  // b still runs this time; c joins only for the next call
    e.invoke(2);
    EXPECT_EQ(heard, (std::vector<std::pair<char, int>>{{'a', 1}, {'b', 1}, {'a', 2}, {'c', 2}}));
    // Both a and c are still registered here, so an unchanged list after invoke(3) shows that they
    // are gone.
    e.removeAllListeners();
    e.invoke(3);
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_EQ(e.listenerCount(), 0u);
}
