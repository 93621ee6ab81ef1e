#pragma once
// The deferred-callback queue: any thread (ad networks, the plug-in) puts work here and the main
// thread runs it, at the next frame or after a delay on the clock that never jumps
// (TimeUtil::getElapsedMs).
#include <functional>

#include "engine/core/component.h"
#include "engine/core/main_queue.h"

namespace mygame::sdk {

class AdsProcessCB : public engine::Component {
public:
    // The component in the scene; asking when there is none is a fatal error.
    static AdsProcessCB& instance();

    // Thread-safe.
    static void Enqueue(std::function<void()> action);
    static void Enqueue(std::function<void()> action, float delaySeconds);

    // Runs every queued action that is due now (the per-frame walk).
    static void runDue();
    static size_t pending();
    static void clearAll();

    void awake() override;
    void onDestroy() override;
    void update() override { runDue(); }

private:
    static engine::MainQueue& queue();
};

}  // namespace mygame::sdk
