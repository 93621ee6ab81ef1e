#include "platform/desktop/ads/creative_overlay.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace platform::desktop {

using mygame::sdk::AdsEditorCtr;
using mygame::sdk::FullEditorCtr;
using mygame::sdk::GiftEditorCtr;

TestCreativeOverlay* TestCreativeOverlay::create(engine::World& world, TestAdNetwork& network) {
    // The driver lives apart from the overlay, which is hidden while no creative shows.
    engine::GameObject* driver = world.createObject("TestCreativeOverlay");
    engine::GameObject* root = world.createObject("AdsEditorCtr");
    world.createObject("FullEditor", &root->transform())->addComponent<FullEditorCtr>();
    world.createObject("GiftEditor", &root->transform())->addComponent<GiftEditorCtr>();
    engine::GameObject* input = world.createObject("InputEvents", &root->transform());
    input->setActive(false);
    auto* editor = root->addComponent<AdsEditorCtr>();
    editor->inputEventChild = input;
    auto* self = driver->addComponent<TestCreativeOverlay>();
    self->network = &network;
    self->overlay = editor;
    return self;
}

void TestCreativeOverlay::lateUpdate() {
    if (!network || !overlay) return;
    const CreativeView v = network->creative();
    if (!v.showing) {
        if (overlay->gameObject().activeSelf()) overlay->hideEditor();
        return;
    }
    if (v.format == AdFormat::Rewarded) {
        overlay->showGiftEditor();
        if (GiftEditorCtr* g = overlay->gift()) {
            g->network = v.network;
            g->secondsLeft = v.secondsLeft;
            g->closeVisible = v.closeVisible;
            g->rewardEarned = v.rewardEarned;
        }
    } else {
        overlay->showFullEditor();
        if (FullEditorCtr* f = overlay->full()) {
            f->network = v.network;
            f->secondsLeft = v.secondsLeft;
            f->closeVisible = v.closeVisible;
        }
    }
}

}  // namespace platform::desktop
