/*
 * Plays one clip at a time by sampling its curves straight into the local position, Euler angles
 * and scale of transforms. Clips arrive through addClip or are loaded from the clip fields on
 * first need, and both end up in entries_. Starting a clip resolves one target per curve into
 * targets_; advance then moves time_ and samples, for as long as playing_ is an index into
 * entries_. The animator system holds the component between enable and disable.
 */
#include "engine/anim/animation.h"

#include <cmath>

#include "engine/anim/animator_system.h"
#include "engine/anim/report_once.h"
#include "engine/core/content_error.h"
#include "engine/core/world.h"

namespace engine {

void Animation::awake() { adoptClipFields(); }

// A parent's enable can play a clip before this component's own awake: the clip fields are
// taken in on first need, once.
void Animation::adoptClipFields() {
    if (adopted_) return;
    // Set before loading, so a clip that fails to load is reported and not tried again on the next
    // play.
    adopted_ = true;
    auto adopt = [&](const ResourceRef<AnimationClip>& ref) {
        if (!ref) return;
        try {
            if (auto c = world().resources().load<AnimationClip>(ref.path())) {
                addClip(c, c->name);
                // play() finds the default clip by this path; addClip does not fill it in.
                entries_[find(c->name)].path = ref.path();
            }
            else anim::reportOnce(ref.path(), ref.path() + ": no animation clip by that name");
        } catch (const ContentError& e) {
            anim::reportOnce(ref.path(), e.what());
        }
    };
    for (const auto& ref : clips) adopt(ref);
    // Adopted last: if the default is also in clips, addClip replaces that entry and no second one
    // appears.
    adopt(clip);
}

void Animation::onEnable() {
    world().system<AnimatorSystem>().add(this);
    if (playAutomatically) play();
}

void Animation::onDisable() { world().system<AnimatorSystem>().remove(this); }

void Animation::addClip(std::shared_ptr<const AnimationClip> c, std::string name) {
    if (!c) return;
    if (int i = find(name); i >= 0) {
        // targets_ was built for the old clip's curves, so playback ends before the clip is
        // exchanged.
        if (playing_ == i) stop();
        entries_[i].clip = std::move(c);
        return;
    }
    entries_.push_back({std::move(name), {}, std::move(c)});
}

int Animation::find(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimationClip* Animation::getClipByPath(const std::string& path) const {
    for (const Entry& e : entries_)
        if (e.path == path) return e.clip.get();
    return nullptr;
}

const AnimationClip* Animation::getClip(std::string_view name) const {
    int i = find(name);
    return i >= 0 ? entries_[i].clip.get() : nullptr;
}

float Animation::clipLength(std::string_view name) const {
    const AnimationClip* c = getClip(name);
    return c ? c->length : 0.f;
}

bool Animation::play() {
    adoptClipFields();
    // With no default clip the first registered one plays.
    if (!clip) return !entries_.empty() && play(entries_.front().name);
    const AnimationClip* c = getClipByPath(clip.path());
    return c && play(c->name);
}

bool Animation::play(std::string_view name) {
    adoptClipFields();
    int i = find(name);
    if (i < 0) {
        anim::reportOnce("Animation/" + gameObject().name + "/" + std::string(name),
                         "no animation clip \"" + std::string(name) + "\" on \"" + gameObject().name + "\"",
                         log::Level::Warning);
        return false;
    }
    playing_ = i;
    time_ = 0;
    const AnimationClip& c = *entries_[i].clip;
    targets_.resize(c.curves.size());
    // A part that is missing still takes its place in the list, empty, which keeps targets_ in
    // step with the curve indexes.
    for (size_t k = 0; k < c.curves.size(); ++k)
        targets_[k] = c.curves[k].path.empty() ? &transform() : transform().find(c.curves[k].path);
    sample(c, 0);
    return true;
}

void Animation::stop() { playing_ = -1; }

bool Animation::isPlaying(std::string_view name) const {
    return playing_ >= 0 && entries_[playing_].name == name;
}

void Animation::advance(float dt) {
    if (playing_ < 0) return;
    const AnimationClip& c = *entries_[playing_].clip;
    time_ += dt;
    if (time_ >= c.length) {
        // A zero length must end here too, as fmod by 0 gives NaN. A looping clip of 2 s at 2.25 s
        // goes on at 0.25 s.
        if (!c.loop || c.length <= 0) {
            sample(c, c.length);
            playing_ = -1;
            return;
        }
        time_ = std::fmod(time_, c.length);
    }
    sample(c, time_);
}

void Animation::sample(const AnimationClip& c, float t) {
    for (size_t k = 0; k < c.curves.size() && k < targets_.size(); ++k) {
        Transform* target = targets_[k].get();
        if (!target) continue;
        const ClipCurve& curve = c.curves[k];
        float v = curve.curve.evaluate(t);
        // Starts from the target's current value so that axes outside the mask are written back as
        // read; mask 5 sets x and z.
        Vec3 value;
        switch (curve.property) {
            case ClipCurve::Property::LocalPosition: value = target->localPosition(); break;
            case ClipCurve::Property::LocalEuler: value = target->localEulerAngles(); break;
            case ClipCurve::Property::LocalScale: value = target->localScale(); break;
        }
        for (int i = 0; i < 3; ++i)
            if (curve.axisMask & (1u << i)) value[i] = v;
        switch (curve.property) {
            case ClipCurve::Property::LocalPosition: target->setLocalPosition(value); break;
            case ClipCurve::Property::LocalEuler: target->setLocalEulerAngles(value); break;
            case ClipCurve::Property::LocalScale: target->setLocalScale(value); break;
        }
    }
}

}  // namespace engine
