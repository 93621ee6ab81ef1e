#pragma once
#include <cstdint>

namespace engine {

class TimeHold;

// The clock of one world. Game time runs at `scale()`: `timeScale` while nobody holds the game
// still, 0 while any `TimeHold` is taken. Unscaled time runs whatever the scale.
//
// Pauses are counted, never written: each holder (an ad on screen, the SDK's first-open wait, the
// game's loading cover) takes its own hold and releases only that one, so one holder's resume
// cannot undo another's pause. `timeScale` is a rate (slow motion, tests), not a pause switch.
struct Time {
    float deltaTime = 0;          // game seconds of this frame (scaled)
    float unscaledDeltaTime = 0;  // real seconds of this frame
    double time = 0;              // game seconds since start (scaled)
    double unscaledTime = 0;      // real seconds since start
    float timeScale = 1;
    uint64_t frameCount = 0;
    int targetFrameRate = 60;

    float scale() const { return holds_ > 0 ? 0.f : timeScale; }
    bool paused() const { return scale() == 0; }
    int holds() const { return holds_; }

    void advance(float unscaledDt) {
        unscaledDeltaTime = unscaledDt;
        deltaTime = unscaledDt * scale();
        time += deltaTime;
        unscaledTime += unscaledDt;
        ++frameCount;
    }

private:
    friend class TimeHold;
    int holds_ = 0;
};

// One holder's pause of a world's game time. Taking a hold twice counts once; it is released by
// `release`, by moving another hold into it, or when it goes. The clock must outlive the hold
// (holds belong to components and routines, which end before their world does).
class TimeHold {
public:
    TimeHold() = default;
    explicit TimeHold(Time& time) { take(time); }
    ~TimeHold() { release(); }
    TimeHold(const TimeHold&) = delete;
    TimeHold& operator=(const TimeHold&) = delete;
    TimeHold(TimeHold&& other) noexcept : time_(other.time_) { other.time_ = nullptr; }
    TimeHold& operator=(TimeHold&& other) noexcept {
        if (this != &other) {
            release();
            time_ = other.time_;
            other.time_ = nullptr;
        }
        return *this;
    }

    void take(Time& time) {
        if (time_ == &time) return;
        release();
        time_ = &time;
        ++time.holds_;
    }
    void release() {
        if (!time_) return;
        --time_->holds_;
        time_ = nullptr;
    }
    bool held() const { return time_ != nullptr; }

private:
    Time* time_ = nullptr;
};

}  // namespace engine
