/*
 * Turns queued pointer, key and click events into the state one frame reads. beginFrame takes over
 * the queues and updates the held, pressed and released lists in event order; the queries after it
 * only look things up. Key names are lowered both when queued and when asked for, so case does not
 * matter.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for most negative values, which a plain char can hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool has(const std::vector<std::string>& list, std::string_view name) {
    std::string key = lower(name);
    return std::find(list.begin(), list.end(), key) != list.end();
}

}  // namespace

void Input::queueKey(std::string_view name, bool down) { queuedKeys_.push_back({lower(name), down}); }

void Input::beginFrame() {
    pointerEvents_.swap(queuedPointers_);
    queuedPointers_.clear();
    clicks_.swap(queuedClicks_);
    queuedClicks_.clear();
    // Presses and releases last one frame; held_ carries over.
    pressed_.clear();
    released_.clear();

    for (const PointerEvent& e : pointerEvents_) {
        auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == e.id; });
        if (it == pointers_.end()) {
            pointers_.push_back({e.id, false, e.position});
            it = pointers_.end() - 1;
        }
        it->position = e.position;
        if (e.phase == PointerPhase::Down) it->held = true;
        // A down and up in one frame leave held false; only pointerEvents_ shows the tap.
        if (e.phase == PointerPhase::Up) it->held = false;
    }
    for (const KeyEvent& k : queuedKeys_) {
        auto it = std::find(held_.begin(), held_.end(), k.name);
        // Repeated downs while a key is held add no new press. A key going down and up in one
        // frame lands in both pressed_ and released_.
        if (k.down && it == held_.end()) {
            held_.push_back(k.name);
            pressed_.push_back(k.name);
        } else if (!k.down && it != held_.end()) {
            held_.erase(it);
            released_.push_back(k.name);
        }
    }
    queuedKeys_.clear();
}

bool Input::pointerHeld(int id) const {
    for (const Pointer& p : pointers_)
        if (p.id == id) return p.held;
    return false;
}

bool Input::anyPointerHeld() const {
    for (const Pointer& p : pointers_)
        if (p.held) return true;
    return false;
}

Vec2 Input::pointerPosition(int id) const {
    for (const Pointer& p : pointers_)
        if (p.id == id) return p.position;
    return {};
}

bool Input::key(std::string_view name) const { return has(held_, name); }
bool Input::keyDown(std::string_view name) const { return has(pressed_, name); }
bool Input::keyUp(std::string_view name) const { return has(released_, name); }

}  // namespace engine
