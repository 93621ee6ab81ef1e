/*
 * Turns a controller's JSON into parameters, states, transitions and overlays that refer to one
 * another by index, then loads the clips they name. Parameters and states are read first, because
 * transitions and events look them up by name as they are read. Trouble is handled in two ways: a
 * malformed entry throws and ends the whole read, while a well-formed one that names an unknown
 * state or parameter is logged and dropped. Clips come last, in the loader, so a file that fails
 * to parse loads none.
 */
#include "engine/anim/controller.h"

#include <algorithm>

#include "engine/core/content_error.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Carries the file name for messages and the typed lookups used while parsing. It only refers to
// the string, so the string must outlive it.
struct Reader {
    const std::string& file;

    [[noreturn]] void fail(const std::string& place, const std::string& problem) const {
        throw ContentError(file, place, problem);
    }
    void report(const std::string& place, const std::string& problem) const {
        log::error(file + ": " + place + ": " + problem + "; left out");
    }
    // An absent key gives the fallback, but a key of the wrong type throws rather than being
    // quietly replaced.
    float number(const Json& j, const char* key, float fallback, const std::string& place) const {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_number()) fail(place + "." + key, "expected a number");
        return j[key].get<float>();
    }
    // The key is required here; callers with an optional name check that it is present first.
    std::string text(const Json& j, const char* key, const std::string& place) const {
        if (!j.contains(key) || !j[key].is_string()) fail(place + "." + key, "expected a name");
        return j[key].get<std::string>();
    }
    const Json& list(const Json& j, const char* key) const {
        // Static because a reference is returned: an absent list must still refer to something
        // that lives on after the call.
        static const Json empty = Json::array();
        if (!j.contains(key)) return empty;
        if (!j[key].is_array()) fail(key, "expected a list");
        return j[key];
    }
};

// No return is needed after the last line, since the failure call never comes back.
AnimParamType paramType(const std::string& s, const Reader& r, const std::string& place) {
    if (s == "float") return AnimParamType::Float;
    if (s == "int") return AnimParamType::Int;
    if (s == "bool") return AnimParamType::Bool;
    if (s == "trigger") return AnimParamType::Trigger;
    r.fail(place, "unknown parameter type \"" + s + "\" (float, int, bool or trigger)");
}

// Reads one condition; false (and a report) when it names an unknown parameter.
bool readCondition(const Json& c, const AnimatorController& ctrl, const Reader& r, const std::string& place,
                   AnimCondition& out) {
    // Only one or three elements get past this check, so the reads of the second and third further
    // down are in range.
    if (!c.is_array() || c.empty() || !c[0].is_string() || c.size() == 2 || c.size() > 3)
        r.fail(place, "expected [parameter] or [parameter, op, value]");
    std::string name = c[0].get<std::string>();
    out.param = ctrl.findParameter(name);
    if (out.param < 0) {
        r.report(place, "no parameter \"" + name + "\"");
        // The caller drops the whole transition on false. Keeping it without this condition would
        // let it be taken more freely than the file asks.
        return false;
    }
    if (c.size() == 1) {
        out.op = AnimCondition::Op::IsSet;
        return true;
    }
    if (!c[1].is_string()) r.fail(place, "expected an operator");
    std::string op = c[1].get<std::string>();
    if (op == ">") out.op = AnimCondition::Op::Greater;
    else if (op == "<") out.op = AnimCondition::Op::Less;
    else if (op == "==") out.op = AnimCondition::Op::Equal;
    else if (op == "!=") out.op = AnimCondition::Op::NotEqual;
    else r.fail(place, "unknown operator \"" + op + "\" (> < == !=)");
    // Truth values become 1 or 0, the same form a parameter's default takes, so ["isLockOn", "==",
    // true] compares with 1.
    if (c[2].is_boolean()) out.value = c[2].get<bool>() ? 1.f : 0.f;
    else if (c[2].is_number()) out.value = c[2].get<float>();
    else r.fail(place, "expected a number or true/false to compare with");
    return true;
}

// Gives the index of the first match, or -1. Names in each list are kept unique by the parse step,
// so the first match is the only one.
template <class T>
int findByName(const std::vector<T>& list, std::string_view name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

int AnimatorController::findState(std::string_view name) const { return findByName(states, name); }
int AnimatorController::findOverlay(std::string_view name) const { return findByName(overlays, name); }
int AnimatorController::findParameter(std::string_view name) const { return findByName(parameters, name); }

std::shared_ptr<AnimatorController> AnimatorController::parse(const Json& json, const std::string& file) {
    Reader r{file};
    if (!json.is_object()) r.fail("", "expected an object with states");
    auto ctrl = std::make_shared<AnimatorController>();

    const Json& params = r.list(json, "parameters");
    for (size_t i = 0; i < params.size(); ++i) {
        std::string place = "parameters[" + std::to_string(i) + "]";
        const Json& p = params[i];
        if (!p.is_object()) r.fail(place, "expected an object");
        AnimParam param;
        param.name = r.text(p, "name", place);
        param.type = paramType(p.value("type", std::string("float")), r, place + ".type");
        if (p.contains("default")) {
            const Json& d = p["default"];
            if (d.is_boolean()) param.defaultValue = d.get<bool>() ? 1.f : 0.f;
            else if (d.is_number()) param.defaultValue = d.get<float>();
            else r.fail(place + ".default", "expected a number or true/false");
        }
        // Checked before the entry is added, or it would find itself. A repeated name throws,
        // because a lookup could never reach the second one.
        if (ctrl->findParameter(param.name) >= 0) r.fail(place, "parameter \"" + param.name + "\" twice");
        ctrl->parameters.push_back(std::move(param));
    }

    const Json& states = r.list(json, "states");
    // With at least one state present, index 0 is a valid default both when the file names none
    // and when it names an unknown one.
    if (states.empty()) r.fail("states", "an animator needs at least one state");
    for (size_t i = 0; i < states.size(); ++i) {
        std::string place = "states[" + std::to_string(i) + "]";
        const Json& s = states[i];
        if (!s.is_object()) r.fail(place, "expected an object");
        AnimState state;
        state.name = r.text(s, "name", place);
        state.length = r.number(s, "length", 1, place);
        state.speed = r.number(s, "speed", 1, place);
        state.loop = s.value("loop", false);
        if (s.contains("clip")) state.clipPath = r.text(s, "clip", place);
        // Time in a state is also given as a fraction of its length, which has no meaning for a
        // length of 0.
        if (state.length <= 0) r.fail(place + ".length", "a state's length must be above 0");
        if (ctrl->findState(state.name) >= 0) r.fail(place, "state \"" + state.name + "\" twice");
        ctrl->states.push_back(std::move(state));
    }
    if (json.contains("default")) {
        std::string name = r.text(json, "default", "");
        ctrl->defaultState = ctrl->findState(name);
        if (ctrl->defaultState < 0) {
            r.report("default", "no state \"" + name + "\"; the first state is the default");
            ctrl->defaultState = 0;
        }
    }

    const Json& transitions = r.list(json, "transitions");
    for (size_t i = 0; i < transitions.size(); ++i) {
        std::string place = "transitions[" + std::to_string(i) + "]";
        const Json& t = transitions[i];
        if (!t.is_object()) r.fail(place, "expected an object");
        AnimTransition tr;
        std::string from = t.value("from", std::string("*"));
        std::string to = r.text(t, "to", place);
        // An unknown name and "*" both end up as -1, so the check below looks at the text as well;
        // otherwise a misspelt source state would turn into a transition from any state.
        tr.from = from == "*" ? -1 : ctrl->findState(from);
        tr.to = ctrl->findState(to);
        if (tr.from < -1 || (tr.from == -1 && from != "*")) {
            r.report(place, "no state \"" + from + "\"");
            continue;
        }
        if (tr.to < 0) {
            r.report(place, "no state \"" + to + "\"");
            continue;
        }
        // A negative duration counts as 0, a change without a blend.
        tr.duration = std::max(0.f, r.number(t, "duration", 0, place));
        // Stays at -1 when absent, and any value below 0 means there is no exit time.
        tr.exitTime = r.number(t, "exitTime", -1, place);
        bool ok = true;
        // The choice between an element and a new empty list yields a temporary, which this
        // reference keeps alive to the end of the loop body.
        const Json& when = t.contains("when") ? t["when"] : Json::array();
        if (!when.is_array()) r.fail(place + ".when", "expected a list of conditions");
        // Stops at the first condition that names an unknown parameter, so one report is made per
        // dropped transition.
        for (size_t k = 0; k < when.size() && ok; ++k) {
            AnimCondition c;
            ok = readCondition(when[k], *ctrl, r, place + ".when[" + std::to_string(k) + "]", c);
            if (ok) tr.conditions.push_back(c);
        }
        if (!ok) continue;
        // With neither, nothing would say when to take it. {"from": "Idle", "to": "Run"} alone
        // throws, while adding "exitTime": 1 or one condition is enough.
        if (tr.conditions.empty() && tr.exitTime < 0)
            r.fail(place, "a transition needs conditions or an exit time");
        ctrl->transitions.push_back(std::move(tr));
    }

    const Json& events = r.list(json, "events");
    for (size_t i = 0; i < events.size(); ++i) {
        std::string place = "events[" + std::to_string(i) + "]";
        const Json& e = events[i];
        if (!e.is_object()) r.fail(place, "expected an object");
        std::string stateName = r.text(e, "state", place);
        int state = ctrl->findState(stateName);
        if (state < 0) {
            r.report(place, "no state \"" + stateName + "\"");
            continue;
        }
        AnimatorEvent ev;
        ev.time = std::max(0.f, r.number(e, "time", 0, place));
        ev.method = animMethodId(r.text(e, "method", place));
        // Numbers and truth values share the number field and a string goes to the text field;
        // without "arg" both keep their defaults.
        if (e.contains("arg")) {
            const Json& a = e["arg"];
            if (a.is_number()) ev.arg.number = a.get<float>();
            else if (a.is_string()) ev.arg.text = a.get<std::string>();
            else if (a.is_boolean()) ev.arg.number = a.get<bool>() ? 1.f : 0.f;
            else r.fail(place + ".arg", "expected a number or a text");
        }
        // Events are stored inside their state, so the index is not kept in the event itself.
        ctrl->states[state].events.push_back(std::move(ev));
    }
    const Json& overlays = r.list(json, "overlays");
    for (size_t i = 0; i < overlays.size(); ++i) {
        std::string place = "overlays[" + std::to_string(i) + "]";
        const Json& o = overlays[i];
        if (!o.is_object()) r.fail(place, "expected an object");
        AnimOverlay overlay;
        overlay.name = r.text(o, "name", place);
        // Required, unlike a state's clip, since an overlay has nothing but its clip to play.
        overlay.clipPath = r.text(o, "clip", place);
        if (ctrl->findOverlay(overlay.name) >= 0) r.fail(place, "overlay \"" + overlay.name + "\" twice");
        ctrl->overlays.push_back(std::move(overlay));
    }
    // The file may list events in any order, but a state keeps them by time. The sort is stable,
    // so events at the same time keep the file's order: times 0.3, 0.1, 0.1 become the two at 0.1
    // as written, then 0.3.
    for (AnimState& s : ctrl->states)
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
    return ctrl;
}

std::shared_ptr<AnimatorController> ResourceLoader<AnimatorController>::load(Resources& resources,
                                                                             const std::string& path) {
    std::string file = resources.findFile(path, {".json"});
    if (file.empty()) return nullptr;
    Json json = Resources::readJson(file);
    auto ctrl = AnimatorController::parse(json, file);
    // Set here because the parse step is given the file found on disk, not the resource path.
    ctrl->path = path;
    // A clip that is not found leaves a null pointer and a warning that names the state or
    // overlay; the controller itself is still returned.
    auto clip = [&](const std::string& what, const std::string& clipPath) {
        auto c = resources.load<AnimationClip>(clipPath);
        if (!c) log::warn(file + ": " + what + ": no clip \"" + clipPath + "\"; it poses nothing");
        return c;
    };
    // A state without a clip path is skipped without a warning, since posing nothing is allowed.
    for (AnimState& state : ctrl->states)
        if (!state.clipPath.empty()) state.clip = clip("state \"" + state.name + "\"", state.clipPath);
    for (AnimOverlay& overlay : ctrl->overlays) overlay.clip = clip("overlay \"" + overlay.name + "\"", overlay.clipPath);
    return ctrl;
}

}  // namespace engine
