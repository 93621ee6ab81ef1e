/*
 * Lays out UI objects on demand. RectTransform::node() climbs to the root canvas, then applies
 * layoutChild() from the top down, each step turning the parent's rectangle and screen mapping
 * into the child's. The other queries derive from that node, and no layout is stored, so each call
 * repeats the walk.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

Vec2 UiNode::fromScreen(Vec2 p) const { return {(p.x - offset.x) / scale.x, (p.y - offset.y) / scale.y}; }

Rect UiNode::screenRect() const {
    Vec2 a = toScreen({rect.xMin(), rect.yMin()}), b = toScreen({rect.xMax(), rect.yMax()});
    // A negative scale swaps the mapped corners, so they are sorted again here.
    return Rect::minMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

UiNode layoutChild(const UiNode& parent, const Transform& child, const RectTransform* rt) {
    const Rect& p = parent.rect;
    UiNode node;
    Vec2 pivotPos;
    if (!rt) {
        node.rect = p;
        pivotPos = p.center();
    } else {
        Vec2 aMin{p.x + p.width * rt->anchorMin.x, p.y + p.height * rt->anchorMin.y};
        Vec2 aMax{p.x + p.width * rt->anchorMax.x, p.y + p.height * rt->anchorMax.y};
        // In a parent 1000 wide, anchors 0 and 1 with sizeDelta -40 give width 960; with a centred
        // pivot and no anchored offset, the left edge lands at 20.
        Vec2 size = aMax - aMin + rt->sizeDelta;
        Vec2 reference{aMin.x + (aMax.x - aMin.x) * rt->pivot.x, aMin.y + (aMax.y - aMin.y) * rt->pivot.y};
        pivotPos = reference + rt->anchoredPosition;
        node.rect = {pivotPos.x - size.x * rt->pivot.x, pivotPos.y - size.y * rt->pivot.y, size.x, size.y};
    }
    // Scale about the pivot: screen(q) = parent(pivot + (q - pivot) * s).
    Vec3 s3 = child.localScale();
    Vec2 s{s3.x, s3.y};
    node.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    // Keeps the pivot fixed on screen: with parent scale 1, parent offset 0, pivot at 100 and s =
    // 0.5, the offset is 50, and 100 * 0.5 + 50 is 100 again.
    node.offset = {parent.offset.x + parent.scale.x * pivotPos.x * (1 - s.x),
                   parent.offset.y + parent.scale.y * pivotPos.y * (1 - s.y)};
    return node;
}

void RectTransform::stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

Canvas* RectTransform::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

UiNode RectTransform::node() const {
    constexpr int kMaxDepth = 64;
    const Transform* chain[kMaxDepth];
    int n = 0;
    const Canvas* root = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const Canvas* c = t->gameObject().getComponent<Canvas>();
        // A nested canvas is not a root, so it is laid out like any other object and the climb
        // goes on. The root itself never enters the chain: its rectangle comes from rootNode().
        if (c && c->isRoot()) {
            root = c;
            break;
        }
        if (n < kMaxDepth) chain[n++] = t;
    }
    if (!root) return {{}, {0, 0}, {}};
    UiNode node = root->rootNode();
    // The chain was gathered from child to root, so it is read backwards: each parent must be laid
    // out first.
    for (int i = n - 1; i >= 0; --i)
        node = layoutChild(node, *chain[i], chain[i]->gameObject().getComponent<RectTransform>());
    return node;
}

Rect RectTransform::rect() const {
    UiNode n = node();
    return {-n.rect.width * pivot.x, -n.rect.height * pivot.y, n.rect.width, n.rect.height};
}

Rect RectTransform::screenRect() const {
    // Under no canvas the node has zero scale, and so an empty rectangle at the origin.
    return node().screenRect();
}

bool RectTransform::screenPointToLocal(Vec2 screen, Vec2& local) const {
    UiNode n = node();
    // A zero scale cannot be inverted; `local` is left untouched.
    if (n.scale.x == 0 || n.scale.y == 0) return false;
    Vec2 q = n.fromScreen(screen);
    Vec2 pivotPos{n.rect.x + n.rect.width * pivot.x, n.rect.y + n.rect.height * pivot.y};
    local = q - pivotPos;
    return true;
}

}  // namespace engine
