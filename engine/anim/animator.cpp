/*
 * Runs a state machine over a shared controller: a clock for the current state, parameters that
 * steer transitions, events fired on the object's components, and poses written into transforms.
 * Each advance lifts last frame's overlay, moves the clock, fires events and looks for a
 * transition, then poses the state and lays the overlay on top. Event methods may call play,
 * crossFade or setController in the middle of this, so entries_ counts state entries and the clock
 * code compares it after firing. Parts are looked up once per state or overlay and kept until the
 * controller changes.
 */
#include "engine/anim/animator.h"

#include "engine/math/mathf.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/anim/animator_system.h"
#include "engine/anim/report_once.h"
#include "engine/core/content_error.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Events exactly at the time a state is entered fire on its first frame.
constexpr float kEntryLead = 1e-5f;
// A very long frame fires each event of a looping state at most this many times.
constexpr int kMaxPassesPerFrame = 8;

}  // namespace

void Animator::awake() {
    if (!controller) return;
    const std::string& path = controller.path();
    try {
        if (auto c = world().resources().load<AnimatorController>(path)) setController(std::move(c));
        else anim::reportOnce(path, path + ": no animator controller by that name");
    } catch (const ContentError& e) {
        anim::reportOnce(path, e.what());
    }
}

void Animator::onEnable() { world().system<AnimatorSystem>().add(this); }
void Animator::onDisable() {
    world().system<AnimatorSystem>().remove(this);
    stopOverlay(0);  // a figure switched off and on again stands in its state's pose
}

bool Animator::setController(const std::string& name) {
    std::string path = "Animator/" + name;
    try {
        auto c = world().resources().load<AnimatorController>(path);
        if (!c) {
            anim::reportOnce(path, path + ": no animator controller by that name; the old one stays");
            return false;
        }
        setController(std::move(c));
        return true;
    } catch (const ContentError& e) {
        anim::reportOnce(path, std::string(e.what()) + "; the old controller stays");
        return false;
    }
}

void Animator::setController(std::shared_ptr<const AnimatorController> ctrl) {
    if (!ctrl || ctrl == ctrl_) return;
    // Values carry over only where name and type both match; a new or retyped parameter starts at
    // its default.
    std::vector<float> values(ctrl->parameters.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const AnimParam& p = ctrl->parameters[i];
        values[i] = p.defaultValue;
        int old = ctrl_ ? ctrl_->findParameter(p.name) : -1;
        if (old >= 0 && ctrl_->parameters[old].type == p.type) values[i] = values_[old];
    }
    int same = ctrl_ && state_ >= 0 ? ctrl->findState(ctrl_->states[state_].name) : -1;
    // Needs the old ctrl_ still in place, because lifting reads the overlay's curves from it.
    stopOverlay(0);  // overlays are the old controller's
    overlayFound_.clear();
    ctrl_ = std::move(ctrl);
    values_ = std::move(values);
    poseFound_.clear();  // the new states' parts are looked up afresh
    previous_ = -1;
    fadeDuration_ = fadeElapsed_ = 0;
    if (same >= 0) {
        // A state of the same name goes on at the same second, with the cursor at the clock so
        // that events already passed stay quiet. The entry count still rises, since state_ now
        // indexes another controller.
        state_ = same;
        eventCursor_ = time_;
        ++entries_;
    } else {
        enter(ctrl_->defaultState, 0, 0);
    }
}

// A fade needs a state to come from, so the first entry is a plain cut. A fade started during
// another replaces it, with the current state as the new previous_.
void Animator::enter(int state, float normalizedTime, float fadeSeconds) {
    if (fadeSeconds > 0 && state_ >= 0) {
        previous_ = state_;
        previousTime_ = time_;
        fadeElapsed_ = 0;
        fadeDuration_ = fadeSeconds;
    } else {
        previous_ = -1;
        fadeDuration_ = fadeElapsed_ = 0;
    }
    state_ = state;
    time_ = normalizedTime > 0 ? normalizedTime * ctrl_->states[state].length : 0;
    // fireEvents leaves out its lower bound, so with the cursor at -0.00001 an event at 0 still
    // fires.
    eventCursor_ = time_ - kEntryLead;
    ++entries_;
}

void Animator::play(std::string_view name, float normalizedTime) {
    if (!ctrl_) return;
    int s = ctrl_->findState(name);
    if (s < 0) {
        reportOnce(ctrl_->path + "/state/" + std::string(name),
                   ctrl_->path + ": no state \"" + std::string(name) + "\" to play");
        return;
    }
    // A negative time means carry on if already there; a one-shot state that has run out starts
    // again.
    if (s == state_ && normalizedTime < 0 && !finished()) return;
    enter(s, normalizedTime, 0);
}

void Animator::crossFade(std::string_view name, float seconds, float normalizedTime) {
    if (!ctrl_) return;
    int s = ctrl_->findState(name);
    if (s < 0) {
        reportOnce(ctrl_->path + "/state/" + std::string(name),
                   ctrl_->path + ": no state \"" + std::string(name) + "\" to fade to");
        return;
    }
    if (s == state_ && normalizedTime < 0 && !finished()) return;
    enter(s, normalizedTime, seconds);
}

// ---------------------------------------------------------------- overlays

void Animator::playOverlay(std::string_view name) {
    if (!ctrl_) return;
    int o = ctrl_->findOverlay(name);
    if (o < 0) {
        reportOnce(ctrl_->path + "/overlay/" + std::string(name),
                   ctrl_->path + ": no overlay \"" + std::string(name) + "\" to play");
        return;
    }
    // The old offsets come off now; the new overlay, even the same one restarted, is first laid by
    // the next layOverlay.
    liftOverlay();
    overlay_ = o;
    overlayTime_ = 0;
    overlayFade_ = overlayFadeLeft_ = 0;
}

// A positive time only starts the fade that layOverlay carries out, and a second such call does
// not lengthen it. Zero takes the overlay off at once, even in the middle of a fade.
void Animator::stopOverlay(float seconds) {
    if (overlay_ < 0) return;
    if (seconds > 0) {
        if (overlayFade_ > 0) return;  // already on its way out
        overlayFade_ = overlayFadeLeft_ = seconds;
        return;
    }
    liftOverlay();
    overlay_ = -1;
}

std::string_view Animator::currentOverlay() const {
    return ctrl_ && overlay_ >= 0 ? std::string_view(ctrl_->overlays[overlay_].name) : std::string_view();
}

// Adds the overlay to the pose just written and notes what it changed, so that liftOverlay can
// undo it. Relies on advance having lifted the previous layer, or offsets would pile up.
void Animator::layOverlay(float step) {
    if (overlay_ < 0) return;
    const AnimOverlay& o = ctrl_->overlays[overlay_];
    overlayTime_ += step;
    float weight = 1;
    if (overlayFade_ > 0) {
        overlayFadeLeft_ -= step;
        weight = overlayFadeLeft_ / overlayFade_;
    }
    // Overlays run once: the end of the clip finishes them whatever its loop flag says.
    if (!o.clip || overlayTime_ >= o.clip->length || weight <= 0) {
        overlay_ = -1;
        return;
    }
    if (overlayFound_.size() != ctrl_->overlays.size()) {
        overlayFound_.assign(ctrl_->overlays.size(), 0);
        overlayParts_.assign(ctrl_->overlays.size(), {});
    }
    std::vector<OverlayPart>& parts = overlayParts_[overlay_];
    if (!overlayFound_[overlay_]) {
        overlayFound_[overlay_] = 1;
        // One part per curve, found or not, so index k means the same in both lists and a missing
        // part is not searched for again.
        for (const ClipCurve& c : o.clip->curves) parts.push_back({findPart(c, "overlay \"" + o.name + "\"")});
    }
    for (size_t k = 0; k < parts.size(); ++k) {
        OverlayPart& part = parts[k];
        Transform* target = part.target.get();
        if (!target) continue;
        const ClipCurve& curve = o.clip->curves[k];
        const float v = curve.curve.evaluate(overlayTime_);
        // Position and rotation are added and scale is multiplied, so the neutral values are 0 and
        // 1: a scale of 1.2 at weight 0.5 gives 1.1.
        Vec3 offset, factor{1, 1, 1};
        for (int i = 0; i < 3; ++i)
            if (curve.axisMask & (1u << i)) {
                offset[i] = v * weight;
                factor[i] = 1 + (v - 1) * weight;
            }
        switch (curve.property) {
            case ClipCurve::Property::LocalEuler:
                part.baseRotation = target->localRotation();
                part.laidRotation = part.baseRotation * Quat::euler(offset);
                target->setLocalRotation(part.laidRotation);
                break;
            case ClipCurve::Property::LocalPosition:
                part.base = target->localPosition();
                part.laid = part.base + offset;
                target->setLocalPosition(part.laid);
                break;
            case ClipCurve::Property::LocalScale:
                part.base = target->localScale();
                part.laid = Vec3{part.base.x * factor.x, part.base.y * factor.y, part.base.z * factor.z};
                target->setLocalScale(part.laid);
                break;
        }
    }
    overlayLaid_ = overlay_;
}

// Last curve first: curves on the same part were laid one over the other.
void Animator::liftOverlay() {
    if (overlayLaid_ < 0) return;
    const AnimOverlay& o = ctrl_->overlays[overlayLaid_];
    std::vector<OverlayPart>& parts = overlayParts_[overlayLaid_];
    overlayLaid_ = -1;
    // Say two curves took one part from 1 to 2 and from 2 to 3. Backwards, 3 returns to 2 and 2 to
    // 1; forwards, the first curve would find 3 instead of its own 2 and skip.
    for (size_t k = parts.size(); k-- > 0;) {
        OverlayPart& part = parts[k];
        Transform* target = part.target.get();
        if (!target) continue;
        switch (o.clip->curves[k].property) {
            case ClipCurve::Property::LocalEuler:
                // Only a value still exactly as laid is put back; if something moved the part
                // since, the newer value stays.
                if (target->localRotation() == part.laidRotation) target->setLocalRotation(part.baseRotation);
                break;
            case ClipCurve::Property::LocalPosition:
                if (target->localPosition() == part.laid) target->setLocalPosition(part.base);
                break;
            case ClipCurve::Property::LocalScale:
                if (target->localScale() == part.laid) target->setLocalScale(part.base);
                break;
        }
    }
}

// ---------------------------------------------------------------- parameters

int Animator::parameter(std::string_view name) const {
    if (!ctrl_) return -1;
    int p = ctrl_->findParameter(name);
    if (p < 0)
        reportOnce(ctrl_->path + "/parameter/" + std::string(name),
                   ctrl_->path + ": no parameter \"" + std::string(name) + "\"");
    return p;
}

void Animator::setFloat(std::string_view name, float value) {
    if (int p = parameter(name); p >= 0) values_[p] = value;
}
void Animator::setInteger(std::string_view name, int value) {
    if (int p = parameter(name); p >= 0) values_[p] = static_cast<float>(value);
}
void Animator::setBool(std::string_view name, bool value) {
    if (int p = parameter(name); p >= 0) values_[p] = value ? 1.f : 0.f;
}
void Animator::setTrigger(std::string_view name) {
    // Stays set past this frame; a transition that tests it clears it when taken, or resetTrigger
    // does.
    if (int p = parameter(name); p >= 0) values_[p] = 1;
}
void Animator::resetTrigger(std::string_view name) {
    if (int p = parameter(name); p >= 0) values_[p] = 0;
}
float Animator::getFloat(std::string_view name) const {
    int p = parameter(name);
    return p >= 0 ? values_[p] : 0.f;
}
int Animator::getInteger(std::string_view name) const { return static_cast<int>(std::lround(getFloat(name))); }
bool Animator::getBool(std::string_view name) const { return getFloat(name) != 0; }

// ---------------------------------------------------------------- state

std::string_view Animator::currentState() const {
    return ctrl_ && state_ >= 0 ? std::string_view(ctrl_->states[state_].name) : std::string_view();
}

std::string_view Animator::previousState() const {
    return ctrl_ && previous_ >= 0 ? std::string_view(ctrl_->states[previous_].name) : std::string_view();
}

float Animator::normalizedTime() const {
    // Goes past 1 once a one-shot state has run out: 3 s in a 2 s state gives 1.5.
    return ctrl_ && state_ >= 0 ? time_ / ctrl_->states[state_].length : 0.f;
}

bool Animator::finished() const {
    // Indexes without a check, so it needs a controller and an entered state.
    const AnimState& s = ctrl_->states[state_];
    return !s.loop && time_ >= s.length;
}

float Animator::transitionProgress() const {
    return fadeDuration_ > 0 ? std::min(1.f, fadeElapsed_ / fadeDuration_) : 1.f;
}

void Animator::advance(float dt) {
    if (!ctrl_ || state_ < 0) return;
    // Must precede the pose, which blends from the transforms' present values and would otherwise
    // take last frame's overlay in.
    liftOverlay();
    advanceClock(dt);
    if (!ctrl_ || state_ < 0) return;
    pose();
    layOverlay(dt * speed);
}

void Animator::pose() {
    const AnimState& s = ctrl_->states[state_];
    if (!s.clip) return;
    if (poseFound_.size() != ctrl_->states.size()) {
        poseFound_.assign(ctrl_->states.size(), 0);
        poseTargets_.assign(ctrl_->states.size(), {});
    }
    std::vector<Ref<Transform>>& targets = poseTargets_[state_];
    if (!poseFound_[state_]) {
        poseFound_[state_] = 1;
        for (const ClipCurve& c : s.clip->curves) targets.push_back(findPart(c, "state \"" + s.name + "\""));
    }
    const AnimationClip& clip = *s.clip;
    const float t = clip.loop && clip.length > 0 ? std::fmod(time_, clip.length) : std::min(time_, clip.length);
    // The previous state's clip is not sampled; the fade pulls each part from where it stands.
    // From 0 towards 10, weight 0.25 gives 2.5 and weight 0.5 on the next frame gives 6.25, ahead
    // of a straight blend's 5.
    const float weight = transitionProgress();
    for (size_t k = 0; k < clip.curves.size(); ++k) {
        Transform* target = targets[k].get();
        if (!target) continue;
        const ClipCurve& curve = clip.curves[k];
        const float v = curve.curve.evaluate(t);
        const bool angle = curve.property == ClipCurve::Property::LocalEuler;
        Vec3 value = angle ? target->localEulerAngles()
                     : curve.property == ClipCurve::Property::LocalPosition ? target->localPosition()
                                                                             : target->localScale();
        for (int i = 0; i < 3; ++i)
            if (curve.axisMask & (1u << i))
                value[i] = weight >= 1 ? v : angle ? mathf::lerpAngle(value[i], v, weight) : value[i] + (v - value[i]) * weight;
        if (angle) target->setLocalEulerAngles(value);
        else if (curve.property == ClipCurve::Property::LocalPosition) target->setLocalPosition(value);
        else target->setLocalScale(value);
    }
}

// An empty path is the animator's own transform. The report's key leaves out the user, so states
// and overlays that miss the same path share one key.
Ref<Transform> Animator::findPart(const ClipCurve& curve, std::string_view user) {
    Transform* t = curve.path.empty() ? &transform() : transform().find(curve.path);
    if (!t)
        reportOnce(ctrl_->path + "/pose/" + curve.path, ctrl_->path + ": " + std::string(user) + " poses \"" + curve.path +
                                                            "\", which \"" + gameObject().name + "\" does not have");
    return Ref<Transform>(t);
}

void Animator::advanceClock(float dt) {
    const float step = dt * speed;
    if (previous_ >= 0) {
        previousTime_ += step * ctrl_->states[previous_].speed;
        // Fades follow the animator's speed but not the state's, so a state at double speed still
        // fades in the same time.
        fadeElapsed_ += step;
        if (fadeElapsed_ >= fadeDuration_) {
            previous_ = -1;
            fadeDuration_ = fadeElapsed_ = 0;
        }
    }
    const AnimState& s = ctrl_->states[state_];
    const float before = time_;
    time_ += step * s.speed;
    // An event method may enter a state, even this same one, which state_ alone would not show.
    // eventCursor_ then belongs to the new entry and must be left alone.
    const uint32_t entry = entries_;
    fireEvents(eventCursor_, time_);
    if (entries_ != entry) return;  // an event played another state
    eventCursor_ = time_;
    // Comes before the wrap below, as exit times compare the old clock with an unwrapped time_.
    takeTransitions(before);
    if (entries_ != entry) {
        // Entered by a transition: events at its start time fire in this frame.
        const uint32_t entered = entries_;
        fireEvents(eventCursor_, time_);
        if (entries_ == entered) eventCursor_ = time_;
        return;
    }
    // Looping states keep their clock within one pass so it never loses precision.
    if (s.loop && time_ >= s.length) {
        float passes = std::floor(time_ / s.length);
        // Clock and cursor move back together: at length 2, 2.3 becomes 0.3 for both, and the next
        // interval starts where this one ended.
        time_ -= passes * s.length;
        eventCursor_ -= passes * s.length;
    }
}

void Animator::fireEvents(float from, float to) {
    const AnimState& s = ctrl_->states[state_];
    // The interval leaves out its start and takes in its end, so an event on the border of two
    // frames fires once.
    if (s.events.empty() || to <= from) return;
    const uint32_t entry = entries_;
    if (!s.loop) {
        for (const AnimatorEvent& e : s.events)
            if (from < e.time && e.time <= to) {
                fire(e);
                if (entries_ != entry) return;
            }
        return;
    }
    // Times count on across passes: at length 2, from 1.9 to 2.6 covers passes 0 and 1, and an
    // event at 0.5 fires at 2 + 0.5 = 2.5.
    int first = static_cast<int>(std::floor(from / s.length));
    int last = static_cast<int>(std::floor(to / s.length));
    first = std::max(first, last - kMaxPassesPerFrame);
    for (int pass = first; pass <= last; ++pass) {
        float base = static_cast<float>(pass) * s.length;
        for (const AnimatorEvent& e : s.events) {
            float t = base + e.time;
            if (from < t && t <= to) {
                fire(e);
                if (entries_ != entry) return;
            }
        }
    }
}

void Animator::fire(const AnimatorEvent& e) {
    GameObject& object = gameObject();
    bool heard = false;
    // By index: a method may add components to the object.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (!c->enabled()) continue;
        AnimMethodFn fn = findAnimMethod(*c, e.method);
        if (!fn) continue;
        heard = true;
        try {
            // A std::exception is logged below and the remaining components still get the event.
            fn(*c, e.arg);
        } catch (const std::exception& ex) {
            log::error(ctrl_->path + ": animation event \"" + animMethodName(e.method) + "\" failed: " + ex.what());
        }
    }
    if (!heard && std::find(missing_.begin(), missing_.end(), e.method) == missing_.end()) {
        missing_.push_back(e.method);
        const std::string& name = animMethodName(e.method);
        anim::reportOnce(ctrl_->path + "/method/" + name,
                         ctrl_->path + ": no behaviour on \"" + object.name + "\" has the event method \"" + name + "\"");
    }
}

bool Animator::conditionsHold(const AnimTransition& t) const {
    // All conditions must hold; an empty list does, leaving the exit time alone to decide.
    for (const AnimCondition& c : t.conditions) {
        float v = values_[c.param];
        bool ok = false;
        switch (c.op) {
            case AnimCondition::Op::IsSet: ok = v != 0; break;
            case AnimCondition::Op::Greater: ok = v > c.value; break;
            case AnimCondition::Op::Less: ok = v < c.value; break;
            case AnimCondition::Op::Equal: ok = std::abs(v - c.value) < 1e-6f; break;
            case AnimCondition::Op::NotEqual: ok = std::abs(v - c.value) >= 1e-6f; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::takeTransitions(float previousTime) {
    // Triggers set meanwhile keep their value and can still be used after the blend.
    if (previous_ >= 0) return;  // a blend in progress is not interrupted
    const AnimState& s = ctrl_->states[state_];
    // Transitions from any state are looked at first.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimTransition& t : ctrl_->transitions) {
            bool fromAny = t.from < 0;
            // Pass 0 takes from-any transitions but skips those into the current state, which
            // would restart it for as long as their conditions hold; pass 1 takes the state's own.
            if (pass == 0 ? !fromAny || t.to == state_ : t.from != state_) continue;
            if (t.exitTime >= 0) {
                float exit = t.exitTime * s.length;
                // A looping state reaches its exit only in the frame that crosses it: at length 2
                // and exit 1.5, going from 1.4 to 1.6 lifts the floor from -1 to 0. If the
                // conditions fail then, the chance comes again a pass later. A one-shot state
                // stays past its exit.
                bool reached = s.loop ? std::floor((time_ - exit) / s.length) > std::floor((previousTime - exit) / s.length)
                                      : time_ >= exit;
                if (!reached) continue;
            }
            if (!conditionsHold(t)) continue;
            // Only the taken transition uses up its triggers; those of a rejected one stay set.
            for (const AnimCondition& c : t.conditions)
                if (ctrl_->parameters[c.param].type == AnimParamType::Trigger) values_[c.param] = 0;
            enter(t.to, 0, t.duration);
            return;
        }
    }
}

void Animator::reportOnce(const std::string& key, const std::string& line) const {
    anim::reportOnce(key, line, log::Level::Warning);
}

}  // namespace engine
