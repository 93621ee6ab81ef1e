#pragma once
// Straight movement by speed along the object's own axes (bullets, simple movers).
#include "engine/core/reflect.h"

namespace engine {
class Collider;
}

class MoveController : public engine::Component {
public:
    using Super = engine::Component;
    float speed = 10;

    static void reflect(engine::Fields<MoveController>& f) { f("speed", &MoveController::speed); }

    // Moves by `_direction` (in the object's own axes) times speed times this frame's time.
    virtual void Move(engine::Vec3 _direction);
};

// A mover that can also react to what it runs into.
class BehavierController : public MoveController {
public:
    using Super = MoveController;
    void Move(engine::Vec3 _direction) override;
    virtual void OnCollsion(engine::Collider* /*_hit*/) {}
};
