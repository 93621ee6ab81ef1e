#pragma once
#include <cstdint>

namespace engine {

// The clock of one world. Game time runs at `timeScale`; unscaled time does not.
struct Time {
    float deltaTime = 0;          // game seconds of this frame (scaled)
    float unscaledDeltaTime = 0;  // real seconds of this frame
    double time = 0;              // game seconds since start (scaled)
    double unscaledTime = 0;      // real seconds since start
    float timeScale = 1;
    uint64_t frameCount = 0;
    int targetFrameRate = 60;

    void advance(float unscaledDt) {
        unscaledDeltaTime = unscaledDt;
        deltaTime = unscaledDt * timeScale;
        time += deltaTime;
        unscaledTime += unscaledDt;
        ++frameCount;
    }
};

}  // namespace engine
