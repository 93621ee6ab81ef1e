/*
 * Flattens the canvas trees into one sorted list of graphics and uses that list for hit tests. A
 * pointer event goes through handle(), which finds the graphic under the point, climbs its parents
 * to the nearest object with a fitting handler and calls it. The targets found at the press are
 * kept per pointer id, so later moves and the release reach the same objects. Hit tests see only
 * the last layout(), so it runs before the first event and again after each one.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// The nearest object, from `from` up, with an enabled component of handler type H.
template <class H>
GameObject* handlerObject(GameObject* from) {
    // The climb lets a graphic without handlers of its own, such as a label inside a button, pass
    // the event to its parent.
    for (GameObject* o = from; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        for (const auto& c : o->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return o;
    return nullptr;
}

// Calls `fn` on every enabled component of `o` that implements H.
template <class H, class Fn>
void execute(GameObject* o, Fn&& fn) {
    if (!o) return;
    // Indexes, not iterators: a handler may add components.
    for (size_t i = 0; i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (auto* h = dynamic_cast<H*>(c); h && c->isActiveAndEnabled()) fn(*h);
    }
}

}  // namespace

// A canvas listed twice would be walked twice and put its graphics in the list twice. Among
// canvases with equal sorting orders, the one added first is drawn first.
void UiSystem::addCanvas(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UiSystem::removeCanvas(Canvas* c) {
    auto it = std::find(canvases_.begin(), canvases_.end(), c);
    if (it != canvases_.end()) canvases_.erase(it);
}

void UiSystem::layout() {
    items_.clear();
    sequence_ = 0;
    // Only roots start a walk; nested canvases are met inside visit() as part of their root's
    // tree.
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRoot()) visit(c->transform(), c->rootNode(), c->sortingOrder);
    std::sort(items_.begin(), items_.end(), [](const UiDrawItem& a, const UiDrawItem& b) {
        // The sequence is unique within a layout, so equal sorting orders keep the walk's order
        // although std::sort is not stable.
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.sequence < b.sequence;
    });
}

// The order is passed by value, so a nested canvas that overrides it changes its own object and
// everything below, but not its siblings. With the root at 0 and a nested canvas at 5, a sibling
// after the nested one still gets 0.
void UiSystem::visit(const Transform& t, const UiNode& node, int order) {
    const GameObject& o = t.gameObject();
    // This loop is separate from the next so that the override applies to the object's graphics
    // whichever component comes first.
    for (const auto& c : o.components()) {
        if (auto* nested = dynamic_cast<Canvas*>(c.get()); nested && nested->overrideSorting && nested->enabled())
            order = nested->sortingOrder;
    }
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled())
            items_.push_back({g, node.screenRect(), node.scale.y, order, sequence_++});
    for (const Transform* child : t.children()) {
        const GameObject& co = child->gameObject();
        // Checking the child's own flag is enough, because the walk never enters an inactive
        // parent.
        if (!co.activeSelf() || co.destroyPending()) continue;
        visit(*child, layoutChild(node, *child, co.getComponent<RectTransform>()), order);
    }
}

Graphic* UiSystem::raycast(Vec2 p) const {
    // The list runs from back to front, so the search goes from its end. The active check is
    // repeated here because a handler may have switched a graphic off since the layout.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->graphic->raycastTarget && it->screen.contains(p) && it->graphic->isActiveAndEnabled()) return it->graphic;
    return nullptr;
}

UiSystem::PointerState& UiSystem::state(int id) {
    for (PointerState& s : pointers_)
        if (s.id == id) return s;
    pointers_.push_back({});
    pointers_.back().id = id;
    return pointers_.back();
}

void UiSystem::handle(const PointerEvent& e) {
    PointerState& s = state(e.id);
    PointerEventData data;
    data.pointerId = e.id;
    data.position = e.position;
    data.delta = e.position - s.last;
    // Updated in every phase, held or not, so a drag's first delta does not include movement from
    // before the press.
    s.last = e.position;
    switch (e.phase) {
        case PointerPhase::Down: {
            s.held = true;
            s.pressPosition = e.position;
            data.pressPosition = e.position;
            Graphic* hit = raycast(e.position);
            GameObject* over = hit ? &hit->gameObject() : nullptr;
            GameObject* down = handlerObject<PointerDownHandler>(over);
            // A down handler anywhere up the chain wins over a click handler, even a nearer one.
            // The object chosen here gets the release and is the only one that can be clicked.
            GameObject* press = down ? down : handlerObject<PointerClickHandler>(over);
            s.press = press;
            // Looked up separately, since the object that drags may be another than the one
            // pressed, such as a parent of a button.
            s.drag = handlerObject<DragHandler>(over);
            data.pointerPress = press;
            execute<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.onPointerDown(data); });
            break;
        }
        case PointerPhase::Move: {
            if (!s.held) break;
            data.pressPosition = s.pressPosition;
            data.pointerPress = s.press.get();
            // The drag target stays the one from the press, even when the pointer has left it.
            execute<DragHandler>(s.drag.get(), [&](DragHandler& h) { h.onDrag(data); });
            break;
        }
        case PointerPhase::Up: {
            if (!s.held) break;
            s.held = false;
            data.pressPosition = s.pressPosition;
            GameObject* press = s.press.get();
            data.pointerPress = press;
            execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(data); });
            Graphic* hit = raycast(e.position);
            GameObject* clickTarget = handlerObject<PointerClickHandler>(hit ? &hit->gameObject() : nullptr);
            // A click needs the release to lead back to the pressed object. Pressing one button
            // and releasing over another sends the up call to the first and a click to neither.
            if (press && clickTarget == press)
                execute<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.onPointerClick(data); });
            s.press = nullptr;
            s.drag = nullptr;
            break;
        }
    }
}

void UiSystem::onInput() {
    const Input& in = world().input();
    // Layout here serves hit tests only; the renderer lays out again for drawing.
    if (in.pointerEvents().empty() && in.clicks().empty()) return;
    // The end of the previous frame emptied the list, so without this the first event would hit
    // nothing.
    layout();
    for (const PointerEvent& e : in.pointerEvents()) {
        handle(e);
        // A handler may have moved or shown something the next event must see.
        layout();
    }
    for (const std::string& path : in.clicks()) clickPath(path);
}

bool UiSystem::clickPath(std::string_view path) {
    GameObject* o = world().findPath(path);
    RectTransform* rt = o && o->activeInHierarchy() ? o->getComponent<RectTransform>() : nullptr;
    if (!rt || !rt->canvas()) {
        log::warn("click: no active UI object at \"" + std::string(path) + "\"");
        return false;
    }
    layout();
    Vec2 centre = rt->screenCenter();
    // A cover only causes a warning: the press below still goes to whatever is on top, as a real
    // pointer's would, and the result is still true.
    if (Graphic* top = raycast(centre); top && !top->transform().isChildOf(o->transform()))
        log::warn("click: \"" + std::string(path) + "\" is covered by \"" + top->gameObject().name + "\"");
    handle({kScriptPointer, PointerPhase::Down, centre});
    // The release must be tested against what the down handler left on screen.
    layout();
    handle({kScriptPointer, PointerPhase::Up, centre});
    layout();
    return true;
}

void registerUiTypes() {
    ClassRegistry::add<RectTransform>("RectTransform");
    ClassRegistry::add<Canvas>("Canvas");
    ClassRegistry::add<Image>("Image");
    ClassRegistry::add<Text>("Text");
    ClassRegistry::add<Button>("Button");
    ClassRegistry::add<Slider>("Slider");
}

}  // namespace engine
