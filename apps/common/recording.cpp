/*
 * Turns a run into JSON lines and back again. While the run goes, Recorder collects events in
 * `pending_`, and `endFrame` writes them out with the step of the frame they came before. Reading
 * goes the other way: `Recording::parse` takes the first non-empty line as the header and each
 * later one as a frame, and throws with the line number on the first fault. Both directions share
 * the order of array elements and the names of types and events, so a change to one side needs the
 * same change on the other.
 */
#include "apps/common/recording.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/bounded_file.h"


namespace apps {
namespace {

using engine::Json;

const char* typeName(engine::StoredType type) {
    switch (type) {
        case engine::StoredType::Int: return "int";
        case engine::StoredType::Float: return "float";
        case engine::StoredType::String: return "string";
    }
    return "int";
}

const char* phaseName(engine::PointerPhase phase) {
    switch (phase) {
        case engine::PointerPhase::Down: return "down";
        case engine::PointerPhase::Move: return "move";
        case engine::PointerPhase::Up: return "up";
    }
    return "down";
}

// The element order here is what `readEvent` expects. `down` serves three kinds: key pressed,
// window focused, and remote answer succeeded.
Json eventJson(const RecordedEvent& e) {
    switch (e.kind) {
        case RecordedEvent::Kind::Pointer:
            return Json::array({phaseName(e.pointer.phase), e.pointer.id, e.pointer.position.x, e.pointer.position.y});
        case RecordedEvent::Kind::Key: return Json::array({"key", e.key, e.down});
        case RecordedEvent::Kind::Focus: return Json::array({"focus", e.down});
        case RecordedEvent::Kind::Net: return Json::array({"net", e.ms});
        case RecordedEvent::Kind::Remote: return Json::array({"remote", e.down, e.text});
    }
    return Json::array();
}

Json headerJson(const RecordingHeader& h) {
    Json j;
    j["format"] = RecordingHeader::kFormat;
    j["version"] = RecordingHeader::kVersion;
    j["seed"] = h.seed;
    j["bot"] = h.bot;
    j["screen"] = Json::array({h.width, h.height});
    j["scene"] = h.scene;
    j["clockStartMs"] = h.clockStartMs;
    j["country"] = h.country;
    j["language"] = h.language;
    j["systemMemoryMB"] = h.systemMemoryMB;
    // An absent value is written as null instead of being left out, because `readHeader` refuses a
    // header that lacks the key.
    j["adTestProfile"] = h.adTestProfile ? *h.adTestProfile : Json(nullptr);
    j["remoteConfig"] = h.remoteConfig ? Json(*h.remoteConfig) : Json(nullptr);
    j["remoteConfigUrl"] = h.remoteConfigUrl;
    j["store"] = h.store;
    return j;
}

// Reading: every fault names the file, the line and what is wrong.
class Reader {
public:
    // Keeps a reference to `source`, so that string must outlive the Reader; `parse` makes a new
    // one for each non-empty line.
    Reader(const std::string& source, size_t line) : source_(source), line_(line) {}

    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(source_ + ":" + std::to_string(line_) + ": " + what);
    }
    const Json& member(const Json& object, const char* key) const {
        auto it = object.find(key);
        if (it == object.end()) fail(std::string("the header has no \"") + key + "\"");
        return *it;
    }
    template <class T>
    T number(const Json& value, const std::string& what) const {
        // The kind of number has to match `T` before it is converted: for the unsigned seed, 1.5
        // fails as not whole and -1 fails as below 0, while a float accepts both.
        if (!value.is_number()) fail(what + ": expected a number, got " + value.dump());
        if constexpr (std::is_integral_v<T>) {
            if (!value.is_number_integer()) fail(what + ": expected a whole number, got " + value.dump());
            if (std::is_unsigned_v<T> && !value.is_number_unsigned()) fail(what + ": expected a number 0 or more, got " + value.dump());
        }
        return value.get<T>();
    }
    std::string text(const Json& value, const std::string& what) const {
        if (!value.is_string()) fail(what + ": expected a string, got " + value.dump());
        return value.get<std::string>();
    }
    bool flag(const Json& value, const std::string& what) const {
        if (!value.is_boolean()) fail(what + ": expected true or false, got " + value.dump());
        return value.get<bool>();
    }

private:
    const std::string& source_;
    size_t line_;
};

// Checks what `restoreStore` later reads without checks of its own. A float entry may hold a whole
// number, so ["k", "float", 2] passes, but ["k", "int", 2.5] does not.
void checkStore(const Json& store, const Reader& r) {
    if (!store.is_array()) r.fail("\"store\": expected an array of [key, type, value]");
    for (const Json& entry : store) {
        if (!entry.is_array() || entry.size() != 3 || !entry[0].is_string() || !entry[1].is_string())
            r.fail("\"store\": expected [key, type, value], got " + entry.dump());
        const std::string type = entry[1].get<std::string>();
        const bool fits = (type == "int" && entry[2].is_number_integer()) || (type == "float" && entry[2].is_number()) ||
                          (type == "string" && entry[2].is_string());
        if (!fits) r.fail("\"store\": " + entry.dump() + ": the value is not of type " + entry[1].dump());
    }
}

RecordingHeader readHeader(const Json& j, const Reader& r) {
    if (!j.is_object()) r.fail("expected the recording's header object");
    // Format and version are tested before the other members, so a foreign file gets a message
    // about that and not about some absent key. `value` gives null when "format" is absent, which
    // then fails the comparison.
    if (j.value("format", Json()) != RecordingHeader::kFormat) r.fail("not a liftshot recording (no \"format\": \"liftshot-recording\")");
    if (r.number<int>(r.member(j, "version"), "\"version\"") != RecordingHeader::kVersion)
        r.fail("version " + j["version"].dump() + " is not known; this program reads version " +
               std::to_string(RecordingHeader::kVersion));
    RecordingHeader h;
    h.seed = r.number<uint64_t>(r.member(j, "seed"), "\"seed\"");
    h.bot = r.flag(r.member(j, "bot"), "\"bot\"");
    const Json& screen = r.member(j, "screen");
    if (!screen.is_array() || screen.size() != 2) r.fail("\"screen\": expected [width, height]");
    h.width = r.number<int>(screen[0], "\"screen\" width");
    h.height = r.number<int>(screen[1], "\"screen\" height");
    if (h.width <= 0 || h.height <= 0) r.fail("\"screen\": width and height must be above 0");
    h.scene = r.text(r.member(j, "scene"), "\"scene\"");
    h.clockStartMs = r.number<int64_t>(r.member(j, "clockStartMs"), "\"clockStartMs\"");
    h.country = r.text(r.member(j, "country"), "\"country\"");
    h.language = r.text(r.member(j, "language"), "\"language\"");
    h.systemMemoryMB = r.number<int>(r.member(j, "systemMemoryMB"), "\"systemMemoryMB\"");
    const Json& profile = r.member(j, "adTestProfile");
    if (!profile.is_null()) {
        if (!profile.is_object()) r.fail("\"adTestProfile\": expected the profile's object or null");
        h.adTestProfile = profile;
    }
    const Json& remote = r.member(j, "remoteConfig");
    if (!remote.is_null()) h.remoteConfig = r.text(remote, "\"remoteConfig\"");
    h.remoteConfigUrl = r.text(r.member(j, "remoteConfigUrl"), "\"remoteConfigUrl\"");
    h.store = r.member(j, "store");
    checkStore(h.store, r);
    return h;
}

// The element count is matched before anything past the kind is read, since indexing a const array
// beyond its end is undefined. The kind decides the count, so an unknown one fails without a look
// at the rest.
RecordedEvent readEvent(const Json& e, const Reader& r) {
    if (!e.is_array() || e.empty() || !e[0].is_string()) r.fail("expected an event [kind, ...], got " + e.dump());
    const std::string kind = e[0].get<std::string>();
    // `n` counts the kind itself: ["key", "a"] has 2 elements where 3 are needed, and the message
    // asks for 2 values after "key".
    auto arity = [&](size_t n) {
        if (e.size() != n) r.fail("event " + e.dump() + ": expected " + std::to_string(n - 1) + " values after \"" + kind + "\"");
    };
    RecordedEvent out;
    if (kind == "down" || kind == "move" || kind == "up") {
        arity(4);
        out.kind = RecordedEvent::Kind::Pointer;
        out.pointer.phase = kind == "down" ? engine::PointerPhase::Down
                            : kind == "move" ? engine::PointerPhase::Move
                                             : engine::PointerPhase::Up;
        out.pointer.id = r.number<int>(e[1], "pointer id");
        out.pointer.position = {r.number<float>(e[2], "pointer x"), r.number<float>(e[3], "pointer y")};
    } else if (kind == "key") {
        arity(3);
        out.kind = RecordedEvent::Kind::Key;
        out.key = r.text(e[1], "key name");
        out.down = r.flag(e[2], "key down");
    } else if (kind == "focus") {
        arity(2);
        out.kind = RecordedEvent::Kind::Focus;
        out.down = r.flag(e[1], "focus");
    } else if (kind == "net") {
        arity(2);
        out.kind = RecordedEvent::Kind::Net;
        out.ms = r.number<int64_t>(e[1], "network ms");
        if (out.ms < 0) r.fail("event " + e.dump() + ": the network's clock cannot go back");
    } else if (kind == "remote") {
        arity(3);
        out.kind = RecordedEvent::Kind::Remote;
        out.down = r.flag(e[1], "remote answer ok");
        out.text = r.text(e[2], "remote answer");
    } else {
        r.fail("unknown event \"" + kind + "\"");
    }
    return out;
}

// A frame without events is just [dt], as `endFrame` writes it; an empty event array is accepted
// too.
RecordedFrame readFrame(const Json& j, const Reader& r) {
    if (!j.is_array() || j.empty() || j.size() > 2) r.fail("expected a frame [dt] or [dt, [events]], got " + j.dump());
    RecordedFrame frame;
    frame.dt = r.number<float>(j[0], "frame step");
    if (!(frame.dt >= 0 && frame.dt <= 1)) r.fail("frame step " + j[0].dump() + " is outside 0 to 1 s");
    if (j.size() == 2) {
        if (!j[1].is_array()) r.fail("expected the frame's events as an array, got " + j[1].dump());
        for (const Json& e : j[1]) frame.events.push_back(readEvent(e, r));
    }
    return frame;
}

}  // namespace

// Entries are gathered first and sorted by key, so the same saved data gives the same snapshot
// whatever order `forEach` visits it in.
Json storeSnapshot(const engine::Store& store) {
    std::vector<Json> entries;
    store.forEach([&](std::string_view key, const engine::StoredValue& v) {
        Json value = v.type == engine::StoredType::Int     ? Json(v.i)
                     : v.type == engine::StoredType::Float ? Json(v.f)
                                                           : Json(v.s);
        entries.push_back(Json::array({std::string(key), typeName(v.type), std::move(value)}));
    });
    std::sort(entries.begin(), entries.end(), [](const Json& a, const Json& b) { return a[0] < b[0]; });
    Json out = Json::array();
    for (Json& e : entries) out.push_back(std::move(e));
    return out;
}

// Clears the store first, so keys absent from the snapshot do not survive into the replay. The
// entries are read unchecked: the snapshot must come from `storeSnapshot` or have passed
// `checkStore`, and a type that is neither int nor float is taken as a string.
void restoreStore(const Json& snapshot, engine::Store& store) {
    store.deleteAll();
    for (const Json& e : snapshot) {
        const std::string key = e[0].get<std::string>(), type = e[1].get<std::string>();
        if (type == "int") store.setInt(key, e[2].get<int>());
        else if (type == "float") store.setFloat(key, e[2].get<float>());
        else store.setString(key, e[2].get<std::string>());
    }
}

namespace {

std::optional<std::string> readText(const std::string& file) {
    return engine::readBoundedFile(file, engine::kMaxTextFileBytes, nullptr);
}

// Binary mode keeps line ends as they are. The stream is closed before it is tested because
// buffered bytes may fail only when they are flushed.
void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

}  // namespace

platform::desktop::DesktopPluginSettings replayDevice(const RecordingHeader& header) {
    platform::desktop::DesktopPluginSettings device;
    device.country = header.country;
    device.language = header.language;
    device.systemMemoryMB = header.systemMemoryMB;
    return device;
}

// Copies file contents, not paths, so a replay does not need the original files. A file that
// cannot be read leaves its header field empty, and nothing is reported.
void keepSettings(const AppSettings& settings, RecordingHeader& header) {
    // A profile that cannot be read or parsed made the network fall back to the built-in one.
    if (!settings.adTestProfile.empty())
        if (auto text = readText(settings.adTestProfile))
            if (auto json = engine::json::parse(*text); json && json->is_object()) header.adTestProfile = std::move(*json);
    const std::string& remote = settings.remoteConfig;
    if (remote.rfind("http://", 0) == 0 || remote.rfind("https://", 0) == 0)
        header.remoteConfigUrl = remote;
    else if (!remote.empty())
        header.remoteConfig = readText(remote);
}

// Fills in just the profile and the remote source; the country and both server addresses stay
// empty, and the country reaches the replay through `replayDevice`. `dataDir` must exist already,
// since opening a stream creates no folder.
AppSettings replaySettings(const RecordingHeader& header, const std::string& dataDir) {
    AppSettings settings;
    if (header.adTestProfile) {
        const auto file = std::filesystem::path(dataDir) / "replay-ad-profile.json";
        writeText(file, header.adTestProfile->dump());
        settings.adTestProfile = file.string();
    }
    if (!header.remoteConfigUrl.empty()) settings.remoteConfig = header.remoteConfigUrl;
    // Runs after the address, so the kept file wins should a header hold both.
    if (header.remoteConfig) {
        const auto file = std::filesystem::path(dataDir) / "replay-remote-config.json";
        writeText(file, *header.remoteConfig);
        settings.remoteConfig = file.string();
    }
    return settings;
}

// Saved strings, files and answers may hold any bytes (a damaged "stageData", a garbage remote
// answer): bytes that are not UTF-8 are written as U+FFFD rather than stopping the game.
Recorder::Recorder(const RecordingHeader& header) { text_ = engine::json::write(headerJson(header)) + "\n"; }

// Remembers the queue lengths, so that `takeEvents` can tell what came later. With 2 pointers
// queued at the mark and 5 afterwards, it copies indexes 2, 3 and 4.
Recorder::Mark Recorder::mark(const engine::Input& input) {
    return {input.queuedPointers().size(), input.queuedKeys().size()};
}

// The queues must not be emptied between the mark and this call, or the stored positions no longer
// fit. New pointers go in first, then new keys, each kind in its queued order.
void Recorder::takeEvents(const engine::Input& input, Mark since) {
    const auto& pointers = input.queuedPointers();
    for (size_t i = since.pointers; i < pointers.size(); ++i)
        pending_.push_back({.kind = RecordedEvent::Kind::Pointer, .pointer = pointers[i]});
    const auto& keys = input.queuedKeys();
    for (size_t i = since.keys; i < keys.size(); ++i)
        pending_.push_back({.kind = RecordedEvent::Kind::Key, .key = keys[i].name, .down = keys[i].down});
}

void Recorder::focusChanged(bool focused) { pending_.push_back({.kind = RecordedEvent::Kind::Focus, .down = focused}); }

// Adds to the last event just when that is also a clock step, so the order among other events
// holds: 5 and then 7 become one event of 12, but a focus change in between leaves two. Steps of 0
// or less are dropped, as `readEvent` refuses a negative one.
void Recorder::networkMoved(int64_t ms) {
    if (ms <= 0) return;
    if (!pending_.empty() && pending_.back().kind == RecordedEvent::Kind::Net) pending_.back().ms += ms;
    else pending_.push_back({.kind = RecordedEvent::Kind::Net, .ms = ms});
}

void Recorder::remoteAnswered(bool ok, const std::string& bodyOrError) {
    pending_.push_back({.kind = RecordedEvent::Kind::Remote, .down = ok, .text = bodyOrError});
}

// Events gathered since the last call belong before this frame and are written with it, then
// cleared. Those still pending when a recording is saved are not in the text.
void Recorder::endFrame(float dt) {
    Json frame = Json::array({dt});
    if (!pending_.empty()) {
        Json events = Json::array();
        for (const RecordedEvent& e : pending_) events.push_back(eventJson(e));
        frame.push_back(std::move(events));
        pending_.clear();
    }
    text_ += engine::json::write(frame);
    text_ += '\n';
    ++frames_;
}

// Holds the frames ended so far; each call replaces the whole file, so it can be repeated during a
// run.
bool Recorder::write(const std::string& file, std::string* why) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text_;
    out.close();
    if (!out) {
        if (why) *why = file + ": cannot be written";
        return false;
    }
    return true;
}

Recording Recording::parse(const std::string& text, const std::string& source) {
    Recording rec;
    std::istringstream in(text);
    std::string line;
    size_t number = 0;
    bool haveHeader = false;
    while (std::getline(in, line)) {
        // Blank lines are skipped but still counted, so a message gives the number an editor
        // shows.
        ++number;
        if (line.empty()) continue;
        Reader r(source, number);
        std::string why;
        auto json = engine::json::parse(line, &why);
        if (!json) r.fail("not JSON: " + why);
        if (!haveHeader) {
            rec.header = readHeader(*json, r);
            haveHeader = true;
        } else {
            rec.frames.push_back(readFrame(*json, r));
        }
    }
    if (!haveHeader) throw std::runtime_error(source + ": empty, not a liftshot recording");
    return rec;
}

Recording Recording::load(const std::string& file) {
    std::string why;
    // The limit is 268,435,456 bytes: at about ten bytes a frame line and 60 frames a second, that
    // is roughly 124 hours.
    auto text = engine::readBoundedFile(file, kMaxFileBytes, &why);
    if (!text) throw std::runtime_error(file + ": " + why);
    return parse(*text, file);
}

}  // namespace apps
