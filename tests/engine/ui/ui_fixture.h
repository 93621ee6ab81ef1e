/*
 * Builders for UI objects that tests would otherwise load from templates. A test makes a canvas
 * first and passes it, or a rect below it, as the parent of further rects and images.
 */
#pragma once
// A world with a screen size and helpers that build UI objects in code.
#include <string>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace uitest {

using namespace engine;

inline GameObject* makeCanvas(World& w, const std::string& name, int sortingOrder = 0) {
    GameObject* o = w.createObject(name);
    o->addComponent<RectTransform>();
    o->addComponent<Canvas>()->sortingOrder = sortingOrder;
    return o;
}

inline RectTransform* makeRect(World& w, const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                               Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) {
    // The parent is dereferenced at once, so it must not be null; top-level objects come from
    // makeCanvas.
    GameObject* o = w.createObject(name, &parent->transform());
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = anchoredPosition;
    rt->sizeDelta = sizeDelta;
    return rt;
}

// A centred 200 x 100 image.
inline Image* makeImage(World& w, const std::string& name, GameObject* parent, Vec2 position = {}, Vec2 size = {200, 100}) {
    // With anchors and pivot at one half, position runs from the parent's centre to the image's
    // centre.
    RectTransform* rt = makeRect(w, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return rt->gameObject().addComponent<Image>();
}

}  // namespace uitest
