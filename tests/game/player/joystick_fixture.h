/*
 * Builds the joystick's objects in the constructor and turns press, move and release into pointer
 * events on the world's input. The events are queued and take effect when the test runs a frame,
 * so a press and a release can share one frame. The struct holds a reference to the world and
 * plain pointers into it, so the world must outlive it.
 */
#pragma once
// A screen-filling joystick area on a canvas, with its base and knob, driven by real pointer
// events through the UI system.
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/player/joystick.h"

namespace playertest {

struct StickOnScreen {
    engine::World& world;
    Joystick* joystick = nullptr;
    engine::RectTransform* base = nullptr;
    engine::RectTransform* knob = nullptr;

    explicit StickOnScreen(engine::World& w) : world(w) {
        using namespace engine;
        GameObject* canvas = w.createObject("Canvas");
        canvas->addComponent<RectTransform>();
        canvas->addComponent<Canvas>();
        GameObject* area = w.createObject("Joystick", &canvas->transform());
        // The area stays off until the base and the knob are assigned below, so the joystick does
        // not start with empty references.
        area->setActive(false);
        area->addComponent<RectTransform>()->stretch();
        area->addComponent<Image>();
        GameObject* baseObj = w.createObject("Base", &area->transform());
        base = baseObj->addComponent<RectTransform>();
        base->anchoredPosition = {0, -600};
        base->sizeDelta = {200, 200};
        knob = w.createObject("Knob", &baseObj->transform())->addComponent<RectTransform>();
        joystick = area->addComponent<Joystick>();
        joystick->backGround = base;
        joystick->handle = knob;
        area->setActive(true);
    }
    // The id tells fingers apart; tests with a single finger leave it at 0.
    void press(engine::Vec2 p, int id = 0) { world.input().queuePointer({id, engine::PointerPhase::Down, p}); }
    void move(engine::Vec2 p, int id = 0) { world.input().queuePointer({id, engine::PointerPhase::Move, p}); }
    void release(engine::Vec2 p, int id = 0) { world.input().queuePointer({id, engine::PointerPhase::Up, p}); }
};

}  // namespace playertest
