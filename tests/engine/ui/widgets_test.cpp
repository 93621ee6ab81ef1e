/*
 * Tests single widgets mostly through what they compute: the triangles of a filled image, the runs
 * of parsed rich text, a slider's value and fill. Most are built with the fixture's helpers, while
 * the template test gets the same components from JSON to show that the field names reach them.
 * Input goes through a world's frames only where a pointer or the end of a frame matters.
 */
#include <gtest/gtest.h>

#include "engine/core/template.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

// Builds the image's triangles for the given rect and sums up their area, so a fill can be judged
// without knowing how it is cut into triangles.
float fillArea(Image& img, Rect r) {
    std::vector<UiVertex> v;
    img.buildGeometry(r, {0, 0, 1, 1}, Color::white(), v);
    return triangleArea(v);
}

}  // namespace

TEST(UiImage, FillsCoverTheirShareOfTheRect) {
    World w;
    GameObject* hud = makeCanvas(w, "HUD");
    Image* img = makeImage(w, "Timer", hud);
    img->type = ImageType::Filled;
    // For 0.125 from the top the cut follows the diagonal of the upper right quarter, 150 x 50,
    // giving 3750 of 30000 square pixels. A true 45 degree cut would give only 1250.
    const Rect r{10, 20, 300, 100};  // not square: radial shares are taken in the rect's own units
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float share;
    };
    const Case cases[] = {
        {FillMethod::Radial360, 2, true, 0.25f, 0.25f}, {FillMethod::Radial360, 0, true, 0.25f, 0.25f},
        {FillMethod::Radial360, 1, false, 0.25f, 0.25f}, {FillMethod::Radial360, 2, true, 0.5f, 0.5f},
        {FillMethod::Radial360, 3, true, 0.75f, 0.75f}, {FillMethod::Radial360, 2, true, 0.125f, 0.125f},
        {FillMethod::Radial360, 2, true, 1.f, 1.f},     {FillMethod::Radial360, 2, true, 0.f, 0.f},
        {FillMethod::Radial360, 2, true, -0.5f, 0.f},   {FillMethod::Horizontal, 0, true, 0.3f, 0.3f},
        {FillMethod::Vertical, 1, true, 0.6f, 0.6f},    {FillMethod::Horizontal, 0, true, 2.f, 1.f},
    };
    // Amounts outside 0 to 1 are held to the range: -0.5 draws nothing and 2 fills the whole rect.
    // One image is reused, so all four fields are set for every case.
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->fillAmount = c.amount;
        EXPECT_NEAR(fillArea(*img, r) / (r.width * r.height), c.share, 1e-4f)
            << enumName(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
}

TEST(UiImage, RadialQuarterFromTheTopSweepsTheUpperRightClockwise) {
    World w;
    Image* img = makeImage(w, "Timer", makeCanvas(w, "HUD"));
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    // Origin 2 starts at the top. The direction is left at its default, which this test needs to
    // be clockwise.
    img->fillOrigin = 2;
    img->fillAmount = 0.25f;
    std::vector<UiVertex> v;
    img->buildGeometry({0, 0, 100, 100}, {0, 0, 1, 1}, Color::white(), v);
    for (const UiVertex& p : v) {
        // A quarter sweep covers the upper right square from 50, 50 to 100, 100, so no vertex may
        // lie left of or below the centre.
        EXPECT_GE(p.position.x, 50 - 1e-3f);
        EXPECT_GE(p.position.y, 50 - 1e-3f);
        EXPECT_NEAR(p.uv.x, p.position.x / 100, 1e-5f);  // texture follows the shape
    }
}

TEST(UiText, RichTextColourTagsAreParsed) {
    const Color base = Color::white();
    struct Case {
        const char* source;
        const char* plain;
        std::vector<std::pair<std::string, Color>> runs;
    };
    const Color brown = *Color::parse("#734E4E");
    // The cases fix these rules: known tags vanish from the plain text, closing a colour returns
    // to the one around it (D is red again after the blue C), an unclosed colour lasts to the end,
    // and unknown tags or colours stay as literal text.
    const Case cases[] = {
        {"Rank: <color=red>S</color>", "Rank: S", {{"Rank: ", base}, {"S", Color::red()}}},
        {"<color=#734E4E>Reward: </color>200", "Reward: 200", {{"Reward: ", brown}, {"200", base}}},
        {"<b>A</b><color=red>B<color=blue>C</color>D</color>", "ABCD",
         {{"A", base}, {"B", Color::red()}, {"C", Color::blue()}, {"D", Color::red()}}},
        {"x <notatag> <color=nosuchcolour>y", "x <notatag> <color=nosuchcolour>y",
         {{"x <notatag> <color=nosuchcolour>y", base}}},
        {"open <color=red>to the end", "open to the end", {{"open ", base}, {"to the end", Color::red()}}},
        {"a < b", "a < b", {{"a < b", base}}},
    };
    for (const Case& c : cases) {
        RichText rt;
        parseRichText(c.source, base, rt);
        EXPECT_EQ(rt.plain, c.plain) << c.source;
        // Stops here on a wrong count, since the loop below indexes both lists.
        ASSERT_EQ(rt.runs.size(), c.runs.size()) << c.source;
        for (size_t i = 0; i < c.runs.size(); ++i) {
            // begin and end are offsets into the plain text with end excluded: "Rank: S" splits
            // into 0 to 6 and 6 to 7.
            EXPECT_EQ(rt.plain.substr(rt.runs[i].begin, rt.runs[i].end - rt.runs[i].begin), c.runs[i].first) << c.source;
            EXPECT_EQ(rt.runs[i].color, c.runs[i].second) << c.source << " run " << i;
        }
    }
}

TEST(UiText, ParsedTextFollowsChangesAndCanBePlain) {
    World w;
    Text* t = makeRect(w, "Label", makeCanvas(w, "HUD"), {}, {}, {}, {}, {})->gameObject().addComponent<Text>();
    t->setText("<color=red>1</color>");
    EXPECT_EQ(t->rich().plain, "1");
    t->setText("<color=red>22</color>");
    EXPECT_EQ(t->rich().plain, "22");
    // A plain field with no setter to announce the change, so rich() itself has to notice that its
    // earlier result no longer fits.
    t->richText = false;
    EXPECT_EQ(t->rich().plain, "<color=red>22</color>");
}

TEST(UiSlider, ValueIsClampedAndMovesTheFill) {
    World w;
    GameObject* hud = makeCanvas(w, "HUD");
    RectTransform* bar = makeRect(w, "Bar", hud, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 40});
    // All anchors and sizes are zero; the slider stretches the fill by moving its anchorMax.x to
    // the value. At 0.25 of the 400 pixel bar it is 100 wide.
    RectTransform* fill = makeRect(w, "Fill", &bar->gameObject(), {}, {}, {}, {}, {});
    auto* s = bar->gameObject().addComponent<Slider>();
    s->fillRect = fill;
    std::vector<float> seen;
    s->onValueChanged.addListener([&](float v) { seen.push_back(v); });
    s->setValue(0.25f);
    EXPECT_EQ(fill->anchorMax, (Vec2{0.25f, 1}));
    EXPECT_NEAR(fill->screenRect().width, 100, 0.01f);
    s->setValue(7);
    // 7 is clamped to 1 before listeners are told, so they hear 1 and not 7.
    EXPECT_EQ(s->value(), 1);
    s->setValue(1);  // no change, no call
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.f}));

    // Dragging sets the value from where the pointer is along the bar.
    w.input().queuePointer({0, PointerPhase::Down, {540 - 200 + 300, 960}});
    w.frame(1.f / 60);
    // The bar has no graphic yet, so the press finds nothing to land on and the value stays.
    EXPECT_EQ(s->value(), 1);
    bar->gameObject().addComponent<Image>();  // only a raycast target takes the press
    // Ends the first press before the same pointer goes down again.
    w.input().queuePointer({0, PointerPhase::Up, {0, 0}});
    w.input().queuePointer({0, PointerPhase::Down, {540 - 200 + 300, 960}});
    w.frame(1.f / 60);
    // The bar starts at 540 - 200 = 340 and the press is 300 pixels along it: 300 / 400 = 0.75.
    EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
}

TEST(UiTemplates, WidgetsAreBuiltFromTemplateFields) {
    // The template names its components by type string, so the types are registered before it is
    // compiled.
    registerUiTypes();
    World w;
    Json j = Json::parse(R"({
      "name": "HUD", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 3}],
      "children": [{
        "name": "Timer",
        "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
           "anchoredPosition": [10, -10], "sizeDelta": [64, 64]},
          {"type": "Image", "sprite": "timer", "imageType": "Filled", "fillMethod": "Radial360", "fillAmount": 0.5,
           "color": "#FF0000"},
          {"type": "Text", "text": "5", "fontSize": 30, "alignment": "MiddleCenter"}
        ]}]})");
    auto t = Template::compile(j, "HUD.json", w.resources(), w.layers());
    GameObject* hud = w.instantiate(*t);
    EXPECT_EQ(hud->getComponent<Canvas>()->sortingOrder, 3);
    GameObject* timer = w.findPath("HUD/Timer");
    ASSERT_NE(timer, nullptr);
    auto* img = timer->getComponent<Image>();
    EXPECT_EQ(img->sprite.name, "timer");
    EXPECT_EQ(img->type, ImageType::Filled);
    EXPECT_EQ(img->fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.5f);
    EXPECT_EQ(img->color, Color::red());
    EXPECT_EQ(timer->getComponent<Text>()->text(), "5");
    EXPECT_EQ(timer->getComponent<Text>()->alignment, TextAnchor::MiddleCenter);
    // Set after the objects exist, so screenRect must work from the current screen size.
    w.input().setScreenSize(1080, 1920);
    // The top edge is 10 below the screen's top and the height is 64, which puts the bottom at
    // 1920 - 74 = 1846.
    EXPECT_EQ(timer->getComponent<RectTransform>()->screenRect(), (Rect{10, 1920 - 74, 64, 64}));
}

TEST(UiImmediate, LabelsLastOneFrame) {
    World w;
    // No world is passed in, yet the label must turn up in the ImmediateGui system of the world
    // just made.
    gui::label({0, 0, 1080, 38}, "16.7 ms (60 FPS)", 51);
    ImmediateGui& g = w.system<ImmediateGui>();
    ASSERT_EQ(g.labelCount(), 1u);
    EXPECT_EQ(g.labels()[0].text, "16.7 ms (60 FPS)");
    // Running a frame uses the labels up, so code that wants one to stay has to ask for it again
    // each frame.
    w.frame(1.f / 60);
    EXPECT_EQ(g.labelCount(), 0u);
}
