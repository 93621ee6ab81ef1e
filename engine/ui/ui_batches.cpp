/*
 * Gathers spans of vertices, layers each by the earlier pieces it overlaps, then sorts them and
 * merges neighbours of one kind. The order and runs stay those of the last plan() until it is
 * called again.
 */
#include "engine/ui/ui_batches.h"

#include <algorithm>

namespace engine {

void UiBatches::add(uint32_t first, uint32_t count, Kind kind, const Rect& bounds) {
    if (count == 0) return;
    pieces_.push_back({first, count, kind, bounds, 0});
}

void UiBatches::plan() {
    for (size_t i = 0; i < pieces_.size(); ++i) {
        Piece& p = pieces_[i];
        p.layer = 0;
        // Textured, then Plain over it, then Textured over both get layers 0, 1 and 2: three runs.
        // Were the last one clear of both, it would take layer 0 and join the first.
        for (size_t j = 0; j < i; ++j) {
            const Piece& under = pieces_[j];
            if (p.bounds.overlaps(under.bounds))
                p.layer = std::max(p.layer, under.layer + (under.kind == p.kind ? 0 : 1));
        }
    }
    order_.resize(pieces_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // The index breaks ties, so the order is total without a stable sort's buffer.
    std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
        const Piece &pa = pieces_[a], &pb = pieces_[b];
        if (pa.layer != pb.layer) return pa.layer < pb.layer;
        return pa.kind != pb.kind ? pa.kind < pb.kind : a < b;
    });
    runs_.clear();
    uint32_t at = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        const Piece& p = pieces_[order_[i]];
        // Layers do not matter here, so a run can continue into the next layer.
        if (!runs_.empty() && runs_.back().kind == p.kind)
            runs_.back().count += p.count;
        else
            runs_.push_back({p.kind, at, p.count});
        at += p.count;
    }
}

}  // namespace engine
