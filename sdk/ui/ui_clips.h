#pragma once
// What popups and screens share about their optional show and hide clips: registering both with
// the object's clip player, their lengths, the log line with the object's name, and running an
// action later on the SDK's deferred-callback queue for as long as its owner lives.
#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/animation.h"
#include "engine/core/component.h"

namespace GamePlugins {

using Action = std::function<void()>;

struct ShowHideClips {
    engine::ResourceRef<engine::AnimationClip> show, hide;

    // Registers both clips with `player` under their own names when the player and both are set.
    void registerWith(engine::Animation* player) const;
    // The clip's length; 0 when the player or the clip is missing.
    static float length(const engine::Animation* player, const engine::ResourceRef<engine::AnimationClip>& clip);
    // Plays the clip; false when the player or the clip is missing.
    static bool play(engine::Animation* player, const engine::ResourceRef<engine::AnimationClip>& clip);
};

// Logs `text` followed by the object's name.
void logStep(std::string_view text, const engine::Component& owner);

// Runs `action` on the main thread `delaySeconds` from now through AdsProcessCB, unless `owner`
// has been destroyed by then.
void runLater(const engine::Component& owner, float delaySeconds, Action action);

}  // namespace GamePlugins
