#pragma once
// An animator controller asset, "Animator/<name>.json": parameters, states, transitions between
// them and events at given times of a state.
//
//     {
//       "parameters": [{"name": "Speed", "type": "float"}, {"name": "atk", "type": "trigger"},
//                      {"name": "isLockOn", "type": "bool", "default": false}],
//       "default": "Idle",
//       "states": [{"name": "Idle", "length": 1, "loop": true, "clip": "Clips/FigureIdle"},
//                  {"name": "Shot", "length": 0.4, "speed": 1}],
//       "transitions": [
//         {"from": "Idle", "to": "Run", "duration": 0.1, "when": [["Speed", ">", 0.1]]},
//         {"from": "*", "to": "Attack", "when": [["atk"]]},
//         {"from": "Shot", "to": "Idle", "exitTime": 1, "duration": 0.1}],
//       "events": [{"state": "Shot", "time": 0.1, "method": "Shot"},
//                  {"state": "Shot", "time": 0.3, "method": "SetEmiter", "arg": 1.4}],
//       "overlays": [{"name": "Hit", "clip": "Clips/FigureFlinch"}]
//     }
//
// Times are seconds of the state; "exitTime" is a fraction of its length. Parameter types: float,
// int, bool, trigger. Conditions: [name] (a bool that is true or a trigger that is set),
// [name, op, value] with op one of > < == !=. A transition or event that names a state or
// parameter the asset does not have is reported once, with the file, and left out.
//
// A state's "clip" (an AnimationClip, clip.h) poses the object's parts while the state plays: its
// curves are sampled at the state's time (a looping clip wraps, another holds its end) and,
// during a cross-fade into the state, blended from where the parts are towards the clip's pose.
// Figures built of parts (arms, legs, head) walk, aim and fall this way. A clip that does not
// load is reported once and the state poses nothing.
//
// An overlay is a clip played once on top of whatever state plays, without leaving it: its curves
// are offsets from the state's pose (degrees turned, units moved, factors of scale), so a figure
// can flinch while it walks or aims. It fires no events and takes no transitions; its length is
// its clip's.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_methods.h"
#include "engine/anim/clip.h"
#include "engine/core/resources.h"

namespace engine {

enum class AnimParamType { Float, Int, Bool, Trigger };

struct AnimParam {
    std::string name;
    AnimParamType type = AnimParamType::Float;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorEvent {
    float time = 0;
    AnimMethodId method = 0;
    AnimEventArg arg;
};

struct AnimState {
    std::string name;
    float length = 1;
    float speed = 1;
    bool loop = false;
    std::vector<AnimatorEvent> events;  // by time
    std::string clipPath;               // "" when the state poses nothing
    std::shared_ptr<const AnimationClip> clip;
};

struct AnimOverlay {
    std::string name;
    std::string clipPath;
    std::shared_ptr<const AnimationClip> clip;  // null when it did not load: the overlay poses nothing
};

struct AnimCondition {
    enum class Op { IsSet, Greater, Less, Equal, NotEqual };
    int param = 0;
    Op op = Op::IsSet;
    float value = 0;
};

struct AnimTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    float duration = 0;
    float exitTime = -1;  // fraction of the source state; below 0: none
    std::vector<AnimCondition> conditions;
};

struct AnimatorController {
    std::string path;  // the resource path, for messages
    std::vector<AnimParam> parameters;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    std::vector<AnimOverlay> overlays;
    int defaultState = 0;

    int findState(std::string_view name) const;
    int findOverlay(std::string_view name) const;
    int findParameter(std::string_view name) const;

    // Reads an asset; a file that is not an asset at all throws ContentError, a bad entry is
    // reported and left out.
    static std::shared_ptr<AnimatorController> parse(const Json& json, const std::string& file);
};

template <>
struct ResourceLoader<AnimatorController> {
    static std::shared_ptr<AnimatorController> load(Resources& resources, const std::string& path);
};

}  // namespace engine
