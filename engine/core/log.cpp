/*
 * Fans each line out to the console, an optional file and the registered sinks, all described by
 * one State behind one mutex. A line is escaped if needed, filtered by level, then delivered while
 * that mutex is held, so lines from different threads don't interleave. A sink therefore must not
 * log, or add or remove sinks, from inside its own write. Capture is a sink that registers itself
 * for its lifetime and guards its stored lines with a second mutex, taken after the first during
 * delivery.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cerrno>

#include "engine/core/utf8.h"

namespace engine::log {
namespace {

// Lines may come from any thread (network callbacks log too), so the sink list has a lock.
struct State {
    std::mutex mutex;
    std::vector<Sink*> sinks;
    bool console = true;
    bool infoToStderr = false;
    bool errorsOnly = false;
    FILE* file = nullptr;
};

State& state() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static State s;
    return s;
}

const char* prefix(Level level) {
    switch (level) {
        case Level::Warning: return "warning: ";
        case Level::Error: return "error: ";
        default: return "";
    }
}

}  // namespace

void write(Level level, std::string_view raw) {
    // Every sink gets valid UTF-8: lines quote outside text, and the summaries that carry them are JSON.
    std::string escaped;
    // A view into either `raw` or `escaped`; `escaped` is declared at this scope so that it
    // outlives the last sink call.
    std::string_view line = raw;
    if (!utf8::isValid(raw)) line = escaped = utf8::escapeInvalid(raw);
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.errorsOnly && level != Level::Error) return;
    if (s.console) {
        FILE* out = level == Level::Info && !s.infoToStderr ? stdout : stderr;
        // The view need not end in a null character, so its length is passed as the precision.
        std::fprintf(out, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
    }
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
        std::fflush(s.file);
    }
    for (Sink* sink : s.sinks) sink->write(level, line);
}

void info(std::string_view line) { write(Level::Info, line); }
void warn(std::string_view line) { write(Level::Warning, line); }
void error(std::string_view line) { write(Level::Error, line); }

void addSink(Sink* sink) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back(sink);
}

void removeSink(Sink* sink) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Drops every registration of this pointer. Taking the lock also waits out a delivery in
    // progress, so the sink may be destroyed once this returns.
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void setConsole(bool on) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.console = on;
}

void setErrorsOnly(bool on) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.errorsOnly = on;
}

void setConsoleInfoToStderr(bool on) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.infoToStderr = on;
}

bool openFile(const std::string& path, std::string* why) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // The old file is closed before the new one is tried, so a failed open leaves file logging
    // off.
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file && why) *why = "cannot open log file " + path + ": " + std::strerror(errno);
    return s.file != nullptr;
}

void closeFile() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

Capture::Capture(size_t maxLines) : maxLines_(maxLines) { addSink(this); }
Capture::~Capture() { removeSink(this); }

void Capture::write(Level, std::string_view line) {
    std::lock_guard lock(mutex_);
    // At the limit the earliest lines stay: with `maxLines` 2, a third line only raises `dropped_`
    // to 1.
    if (lines_.size() < maxLines_) lines_.emplace_back(line);
    else ++dropped_;
}

size_t Capture::dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

std::vector<std::string> Capture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool Capture::contains(std::string_view text) const { return count(text) > 0; }

size_t Capture::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    // Counts matching lines, not occurrences: a line holding the text twice adds one, and an empty
    // text matches every kept line.
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(),
                                             [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

void Capture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    dropped_ = 0;
}

}  // namespace engine::log
