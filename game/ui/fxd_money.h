#pragma once
// The coin effect of a money drop, the only way picked-up money enters the balance: the drop's
// direct children (the coins) scatter around it, then each flies along `moveCurve` to the player
// and is credited on arrival, 5 + the money upgrade + the remote bonus per coin.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/math/curve.h"
#include "engine/tween/ease.h"
#include "game/flow/money_controller.h"

class FXD_Money : public engine::Component, public MoneyFx {
public:
    static constexpr int baseCoinValue = 5;

    float speedOut = 0.4f;  // seconds of the scatter, and the wait before the flight
    float speedIn = 12;     // units per second that set how long the flight takes
    float distanceMin = -1.5f;
    float distanceMax = 1.5f;
    engine::Ease outEase = engine::Ease::OutQuad;
    engine::Curve moveCurve = engine::Curve::linear(0, 0, 1, 1);

    static void reflect(engine::Fields<FXD_Money>& f) {
        f("speedOut", &FXD_Money::speedOut)("speedIn", &FXD_Money::speedIn)("distanceMin", &FXD_Money::distanceMin)(
            "distanceMax", &FXD_Money::distanceMax)("outEase", &FXD_Money::outEase)("moveCurve", &FXD_Money::moveCurve);
    }

    // Scatters every coin and starts its flight.
    void PlayFx() override;
    void MoveOut(engine::Transform& coin);
    engine::Co MoveIn(engine::Ref<engine::Transform> coin);

    // What one coin is worth now.
    static int CoinValue();

private:
    void Credit(engine::Transform& coin);
};
