#pragma once
// The animator: runs one controller's states on an object, with parameters, plays and
// cross-fades, and calls the methods its events name on the object's behaviours.
//
// Time is game time times `speed` (a frozen game freezes animators). The animator advances in
// the animation phase of the frame. While a cross-fade runs, the state being left goes on for
// the renderer's blend but fires no more events; the state entered fires its own as its time
// passes them, once per pass of a looping state.
//
// An overlay (controller.h) is laid over the state's pose after the state poses, and taken off
// again before the next frame's pose, so it never builds up: a part that something else moved
// in between keeps what it was given.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/controller.h"
#include "engine/core/reflect.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

class Animator : public Component {
public:
    using Super = Component;

    ResourceRef<AnimatorController> controller;  // "Animator/<name>"
    float speed = 1;

    static void reflect(Fields<Animator>& f) { f("controller", &Animator::controller)("speed", &Animator::speed); }

    // Loads "Animator/" + name and uses it. A missing or broken asset is reported once and the
    // animator keeps what it had; returns whether the new controller is in use.
    bool setController(const std::string& name);
    // Uses another controller: parameters that both have (same name and type) keep their values,
    // and a state of the same name goes on where it was; otherwise the default state begins.
    void setController(std::shared_ptr<const AnimatorController> ctrl);
    const AnimatorController* controllerAsset() const { return ctrl_.get(); }

    // Jumps to a state. With a negative normalised time a state that is already playing goes on
    // (it can be asked every frame), unless it is a state that does not loop and has ended: that
    // one starts again, as does any other state.
    void play(std::string_view state, float normalizedTime = -1);
    // Blends over `seconds` into a state, on the same terms as `play`.
    void crossFade(std::string_view state, float seconds, float normalizedTime = -1);

    // Plays an overlay from its start on top of the state playing, which goes on as before; one
    // that is playing starts again rather than adding to itself. An unknown name is reported once.
    void playOverlay(std::string_view overlay);
    // Fades the overlay out over `seconds` (0: at once), back to the bare pose of the state.
    void stopOverlay(float seconds);
    // The overlay playing, or "".
    std::string_view currentOverlay() const;

    // Parameters by name; an unknown name is reported once and ignored.
    void setFloat(std::string_view name, float value);
    void setInteger(std::string_view name, int value);
    void setBool(std::string_view name, bool value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    float getFloat(std::string_view name) const;
    int getInteger(std::string_view name) const;
    bool getBool(std::string_view name) const;

    // The state playing (the one being faded into during a cross-fade), or "".
    std::string_view currentState() const;
    bool isInState(std::string_view state) const { return currentState() == state; }
    // Time in the current state as a fraction of its length (a looping state starts again at 0).
    float normalizedTime() const;
    float stateTime() const { return time_; }
    bool inTransition() const { return fadeDuration_ > 0; }
    // The state being left and how far the blend has come (0..1).
    std::string_view previousState() const;
    float transitionProgress() const;

    // Called by the animator system once per frame.
    void advance(float dt);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    int parameter(std::string_view name) const;
    bool finished() const;  // a state that does not loop has run to its end
    void enter(int state, float normalizedTime, float fadeSeconds);
    void fireEvents(float from, float to);
    void fire(const AnimatorEvent& e);
    bool conditionsHold(const AnimTransition& t) const;
    void takeTransitions(float previousTime);
    void reportOnce(const std::string& key, const std::string& line) const;
    void advanceClock(float dt);
    void pose();
    // The part a clip's curve drives, looked up the first time its state or overlay (`user`) plays.
    Ref<Transform> findPart(const ClipCurve& curve, std::string_view user);
    void layOverlay(float step);
    void liftOverlay();

    std::shared_ptr<const AnimatorController> ctrl_;
    std::vector<float> values_;  // one per parameter of the controller
    int state_ = -1;
    float time_ = 0;
    float eventCursor_ = 0;  // events after this time of the state are still to fire
    uint32_t entries_ = 0;   // counts state changes, so events stop when one changes the state
    int previous_ = -1;
    float previousTime_ = 0;
    float fadeElapsed_ = 0, fadeDuration_ = 0;
    std::vector<std::vector<Ref<Transform>>> poseTargets_;  // per state, one per curve of its clip
    std::vector<char> poseFound_;                           // per state: its parts were looked up
    // One curve of the overlay on its part: what the state left there and what was laid over it.
    struct OverlayPart {
        Ref<Transform> target;
        Vec3 base, laid;  // position or scale
        Quat baseRotation, laidRotation;
    };
    int overlay_ = -1;
    float overlayTime_ = 0;
    float overlayFade_ = 0, overlayFadeLeft_ = 0;  // seconds of a stop's fade-out; 0: not stopping
    int overlayLaid_ = -1;  // the overlay whose offsets are on the parts now
    std::vector<std::vector<OverlayPart>> overlayParts_;  // per overlay, one per curve of its clip
    std::vector<char> overlayFound_;                      // per overlay: its parts were looked up
    std::vector<AnimMethodId> missing_;  // event methods already reported as missing
    int systemIndex_ = -1;
    friend class AnimatorSystem;
};

}  // namespace engine
