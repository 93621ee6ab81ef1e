#pragma once
// A player of simple named clips (UI effects, popups' show and hide): clips are registered under
// names, one plays at a time, on game time, in the animation phase of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/core/reflect.h"

namespace engine {

class Animation : public Component {
public:
    using Super = Component;

    std::vector<ResourceRef<AnimationClip>> clips;  // registered under their own names
    ResourceRef<AnimationClip> clip;                 // the default clip
    bool playAutomatically = false;

    static void reflect(Fields<Animation>& f) {
        f("clips", &Animation::clips)("clip", &Animation::clip)("playAutomatically", &Animation::playAutomatically);
    }

    // Registers a clip under a name (replacing one of the same name).
    void addClip(std::shared_ptr<const AnimationClip> clip, std::string name);
    const AnimationClip* getClip(std::string_view name) const;
    // The length of a registered clip in seconds; 0 when there is none by that name.
    float clipLength(std::string_view name) const;
    int clipCount() const { return static_cast<int>(entries_.size()); }

    // Plays a clip from its start; false (and nothing changes) when there is none by that name.
    bool play(std::string_view name);
    bool play();  // the default clip
    void stop();
    bool isPlaying() const { return playing_ >= 0; }
    bool isPlaying(std::string_view name) const;
    float time() const { return time_; }

    // Called by the animator system once per frame.
    void advance(float dt);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Entry {
        std::string name;
        std::string path;  // the resource it came from, when it came from a field
        std::shared_ptr<const AnimationClip> clip;
    };
    void sample(const AnimationClip& c, float t);
    void adoptClipFields();
    int find(std::string_view name) const;
    const AnimationClip* getClipByPath(const std::string& path) const;

    std::vector<Entry> entries_;
    std::vector<Ref<Transform>> targets_;  // one per curve of the playing clip
    int playing_ = -1;
    bool adopted_ = false;
    float time_ = 0;
    int systemIndex_ = -1;
    friend class AnimatorSystem;
};

}  // namespace engine
