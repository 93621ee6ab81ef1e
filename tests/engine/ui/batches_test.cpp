// The UI's pieces grouped into draw calls: pieces of a kind join across pieces they do not
// overlap, and whatever overlaps keeps the order it was added in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_batches.h"

using namespace engine;
using Kind = UiBatches::Kind;

namespace {

struct Piece {
    const char* name;
    Kind kind;
    Rect bounds;
};

// Plans the pieces (6 vertices each) and gives them back by name in drawing order, runs split by
// "|".
std::string plan(UiBatches& batches, const std::vector<Piece>& pieces) {
    batches.clear();
    for (size_t i = 0; i < pieces.size(); ++i) batches.add(static_cast<uint32_t>(i * 6), 6, pieces[i].kind, pieces[i].bounds);
    batches.plan();
    std::string out;
    uint32_t at = 0;
    size_t run = 0;
    for (uint32_t index : batches.order()) {
        if (run < batches.runs().size() && batches.runs()[run].first + batches.runs()[run].count == at) ++run, out += "|";
        if (!out.empty() && out.back() != '|') out += " ";
        out += pieces[index].name;
        EXPECT_EQ(batches.pieces()[index].kind, batches.runs()[run].kind) << pieces[index].name;
        at += 6;
    }
    return out;
}

}  // namespace

TEST(UiBatches, PiecesOfAKindJoinAcrossPiecesTheyDoNotOverlap) {
    UiBatches batches;
    // A top bar with two labels on it, and a button with its label lower down: the labels join
    // in one call drawn after both backgrounds.
    EXPECT_EQ(plan(batches, {{"bar", Kind::Opaque, {0, 800, 540, 160}},
                             {"money", Kind::Textured, {20, 850, 100, 40}},
                             {"button", Kind::Opaque, {200, 100, 140, 60}},
                             {"label", Kind::Textured, {220, 110, 100, 40}},
                             {"level", Kind::Textured, {300, 850, 100, 40}}}),
              "bar button|money label level");
    EXPECT_EQ(batches.runs().size(), 2u);
}

TEST(UiBatches, OverlappingPiecesKeepTheirOrderWhateverTheirKinds) {
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        const char* drawn;
    };
    const Rect box{0, 0, 100, 100}, inside{10, 10, 50, 50}, apart{300, 300, 50, 50};
    const Case cases[] = {
        {"a panel over a label over a background",
         {{"back", Kind::Opaque, box}, {"label", Kind::Textured, inside}, {"panel", Kind::Opaque, box}},
         "back|label|panel"},
        {"a see-through shade over an opaque one, then an opaque one apart",
         {{"opaque", Kind::Opaque, box}, {"shade", Kind::Plain, box}, {"apart", Kind::Opaque, apart}},
         "opaque apart|shade"},
        {"pieces of one kind over each other stay in order in one call",
         {{"first", Kind::Textured, box}, {"second", Kind::Textured, inside}, {"third", Kind::Textured, box}},
         "first second third"},
        {"touching edges are no overlap",
         {{"left", Kind::Textured, {0, 0, 100, 100}}, {"right", Kind::Opaque, {100, 0, 100, 100}},
          {"next", Kind::Textured, {200, 0, 10, 10}}},
         "right|left next"},
        {"a piece over one of two joined pieces waits for the pair",
         {{"a", Kind::Plain, box}, {"b", Kind::Plain, apart}, {"over b", Kind::Textured, apart},
          {"c", Kind::Plain, inside}},
         "a b c|over b"},
    };
    UiBatches batches;
    for (const Case& c : cases) EXPECT_EQ(plan(batches, c.pieces), c.drawn) << c.what;
}

TEST(UiBatches, APieceWithoutVerticesIsLeftOut) {
    UiBatches batches;
    batches.add(0, 0, Kind::Opaque, {0, 0, 10, 10});
    batches.add(0, 6, Kind::Textured, {0, 0, 10, 10});
    batches.plan();
    ASSERT_EQ(batches.pieces().size(), 1u);
    ASSERT_EQ(batches.runs().size(), 1u);
    EXPECT_EQ(batches.runs()[0].count, 6u);
}
