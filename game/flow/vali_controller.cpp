/*
 * Opens the reward suitcase by one of two routes: OpenAtOnce when openVali is set, or the player's
 * touch otherwise. Both play the sound, turn the lid, hide the content and pay; the touched
 * suitcase then also grows and shrinks away.
 */
#include "game/flow/vali_controller.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/flow/audio_manager.h"
#include "game/flow/create_controller.h"

using namespace engine;

void ValiController::onEnable() {
    if (openVali) OpenAtOnce();
}

void ValiController::OpenAtOnce() {
    // onEnable and the factory can both call this in one activation. The flag lets the first call
    // through, and onDisable clears it for the next activation.
    if (openedNow_) return;
    openedNow_ = true;
    opened_ = true;
    PlaySound(Sound::Chest);
    PayMoney();
    OpenLid(true);
    if (GameObject* inside = content.get()) inside->setActive(false);
}

void ValiController::onTriggerEnter(Collider& other) {
    // A suitcase made open pays in OpenAtOnce, so touching it must not pay a second time.
    if (openVali || !other.compareTag("Player")) return;
    opened_ = true;
    PlaySound(Sound::Chest);
    OpenLid(false);
    // The first touch is the only one: the suitcase can no longer be entered.
    if (Collider* own = getComponent<Collider>()) own->setEnabled(false);
    PayMoney();
    if (GameObject* inside = content.get()) inside->setActive(false);
    Transform& t = transform();
    // The growth takes 0.5 s; the shrink starts on its completion, waits 0.5 s and takes 0.25 s,
    // so scale 0 is reached after 1.25 s.
    tween::scale(t, 1.5f, 0.5f).setEase(Ease::OutElastic).onComplete([this] {
        tween::scale(transform(), 0.f, 0.25f).setEase(Ease::OutElastic).setDelay(0.5f);
    });
}

void ValiController::OpenLid(bool local) {
    Transform* lid = pivotFadeOn.get();
    if (!lid) return;
    if (local) tween::localRotate(*lid, lidOpenEuler(), lidSeconds);
    else tween::rotate(*lid, lidOpenEuler(), lidSeconds);
}

void ValiController::PayMoney() {
    if (CreateController* create = CreateController::Instance()) create->CreateMoney(transform().position());
}
