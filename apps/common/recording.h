#pragma once
// A recording of a window run: everything that makes the run repeat, so that the headless
// program can play it back to the same end.
//
// What a run depends on, and where each is kept:
// - the world's seed, the autoplayer switch, the screen size, the scene the run starts in;
// - the settings (the country, the ad test profile's text, the remote configuration file's
//   text) and the saved data at start (every value of the store, with its type);
// - the device clock's start (ms since the epoch): the SDK's calendar reads it; the device's
//   country, language and memory size;
// - per frame: the game step the world ran with, and what happened on the main thread before it,
//   in order: the input the window queued (pointer and key events), focus changes, and how far
//   the ad network's clock moved.
// The ad network runs on its own thread, but on a clock that only the frame loop moves (by the
// measured wall time between frames): its callbacks run at the same point between the same two
// frames in a replay, so what they post on the main-thread queues is drained at the same frame.
// The autoplayer's own input is not recorded: it queues it again when replayed.
//
// The file is JSON lines: a header object, then one array per frame, [dt] or [dt, [event, ...]],
// with events ["down"|"move"|"up", id, x, y] (pointer id, screen pixels, origin bottom left),
// ["key", name, down], ["focus", focused], ["net", ms], and ["remote", ok, body or error] (the
// answer of a remote configuration fetched from a web address, whose fetch completed in that frame).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/common/app_settings.h"
#include "engine/core/input.h"
#include "engine/json/json.h"
#include "engine/storage/store.h"
#include "platform/desktop/desktop_plugin.h"

namespace apps {

struct RecordedEvent {
    enum class Kind { Pointer, Key, Focus, Net, Remote } kind = Kind::Pointer;
    engine::PointerEvent pointer;
    std::string key;
    bool down = false;  // key pressed, or window focused
    int64_t ms = 0;     // the network's clock moved
    std::string text;   // remote answer: the body, or the error when not `down` (ok)
};

struct RecordedFrame {
    float dt = 0;  // game seconds the world ran
    std::vector<RecordedEvent> events;  // before the frame, in order
};

struct RecordingHeader {
    static constexpr const char* kFormat = "liftshot-recording";
    static constexpr int kVersion = 1;

    uint64_t seed = 1;
    bool bot = false;
    int width = 1080, height = 1920;
    std::string scene = "Title";
    int64_t clockStartMs = 0;
    std::string country, language;  // the device's, as it reported them
    int systemMemoryMB = 0;
    std::optional<engine::Json> adTestProfile;  // the profile file's JSON; none: the built-in profile
    std::optional<std::string> remoteConfig;    // the remote values file's text; none: no file
    std::string remoteConfigUrl;                // a web address the values are fetched from; empty: none
    engine::Json store = engine::Json::array();  // [[key, "int"|"float"|"string", value], ...]
};

// The store's values as the header keeps them, sorted by key; and back into a store (replacing
// everything in it).
engine::Json storeSnapshot(const engine::Store& store);
void restoreStore(const engine::Json& snapshot, engine::Store& store);

// The device facts of a replay.
platform::desktop::DesktopPluginSettings replayDevice(const RecordingHeader& header);

// The settings as the header keeps them: the files they name are read in; a remote source at a
// web address is kept as the address (its answer is recorded as a frame event).
void keepSettings(const AppSettings& settings, RecordingHeader& header);
// The settings of a replay: the kept files are written into `dataDir` and named by the result.
// Throws std::runtime_error when a file cannot be written.
AppSettings replaySettings(const RecordingHeader& header, const std::string& dataDir);

// Appends to a recording as the run goes: the header once, then each frame as it ends. The text
// is kept whole, so a bug report can take the recording so far at any moment.
class Recorder {
public:
    explicit Recorder(const RecordingHeader& header);

    // The events the window queued into `input` since `mark()`.
    struct Mark {
        size_t pointers = 0, keys = 0;
    };
    static Mark mark(const engine::Input& input);
    void takeEvents(const engine::Input& input, Mark since);
    void focusChanged(bool focused);
    void networkMoved(int64_t ms);
    void remoteAnswered(bool ok, const std::string& bodyOrError);
    // Ends the frame that ran with `dt`.
    void endFrame(float dt);

    const std::string& text() const { return text_; }
    uint64_t frames() const { return frames_; }
    // False with the reason when the file cannot be written.
    bool write(const std::string& file, std::string* why) const;

private:
    std::string text_;
    std::vector<RecordedEvent> pending_;
    uint64_t frames_ = 0;
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordedFrame> frames;

    // A frame line is about ten bytes: hours of play at 60 frames a second.
    static constexpr size_t kMaxFileBytes = 256u << 20;

    // Throws std::runtime_error naming the file, the line and what is wrong (also a file that is
    // not regular or larger than kMaxFileBytes).
    static Recording load(const std::string& file);
    static Recording parse(const std::string& text, const std::string& source);
};

// Plays what came before a recorded frame: input is queued into `input`, a focus change goes
// to `onFocus(bool focused)`, the network's clock to `onNet(int64_t ms)`, a remote answer to
// `onRemote(const RecordedEvent&)`.
template <class OnFocus, class OnNet, class OnRemote>
void playBeforeFrame(const RecordedFrame& frame, engine::Input& input, OnFocus&& onFocus, OnNet&& onNet,
                     OnRemote&& onRemote) {
    for (const RecordedEvent& e : frame.events) {
        switch (e.kind) {
            case RecordedEvent::Kind::Pointer: input.queuePointer(e.pointer); break;
            case RecordedEvent::Kind::Key: input.queueKey(e.key, e.down); break;
            case RecordedEvent::Kind::Focus: onFocus(e.down); break;
            case RecordedEvent::Kind::Net: onNet(e.ms); break;
            case RecordedEvent::Kind::Remote: onRemote(e); break;
        }
    }
}

}  // namespace apps
