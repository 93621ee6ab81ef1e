#pragma once
// Pointer events for UI components. A component that implements one of these interfaces, on the
// object under the pointer or on one of its parents (the nearest wins), receives that event:
//
//     class Joystick : public engine::Component, public engine::PointerDownHandler,
//                      public engine::DragHandler, public engine::PointerUpHandler { ... };
//
// Down goes to the topmost raycast target's handler; drag and up go to the handlers found at
// the press, with the same pointer id, wherever the pointer has gone; click goes to the pressed
// handler when the release is over it too.
#include "engine/math/vec.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;       // screen pixels, origin at the bottom left
    Vec2 pressPosition;  // where this pointer went down
    Vec2 delta;          // movement since the last event of this pointer
    GameObject* pointerPress = nullptr;  // the object that took the press, if any
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& e) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& e) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(const PointerEventData& e) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& e) = 0;
};

}  // namespace engine
