#pragma once
// Orders the UI's pieces into few draw calls without changing what the screen shows.
//
// A software rasteriser pays for every pixel it shades: a plain quad sampled from the atlas costs
// about twice one that is only coloured, and blending an opaque quad costs a read it does not
// need. So the UI draws each piece with the cheapest program that gives the same pixels (its
// `kind`) and puts pieces of a kind together where that changes nothing:
//
// - Of two pieces whose bounds overlap, the one added later is still drawn later.
// - Pieces that overlap nothing between them may change places, so that pieces of one kind join
//   in one call (each piece's `layer` is one above the highest overlapped earlier piece of
//   another kind, or that of an overlapped earlier piece of its own kind).
// - The pieces come layer by layer, within a layer in the order of the kinds, then in the order
//   they were added in; a run is each stretch of one kind in that order, one draw call.
//
// `order()` and `runs()` are rebuilt by `plan()`; the vectors are reused, so a warm frame
// allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/math/rect.h"

namespace engine {

class UiBatches {
public:
    enum class Kind : uint8_t {
        Opaque,    // coloured, every vertex fully opaque: drawn without blending
        Plain,     // coloured, seen through
        Textured,  // sampled from the atlas (sprites, glyphs)
    };
    static constexpr int kKinds = 3;

    struct Piece {
        uint32_t first = 0, count = 0;  // vertices in the built stream
        Kind kind = Kind::Textured;
        Rect bounds;
        int layer = 0;
    };
    struct Run {
        Kind kind;
        uint32_t first, count;  // vertices in the ordered stream
    };

    void clear() { pieces_.clear(); }
    void add(uint32_t first, uint32_t count, Kind kind, const Rect& bounds);
    // Orders the pieces and splits them into runs. Touching edges are no overlap.
    void plan();

    const std::vector<Piece>& pieces() const { return pieces_; }
    // Indices into pieces(), in drawing order.
    const std::vector<uint32_t>& order() const { return order_; }
    const std::vector<Run>& runs() const { return runs_; }

private:
    std::vector<Piece> pieces_;
    std::vector<uint32_t> order_;
    std::vector<Run> runs_;
};

}  // namespace engine
