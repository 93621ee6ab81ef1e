#pragma once
// Pointers (mouse or touch, by id) and keys. Producers (the window, an input script) queue
// events at any time; the world applies them at the start of a frame, so a frame sees a
// stable state. Screen positions are pixels with the origin at the bottom left, y up; events
// given in window pixels (origin top left) are turned over by `queueWindowPointer`.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

enum class PointerPhase : uint8_t { Down, Move, Up };

struct PointerEvent {
    int id = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;  // screen pixels, origin bottom left
};

struct KeyEvent {
    std::string name;  // lower case: "space", "escape", "left", "w", "f12"
    bool down = true;
};

class Input {
public:
    void setScreenSize(int width, int height) { width_ = width; height_ = height; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    void queuePointer(PointerEvent e) { queuedPointers_.push_back(e); }
    // Window pixels have their origin at the top left.
    void queueWindowPointer(int id, PointerPhase phase, float x, float y) {
        queuePointer({id, phase, {x, static_cast<float>(height_) - y}});
    }
    void queueKey(std::string_view name, bool down);
    // A press and release of the centre of the UI object at `path`, for scripts and tests;
    // the UI system carries it out.
    void queueClick(std::string path) { queuedClicks_.push_back(std::move(path)); }

    // What is queued for the next frame, in order (a recorder takes what a producer added).
    const std::vector<PointerEvent>& queuedPointers() const { return queuedPointers_; }
    const std::vector<KeyEvent>& queuedKeys() const { return queuedKeys_; }

    // Called by the world at the start of a frame.
    void beginFrame();

    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
    const std::vector<std::string>& clicks() const { return clicks_; }
    bool pointerHeld(int id) const;
    bool anyPointerHeld() const;  // the screen is being pressed
    Vec2 pointerPosition(int id) const;

    bool key(std::string_view name) const;      // held
    bool keyDown(std::string_view name) const;  // pressed this frame
    bool keyUp(std::string_view name) const;    // released this frame

private:
    struct Pointer {
        int id;
        bool held;
        Vec2 position;
    };
    std::vector<PointerEvent> queuedPointers_, pointerEvents_;
    std::vector<KeyEvent> queuedKeys_;
    std::vector<std::string> queuedClicks_, clicks_;
    std::vector<Pointer> pointers_;
    std::vector<std::string> held_, pressed_, released_;
    int width_ = 1080, height_ = 1920;
};

}  // namespace engine
