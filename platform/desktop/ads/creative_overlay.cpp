/*
 * Builds the test ad screen out of engine UI objects and keeps it in step with the test network.
 * create() makes one panel for interstitials and one for rewarded ads under a hidden root, plus a
 * separate driver object. On each lateUpdate() the driver redraws the banner strips, then reads a
 * snapshot of the creative and either hides the root or copies the snapshot into the matching
 * panel. Clicks go straight to the network, and their effect shows when the next snapshot is read.
 */
#include "platform/desktop/ads/creative_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "platform/desktop/ads/test_app_open_ad.h"

namespace platform::desktop {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using mygame::sdk::AdsEditorCtr;
using mygame::sdk::FullEditorCtr;
using mygame::sdk::GiftEditorCtr;

namespace {

constexpr int kOverlaySortingOrder = 30000;  // above every game canvas

// Pins both anchors to one point of the parent, given as fractions from its lower left corner, so
// `size` is the object's own size and doesn't vary with the parent's.
RectTransform* place(GameObject* o, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

engine::Text* label(engine::World& w, GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                    int fontSize, const std::string& text) {
    GameObject* o = w.createObject(name, &parent.transform());
    place(o, anchor, position, size);
    auto* t = o->addComponent<engine::Text>();
    t->fontSize = fontSize;
    t->alignment = engine::TextAnchor::MiddleCenter;
    // A caption lies over its button, so it must let the touch through to the button's image.
    t->raycastTarget = false;
    t->setText(text);
    return t;
}

GameObject* button(engine::World& w, GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                   Color colour, const std::string& caption, std::function<void()> onClick) {
    GameObject* o = w.createObject(name, &parent.transform());
    place(o, anchor, position, size);
    o->addComponent<engine::Image>()->color = colour;
    o->addComponent<engine::Button>()->onClick.addListener(std::move(onClick));
    engine::Text* t = label(w, *o, "Caption", {0.5f, 0.5f}, {0, 0}, size, 48, caption);
    t->color = Color::white();
    return o;
}

}  // namespace

// The click handlers keep the bare `self` pointer, so the driver must live as long as the panel;
// create() marks both to survive scene loads. The returned pointers are what lateUpdate()
// rewrites.
TestCreativeOverlay::Panel TestCreativeOverlay::buildPanel(engine::World& w, GameObject& panel, const char* title,
                                                           TestCreativeOverlay* self) {
    panel.addComponent<RectTransform>()->stretch();
    // The dark panel takes every touch, as a real full-screen ad does.
    panel.addComponent<engine::Image>()->color = Color(0.08f, 0.09f, 0.13f, 1);
    Panel p;
    p.title = label(w, panel, "Title", {0.5f, 0.62f}, {0, 0}, {1000, 120}, 72, title);
    p.info = label(w, panel, "Info", {0.5f, 0.52f}, {0, 0}, {1000, 100}, 48, "");
    button(w, panel, "LearnMore", {0.5f, 0.2f}, {0, 0}, {600, 140}, Color(0.1f, 0.55f, 0.95f, 1), "Learn more",
           [self] { self->clickAd(); });
    p.close = button(w, panel, "Close", {1, 1}, {-90, -90}, {110, 110}, Color(0.35f, 0.35f, 0.4f, 1), "X",
                     [self] { self->clickClose(); });
    return p;
}

TestCreativeOverlay* TestCreativeOverlay::create(engine::World& world, TestAdNetwork& network) {
    // The driver lives apart from the overlay, which is hidden while no creative shows.
    GameObject* driver = world.createObject("TestCreativeOverlay");
    auto* self = driver->addComponent<TestCreativeOverlay>();
    self->network = &network;
    GameObject* root = world.createObject("AdsEditorCtr");
    root->addComponent<RectTransform>()->stretch();
    root->addComponent<engine::Canvas>()->sortingOrder = kOverlaySortingOrder;
    GameObject* full = world.createObject("FullEditor", &root->transform());
    full->addComponent<FullEditorCtr>();
    self->full_ = buildPanel(world, *full, "Test interstitial", self);
    GameObject* gift = world.createObject("GiftEditor", &root->transform());
    gift->addComponent<GiftEditorCtr>();
    self->gift_ = buildPanel(world, *gift, "Test rewarded video", self);
    GameObject* input = world.createObject("InputEvents", &root->transform());
    input->setActive(false);
    auto* editor = root->addComponent<AdsEditorCtr>();
    editor->inputEventChild = input;
    self->overlay = editor;
    root->setActive(false);
    // Like the SDK's own objects, the overlay outlives scene loads.
    world.dontDestroyOnLoad(driver);
    world.dontDestroyOnLoad(root);
    return self;
}

// Strip i shows the i-th visible banner of this frame, not a fixed ad unit, so its position and
// text are written anew each time. Strips are only added: with two made and one banner shown, the
// second is switched off and kept for later.
void TestCreativeOverlay::drawBanners() {
    std::vector<BannerView> shown;
    for (const BannerView& b : network->banners())
        if (b.loaded && b.visible) shown.push_back(b);
    // The strips live on a canvas of their own: the creatives' canvas is hidden between creatives.
    if (strips_.size() < shown.size()) {
        engine::World& w = world();
        if (!bannerCanvas_) {
            bannerCanvas_ = w.createObject("TestBanners");
            bannerCanvas_->addComponent<RectTransform>()->stretch();
            bannerCanvas_->addComponent<engine::Canvas>()->sortingOrder = kOverlaySortingOrder - 1;
            w.dontDestroyOnLoad(bannerCanvas_);
        }
        while (strips_.size() < shown.size()) {
            GameObject* o = w.createObject("Banner", &bannerCanvas_->transform());
            o->addComponent<RectTransform>();
            auto* image = o->addComponent<engine::Image>();
            image->color = Color(0.98f, 0.84f, 0.2f, 1);
            image->raycastTarget = false;
            Strip s{o, label(w, *o, "Label", {0.5f, 0.5f}, {0, 0}, {1000, 80}, 40, "")};
            s.label->color = Color(0.1f, 0.1f, 0.12f, 1);
            strips_.push_back(s);
        }
    }
    const float screenH = float(std::max(1, engine::Screen::height()));
    // One density-independent pixel is 1/160 inch, so 50 of them at 320 dpi are 100 px, or 0.05 of
    // a 2000 px high screen. The cap of 1 keeps the strip within the screen.
    const float height = std::min(1.f, engine::Screen::dpi() * 50.f / 160.f / screenH);
    for (size_t i = 0; i < strips_.size(); ++i) {
        Strip& s = strips_[i];
        s.object->setActive(i < shown.size());
        if (i >= shown.size()) continue;
        const BannerView& b = shown[i];
        // Banner pixels are measured on the profile's screen, whose width may differ from the
        // window's; fractions fit either. On a 1080 px profile, x 270 and width 540 give anchors
        // 0.25 and 0.75.
        const float profileW = float(std::max(1, network->profile().screenWidth));
        const float left = b.pixels.x / profileW, right = (b.pixels.x + b.pixels.width) / profileW;
        auto* rt = s.object->getComponent<RectTransform>();
        rt->anchorMin = {left, b.top ? 1 - height : 0.f};
        rt->anchorMax = {right, b.top ? 1.f : height};
        // With the anchors spanning the strip, zero offsets make it fill exactly that area.
        rt->sizeDelta = rt->anchoredPosition = {0, 0};
        s.label->setText("Test banner  -  " + b.network);
    }
}

void TestCreativeOverlay::lateUpdate() {
    if (!network || !overlay) return;
    // Comes before the creative is looked at, because the branch without a creative returns early
    // and the banners must be updated there too.
    drawBanners();
    const CreativeView v = network->creative();
    if (!v.showing) {
        if (overlay->gameObject().activeSelf()) overlay->hideEditor();
        return;
    }
    // Rounded up, so 2.1 seconds left reads as 3 and the line reaches 0 only when the time is
    // over.
    const int seconds = int(std::ceil(v.secondsLeft));
    if (v.format == AdFormat::Rewarded) {
        overlay->showGiftEditor();
        if (GiftEditorCtr* g = overlay->gift()) {
            g->network = v.network;
            g->secondsLeft = v.secondsLeft;
            g->closeVisible = v.closeVisible;
            g->rewardEarned = v.rewardEarned;
        }
        gift_.info->setText(v.network + "  -  " +
                            (v.rewardEarned ? std::string("Reward earned") : "Reward in " + std::to_string(seconds) + " s"));
        // Follows the same time test that the network's clickClose() applies, so the button isn't
        // offered while a click would still be refused.
        gift_.close->setActive(v.closeVisible);
    } else {
        overlay->showFullEditor();
        // App-open ads share this panel with interstitials; the unit id tells them apart.
        full_.title->setText(v.unitId == TestAppOpenAd::kUnitId ? "Test app-open ad" : "Test interstitial");
        if (FullEditorCtr* f = overlay->full()) {
            f->network = v.network;
            f->secondsLeft = v.secondsLeft;
            f->closeVisible = v.closeVisible;
        }
        full_.info->setText(v.network);
        full_.close->setActive(v.closeVisible);
    }
}

}  // namespace platform::desktop
