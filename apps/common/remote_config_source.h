#pragma once
// Remote configuration on the desktop: a JSON object of string values read from a file or
// fetched from an http(s) address, handed to the SDK's remote-config parsers on the main thread
// as the real service would deliver it. A source that cannot be read or parsed is logged and
// leaves the stored policy in force.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/main_queue.h"
#include "engine/net/http.h"

namespace apps {

class RemoteConfigSource : public engine::Component {
public:
    std::string source;  // file path or http(s) address; empty: none
    // A recorded run's answer from a web address, as the recording keeps it (called on the
    // main thread at the frame that drains it).
    std::function<void(const engine::net::Response&)> onAnswer;
    // A replay: a web address is not fetched; its recorded answers come through `replayAnswer`.
    bool replayed = false;

    // A JSON object of string values; false with the problem in `why`.
    static bool parseValues(const std::string& text, std::map<std::string, std::string>& out, std::string* why);
    // The ads policy decides what the game shows and pays: it is fetched over https only, or
    // plain http from this machine (loopback). Redirects may only lead to https.
    static bool isAllowedAddress(const std::string& url);

    void start() override;
    void update() override;
    // Queues a recorded answer; the next drain (this frame's update) hands it on.
    void replayAnswer(engine::net::Response answer);

private:
    void answered(const engine::net::Response& r);
    void deliver(const std::string& text);

    engine::MainQueue answers_;
    std::unique_ptr<engine::net::HttpClient> http_;
};

}  // namespace apps
