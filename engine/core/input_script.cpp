/*
 * Reads timed input lines into a list of events and plays them into Input as game time advances.
 * parse checks the lines in turn, stops at the first bad one with its number, and sorts the events
 * by time. feed then moves forward through that list and never goes back, so it expects rising
 * times, one call a frame. A key is pressed in one feed and released at the start of the next.
 */
#include "engine/core/input_script.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/core/bounded_file.h"

namespace engine {

InputScript InputScript::parse(const std::string& text, const std::string& source) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // It always throws, so the code after a call can rely on the check.
    auto fail = [&](const std::string& problem) {
        throw std::runtime_error(source + ":" + std::to_string(number) + ": " + problem);
    };
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream in(line);
        std::string first;
        if (!(in >> first) || first[0] == '#') continue;
        Event e;
        try {
            size_t used = 0;
            e.time = std::stod(first, &used);
            // stod stops at the first character it cannot use: "1.5s" gives 1.5 with used at 3 of
            // 4, and is refused.
            if (used != first.size()) throw std::invalid_argument(first);
        } catch (const std::exception&) {
            fail("\"" + first + "\" is not a time in seconds");
        }
        // nan compares false with every later time and would hold back every event after it.
        if (!std::isfinite(e.time)) fail("\"" + first + "\" is not a time in seconds");
        if (e.time < 0) fail("a time cannot be negative");
        std::string verb;
        if (!(in >> verb)) fail("missing the event after the time");
        if (verb == "down" || verb == "move" || verb == "up") {
            e.kind = verb == "down" ? Event::Kind::Down : verb == "move" ? Event::Kind::Move : Event::Kind::Up;
            if (!(in >> e.x >> e.y)) fail(verb + " needs X and Y in pixels");
        } else if (verb == "key" || verb == "click") {
            e.kind = verb == "key" ? Event::Kind::Key : Event::Kind::Click;
            // Takes the rest of the line, so a name or path may hold spaces; trailing ones are
            // cut.
            std::getline(in >> std::ws, e.text);
            while (!e.text.empty() && std::isspace(static_cast<unsigned char>(e.text.back()))) e.text.pop_back();
            if (e.text.empty()) fail(verb + (verb == "key" ? " needs a key name" : " needs a UI path"));
        } else {
            fail("unknown event \"" + verb + "\" (down, move, up, key or click)");
        }
        std::string extra;
        if (e.kind != Event::Kind::Click && e.kind != Event::Kind::Key && in >> extra)
            fail("unexpected \"" + extra + "\" at the end of the line");
        script.events_.push_back(std::move(e));
    }
    // Stable, so events with the same time keep their order in the script, such as a down before
    // its up.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return script;
}

InputScript InputScript::load(const std::string& file) {
    std::string why;
    auto text = readBoundedFile(file, kMaxTextFileBytes, &why);
    if (!text) throw std::runtime_error(file + ": " + why);
    return parse(*text, file);
}

void InputScript::feed(Input& input, double gameTime) {
    // Releases go first, so a key due again now is let go and pressed anew instead of counting as
    // still held.
    for (const std::string& key : releases_) input.queueKey(key, false);
    releases_.clear();
    // The margin covers rounding: ten steps of 0.1 add up to just under 1, and an event at 1 is
    // still due.
    while (next_ < events_.size() && events_[next_].time <= gameTime + 1e-9) {
        const Event& e = events_[next_++];
        switch (e.kind) {
            case Event::Kind::Down: input.queueWindowPointer(0, PointerPhase::Down, e.x, e.y); break;
            case Event::Kind::Move: input.queueWindowPointer(0, PointerPhase::Move, e.x, e.y); break;
            case Event::Kind::Up: input.queueWindowPointer(0, PointerPhase::Up, e.x, e.y); break;
            case Event::Kind::Key:
                input.queueKey(e.text, true);
                releases_.push_back(e.text);
                break;
            case Event::Kind::Click: input.queueClick(e.text); break;
        }
    }
}

}  // namespace engine
