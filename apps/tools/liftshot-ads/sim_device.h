#pragma once
// One simulated phone of the ad-policy simulator. It keeps the player's saved values (an
// in-memory store, so launch counts, daily allowances and progress carry from one launch to the
// next), a device plug-in that reports the country, and a device clock that starts at midnight
// of the first day and moves only with the simulation. Each app launch gets a fresh world with
// the SDK's real objects (orchestrator, adapters, remote configuration, as both programs make
// them) and a fresh desktop test network on a stepped clock (simulated, its events run on this
// thread as the frames advance it); quitting the app drops both.
//
// Frames: each lands on the next thing due (the network's next event, the deferred queue's next
// action), at least one every 3 s (the SDK's routines that wait game time run at most that late;
// the figures of a run do not change from 1 s to 3 s). Game time stands still while a creative covers the app, as on a
// phone; the device clock runs on. The device reports 4096 MB of memory.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/desktop/ads/ad_profile.h"
#include "platform/desktop/ads/test_ad_network.h"
#include "platform/desktop/desktop_plugin.h"
#include "sdk/plugin/game_util.h"

namespace engine {
class World;
}
namespace platform::desktop {
class DesktopAds;
}
namespace mygame::sdk {
class AdsHelper;
}

namespace liftshot::tools {

class SimDevice {
public:
    struct Options {
        std::string country;       // what the device reports: a region key of the policy
        // The remote configuration the SDK's parser is handed at each launch, as the desktop's
        // remote source hands it what it read (read once, since every launch reads the same).
        std::map<std::string, std::string> remoteValues;
        platform::desktop::AdProfile profile;
        uint64_t seed = 1;         // the network's draws of each launch come from it
    };
    // A creative came off the screen: its format and the device time.
    using CloseListener = std::function<void(platform::desktop::AdFormat, int64_t deviceMs)>;

    SimDevice(Options options, CloseListener onClose);
    ~SimDevice();
    SimDevice(const SimDevice&) = delete;
    SimDevice& operator=(const SimDevice&) = delete;

    // Opens the app at `deviceMs` (ms since midnight of the first day, not before now); the SDK
    // starts and gets the remote configuration.
    void launch(int64_t deviceMs);
    void quit();
    bool running() const { return world_ != nullptr; }

    // Runs the app for `seconds` of device time.
    void run(double seconds);
    // Runs until `done()` answers true or `maxSeconds` have passed; true when done.
    bool runUntil(const std::function<bool()>& done, double maxSeconds);
    // The player leaves the app for `seconds` and comes back (the plug-in's notices to the SDK
    // and the engine's pause and resume).
    void leaveApp(double seconds);

    int64_t nowMs() const;
    mygame::sdk::AdsHelper& ads();
    platform::desktop::TestAdNetwork& network();

private:
    class Clock;
    void frame(int64_t ms);
    // How far the next frame may go, at most `left` ms.
    int64_t nextFrameMs(int64_t left);

    Options options_;
    CloseListener onClose_;
    platform::desktop::DesktopPlugin plugin_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<platform::desktop::DesktopAds> ads_;
    std::unique_ptr<engine::World> world_;
    uint64_t launches_ = 0;
    bool creativeWasShowing_ = false;
    platform::desktop::AdFormat creativeFormat_ = platform::desktop::AdFormat::Interstitial;
};

}  // namespace liftshot::tools
