#pragma once
// Timed input read from a script, one event a line, T in seconds of game time:
//     T down X Y | T move X Y | T up X Y    pointer 0, window pixels, origin top left
//     T key NAME                            a press and, one frame later, a release
//     T click PATH                          press and release the centre of a UI object
// Blank lines and lines starting with # are skipped.
#include <string>
#include <vector>

#include "engine/core/input.h"

namespace engine {

class InputScript {
public:
    struct Event {
        double time = 0;
        enum class Kind { Down, Move, Up, Key, Click } kind = Kind::Down;
        float x = 0, y = 0;
        std::string text;  // key name or UI path
    };

    // Throws std::runtime_error naming the source, the line and the problem.
    static InputScript parse(const std::string& text, const std::string& source);
    static InputScript load(const std::string& file);

    // Queues every event due at `gameTime` into `input`.
    void feed(Input& input, double gameTime);
    bool finished() const { return next_ >= events_.size() && releases_.empty(); }
    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;  // in time order
    size_t next_ = 0;
    std::vector<std::string> releases_;  // keys pressed last feed, released on this one
};

}  // namespace engine
