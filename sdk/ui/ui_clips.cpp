/*
 * Loads, measures and plays the optional show and hide clips, and defers actions for popups and
 * screens. Clips are looked up by path in the current world's resources on each call; an unset
 * clip or an absent world gives null, which length turns into 0 and play into false. Deferred
 * actions go through the AdsProcessCB queue along with a reference to their owner.
 */
#include "sdk/ui/ui_clips.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sdk/plugin/ads_process_cb.h"

namespace GamePlugins {

namespace {
std::shared_ptr<const engine::AnimationClip> clipOf(const engine::ResourceRef<engine::AnimationClip>& ref) {
    if (!ref || !engine::World::exists()) return nullptr;
    return engine::World::current().resources().load<engine::AnimationClip>(ref.path());
}
}  // namespace

void ShowHideClips::registerWith(engine::Animation* player) const {
    if (!player || !show || !hide) return;
    for (const auto* ref : {&show, &hide})
        if (auto clip = clipOf(*ref)) player->addClip(clip, clip->name);
}

float ShowHideClips::length(const engine::Animation* player, const engine::ResourceRef<engine::AnimationClip>& clip) {
    auto c = player ? clipOf(clip) : nullptr;
    return c ? c->length : 0;
}

bool ShowHideClips::play(engine::Animation* player, const engine::ResourceRef<engine::AnimationClip>& clip) {
    auto c = player ? clipOf(clip) : nullptr;
    if (!c) return false;
    // A clip set without its partner was never registered.
    if (!player->getClip(c->name)) player->addClip(c, c->name);
    return player->play(c->name);
}

void logStep(std::string_view text, const engine::Component& owner) {
    engine::log::info(std::string(text) + owner.gameObject().name);
}

void runLater(const engine::Component& owner, float delaySeconds, Action action) {
    // The Ref needs a non-const pointer, but the owner is only tested through it.
    engine::Ref<engine::Object> alive(const_cast<engine::Component*>(&owner));
    mygame::sdk::AdsProcessCB::Enqueue(
        [alive, action = std::move(action)] {
            // Tested when the callback runs, not when it is queued, since the owner may be
            // destroyed during the delay.
            if (alive) action();
        },
        delaySeconds);
}

}  // namespace GamePlugins
