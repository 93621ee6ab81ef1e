/*
 * Splits tagged text into plain text and coloured runs. parseRichText() scans once from left to
 * right, with a stack of open colours deciding the colour of each piece it emits. Text::rich()
 * keeps the result and rebuilds it only when an input differs.
 */
#include "engine/ui/text.h"

#include <charconv>

namespace engine {
namespace {

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// A tag that is only taken out: <b>, </b>, <i>, </i>, <size=N>, </size>.
bool isStyleTag(std::string_view tag) {
    if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size") return true;
    if (!startsWith(tag, "size=")) return false;
    std::string_view n = tag.substr(5);
    int v = 0;
    auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
    // The whole remainder must be a number, so "size=12" is taken out while "size=12px" stays
    // visible.
    return ec == std::errc() && p == n.data() + n.size() && !n.empty();
}

}  // namespace

// For example, "a<color=red>b</color>c" gives the plain text "abc" and runs 0-1, 1-2 and 2-3, the
// middle one red.
void parseRichText(std::string_view src, Color base, RichText& out) {
    out.plain.clear();
    out.runs.clear();
    // Colours of the open tags; the innermost applies.
    Color stack[16];
    int depth = 0;
    auto current = [&] { return depth > 0 ? stack[depth - 1] : base; };
    auto emit = [&](std::string_view s) {
        if (s.empty()) return;
        Color c = current();
        // Neighbouring pieces of the same colour extend one run, so removing a style tag does not
        // split it.
        if (out.runs.empty() || !(out.runs.back().color == c) || out.runs.back().end != out.plain.size())
            out.runs.push_back({out.plain.size(), out.plain.size(), c});
        out.plain.append(s);
        out.runs.back().end = out.plain.size();
    };
    size_t i = 0;
    while (i < src.size()) {
        size_t open = src.find('<', i);
        if (open == std::string_view::npos) {
            emit(src.substr(i));
            break;
        }
        emit(src.substr(i, open - i));
        size_t close = src.find('>', open);
        if (close == std::string_view::npos) {
            emit(src.substr(open));
            break;
        }
        std::string_view tag = src.substr(open + 1, close - open - 1);
        bool handled = false;
        if (startsWith(tag, "color=")) {
            std::string_view value = tag.substr(6);
            // Strips a matching pair of quotes; the size check stops a lone quote from counting as
            // both ends.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            // An unreadable colour, or one nested deeper than the 16 stack slots, is left
            // unhandled and so emitted as text.
            if (auto c = Color::parse(value); c && depth < 16) {
                stack[depth++] = *c;
                handled = true;
            }
        } else if (tag == "/color") {
            // A closing tag with nothing open is still removed, and depth stays at zero.
            if (depth > 0) --depth;
            handled = true;
        } else {
            handled = isStyleTag(tag);
        }
        if (!handled) emit(src.substr(open, close - open + 1));
        i = close + 1;
    }
}

const RichText& Text::rich() const {
    // The colour and rich flag are public fields that change without notice, so the inputs are
    // compared with copies from the last parse. The returned reference is to the cache, whose
    // contents the next rebuild replaces.
    if (!parsed_ || parsedFrom_ != text_ || !(parsedColor_ == color) || parsedRich_ != richText) {
        if (richText) {
            parseRichText(text_, color, rich_);
        } else {
            rich_.plain = text_;
            // Plain mode keeps tags as literal text under one run, which is present even when the
            // text is empty.
            rich_.runs.assign(1, {0, text_.size(), color});
        }
        parsedFrom_ = text_;
        parsedColor_ = color;
        parsedRich_ = richText;
        parsed_ = true;
    }
    return rich_;
}

}  // namespace engine
