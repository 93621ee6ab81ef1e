#include "sdk/ads/ads_editor_ctr.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace mygame::sdk {

AdsEditorCtr* AdsEditorCtr::Instance = nullptr;

void AdsEditorCtr::awake() {
    if (!Instance) Instance = this;
}

void AdsEditorCtr::onDestroy() {
    // A duplicate that is destroyed must leave the first instance registered.
    if (Instance == this) Instance = nullptr;
}

void AdsEditorCtr::start() {
    if (inputEventChild && !world().findObject("EventSystem")) inputEventChild->setActive(true);
}

engine::GameObject* AdsEditorCtr::child(int index) const {
    const engine::Transform& t = transform();
    // Callers pass an index of zero or more. A missing panel gives null, which the show methods
    // skip and full() and gift() pass on.
    return index < t.childCount() ? &t.child(index)->gameObject() : nullptr;
}

void AdsEditorCtr::showFullEditor() {
    gameObject().setActive(true);
    if (auto* c = child(0)) c->setActive(true);
    if (auto* c = child(1)) c->setActive(false);
}

void AdsEditorCtr::showGiftEditor() {
    gameObject().setActive(true);
    if (auto* c = child(0)) c->setActive(false);
    if (auto* c = child(1)) c->setActive(true);
}

void AdsEditorCtr::hideEditor() { gameObject().setActive(false); }

FullEditorCtr* AdsEditorCtr::full() const {
    auto* c = child(0);
    return c ? c->getComponent<FullEditorCtr>() : nullptr;
}

GiftEditorCtr* AdsEditorCtr::gift() const {
    auto* c = child(1);
    return c ? c->getComponent<GiftEditorCtr>() : nullptr;
}

}  // namespace mygame::sdk
