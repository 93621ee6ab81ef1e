#pragma once
// The log facade: ordinary, warning and error lines, sent to every registered sink.
// Sinks: the console (on by default), log.txt in the data folder, and a capture that tests
// and the headless runner read back. A line that is not valid UTF-8 reaches them with its stray
// bytes written as \xNN.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Info, Warning, Error };

class Sink {
public:
    virtual ~Sink() = default;
    virtual void write(Level level, std::string_view line) = 0;
};

void info(std::string_view line);
void warn(std::string_view line);
void error(std::string_view line);
void write(Level level, std::string_view line);

void addSink(Sink* sink);
void removeSink(Sink* sink);
void setConsole(bool on);
// Only error lines reach any sink (a release build that keeps its log quiet).
void setErrorsOnly(bool on);
// The console writes ordinary lines to stdout unless this is on; warnings and errors always go
// to stderr. Programs whose stdout is data (benchmark reports) send everything to stderr.
void setConsoleInfoToStderr(bool on);

// Appends every line to a file (log.txt in the data folder). Returns false, with a reason in
// `why`, when the file cannot be opened.
bool openFile(const std::string& path, std::string* why = nullptr);
void closeFile();

// Keeps every line written while it lives, in order, up to `maxLines`; later lines are only
// counted (a long run's log would otherwise grow without end).
class Capture : public Sink {
public:
    explicit Capture(size_t maxLines = SIZE_MAX);
    ~Capture() override;
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    void write(Level level, std::string_view line) override;
    std::vector<std::string> lines() const;
    bool contains(std::string_view text) const;
    size_t count(std::string_view text) const;
    void clear();
    // Lines past `maxLines`, not kept.
    size_t dropped() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    size_t maxLines_;
    size_t dropped_ = 0;
};

}  // namespace engine::log
