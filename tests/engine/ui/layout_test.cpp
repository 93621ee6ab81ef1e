/*
 * Checks where RectTransforms land on the screen and in which order images are drawn and hit.
 * Tests build canvases and rects with the fixture's helpers, set a screen size and compare
 * screenRect with values worked out by hand. Screen pixels start at the bottom left with y going
 * up. The last test asks the UI system for its draw list and sends hit tests through it.
 */
#include <gtest/gtest.h>

#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

// The tolerance of 0.01 pixel covers rounding from anchors and scales; what names the failing case
// in the output.
void expectRect(Rect got, Rect want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

// Anchors are fractions of the parent, position is the pivot's offset from them, and size is added
// to the span between them. For the top-left case the anchor is at 0, 1920 and the pivot at 20,
// 1890; that is the rect's top edge, so its bottom is 1890 - 120 = 1770. For the margin case the
// width is 1080 - 40 = 1040.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect at1080;  // screen pixels at 1080 x 1920
};

// Reference resolution 1080 x 1920; at 540 x 960 every rectangle is half as large.
const LayoutCase kCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
    {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 120}, {20, 1770, 300, 120}},
    {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {970, 10, 100, 50}},
    {"stretched over the width with a margin", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 150}, {20, 1770, 1040, 150}},
    {"stretched over everything", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
};

}  // namespace

TEST(UiLayout, AnchorsAndPivotsPlaceRectsAtTwoScreenSizes) {
    for (int scale : {2, 1}) {  // 1080 x 1920, then 540 x 960
        World w;
        w.input().setScreenSize(1080 / scale, 1920 / scale);
        GameObject* canvas = makeCanvas(w, "HUD");
        for (const LayoutCase& c : kCases) {
            RectTransform* rt = makeRect(w, c.name, canvas, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
            Rect want = c.at1080;
            // Shrinks the expected rect to the current screen: at scale 2, "centred" becomes 220,
            // 455, 100, 50.
            float k = 1.f / static_cast<float>(scale);
            expectRect(rt->screenRect(), {want.x * k, want.y * k, want.width * k, want.height * k},
                       std::string(c.name) + " at 1/" + std::to_string(scale));
        }
    }
}

TEST(UiLayout, ChildrenFollowParentsAndTheirScale) {
    World w;
    w.input().setScreenSize(1080, 1920);
    GameObject* canvas = makeCanvas(w, "HUD");
    RectTransform* panel = makeRect(w, "Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 400});
    // A child stretched over the right half of the panel.
    RectTransform* half = makeRect(w, "Half", &panel->gameObject(), {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    expectRect(panel->screenRect(), {440, 760, 400, 400}, "panel");
    // The panel spans x 440 to 840, so its right half starts at 640 and is 200 wide.
    expectRect(half->screenRect(), {640, 760, 200, 400}, "half");

    // Scaling the panel by 0.5 about its pivot (its centre at 640, 960) shrinks the child with it.
    panel->transform().setLocalScale({0.5f, 0.5f, 1});
    expectRect(panel->screenRect(), {540, 860, 200, 200}, "scaled panel");
    expectRect(half->screenRect(), {640, 860, 100, 200}, "scaled half");
    // Scaled to nothing, as a closed popup is: an empty rectangle at the pivot.
    panel->transform().setLocalScale({0, 0, 1});
    EXPECT_EQ(half->screenRect().width, 0);

    Vec2 local;
    // Scale 0 squeezes all local points into one and cannot be undone, so the scale goes back to 1
    // before a screen point is converted.
    panel->transform().setLocalScale({1, 1, 1});
    ASSERT_TRUE(panel->screenPointToLocal({640 + 50, 960 - 20}, local));
    // Local points are measured from the pivot at 640, 960.
    EXPECT_NEAR(local.x, 50, 0.01f);
    EXPECT_NEAR(local.y, -20, 0.01f);
}

// The width ratio is 1 and the height ratio 960 / 1920 = 0.5. An even blend gives their geometric
// mean, the square root of 0.5 = 0.7071, and not the average 0.75.
TEST(UiLayout, CanvasScaleBlendsWidthAndHeight) {
    World w;
    w.input().setScreenSize(1080, 960);  // full width, half height
    GameObject* canvas = makeCanvas(w, "HUD");
    Canvas* c = canvas->getComponent<Canvas>();
    c->matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(c->scaleFactor(), 1);
    c->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(c->scaleFactor(), 0.5f);
    c->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(c->scaleFactor(), 0.7071f, 1e-4f);
}

TEST(UiLayout, DrawListFollowsSortingOrderThenHierarchy) {
    World w;
    // Created first but sorted last, so creation order cannot pass for sorting order.
    GameObject* top = makeCanvas(w, "Popups", 10);
    GameObject* hud = makeCanvas(w, "HUD", 0);
    Image* a = makeImage(w, "A", hud);
    Image* b = makeImage(w, "B", hud);
    Image* popup = makeImage(w, "Popup", top);
    Image* hidden = makeImage(w, "Hidden", hud);
    hidden->gameObject().setActive(false);
    b->transform().setAsFirstSibling();  // B now draws before A

    UiSystem& ui = w.system<UiSystem>();
    // No frame runs in this test, so the layout is made by hand before the draw list is read.
    ui.layout();
    std::vector<std::string> order;
    for (const UiDrawItem& item : ui.drawList()) order.push_back(item.graphic->gameObject().name);
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A", "Popup"}));
    // All the images share the screen's centre, so the hit goes to the one drawn last. With the
    // popup no longer a target it falls to A, which is drawn over B.
    EXPECT_EQ(ui.raycast({540, 960}), popup);
    popup->raycastTarget = false;
    EXPECT_EQ(ui.raycast({540, 960}), a);
    // Inside the canvases but outside the images: a canvas by itself is not hit.
    EXPECT_EQ(ui.raycast({5, 5}), nullptr);
}
