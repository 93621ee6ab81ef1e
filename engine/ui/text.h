#pragma once
// A text: a string drawn with a font at a size, colour and alignment inside the object's
// rectangle, wrapped at word boundaries. Rich text colour tags ("Rank: <color=red>A</color>",
// "<color=#734E4E>") colour their part; <b>, <i> and <size=N> tags are taken out.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
ENGINE_ENUM(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
            "LowerLeft", "LowerCenter", "LowerRight")

// A stretch of the plain text in one colour.
struct TextRun {
    size_t begin = 0, end = 0;  // byte offsets into the plain text
    Color color;
};

struct RichText {
    std::string plain;
    std::vector<TextRun> runs;
};

// Parses the tags of `source`; text outside colour tags takes `base`. Unknown or broken tags stay
// as they are written.
void parseRichText(std::string_view source, Color base, RichText& out);

class Text : public Graphic {
public:
    using Super = Graphic;
    int fontSize = 40;
    std::string font = "DejaVuSans";
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1;

    static void reflect(Fields<Text>& f) {
        f("text", &Text::text_)("fontSize", &Text::fontSize)("font", &Text::font)("alignment", &Text::alignment)(
            "richText", &Text::richText)("lineSpacing", &Text::lineSpacing);
    }

    const std::string& text() const { return text_; }
    void setText(std::string_view s) {
        if (s != text_) text_ = s;
    }

    // The text as drawn: tags parsed (when rich), runs coloured. Parsed again only after a change.
    const RichText& rich() const;

private:
    std::string text_;
    mutable std::string parsedFrom_;
    mutable Color parsedColor_;
    mutable bool parsedRich_ = false;
    mutable bool parsed_ = false;
    mutable RichText rich_;
};

}  // namespace engine
