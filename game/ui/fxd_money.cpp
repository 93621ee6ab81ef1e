#include "game/ui/fxd_money.h"

#include <algorithm>
#include <vector>

#include "engine/tween/tween.h"
#include "game/player/player_controller.h"
#include "game/save/data_config_firebase.h"
#include "game/save/data_upgrade_item_menu.h"
#include "game/save/utils.h"
#include "game/ui/hud_calls.h"
#include "sdk/services/analytic_common_param.h"

using namespace engine;

void FXD_Money::PlayFx() {
    // Copied first: the walk starts routines, and nothing may reorder the children under it.
    std::vector<Transform*> coins(transform().children().begin(), transform().children().end());
    for (Transform* coin : coins) {
        MoveOut(*coin);
        startCoroutine(MoveIn(coin));
    }
}

void FXD_Money::MoveOut(Transform& coin) {
    coin.gameObject().setActive(true);
    const int turn = world().random().range(0, 180);
    coin.setRotation(Quat::euler(0, static_cast<float>(turn), 0) * coin.rotation());
    // The coins are the drop's children: their local offsets scatter them round the drop wherever
    // it stands (adding the drop's own position would throw a map's placed drop to twice it).
    Random& random = world().random();
    tween::localMoveX(coin, random.range(distanceMin, distanceMax), speedOut).setEase(outEase);
    tween::localMoveZ(coin, random.range(distanceMin, distanceMax), speedOut).setEase(outEase);
}

Co FXD_Money::MoveIn(Ref<Transform> coin) {
    co_await wait(speedOut);
    // A drop made before the player (a map's own money) waits for it.
    if (!world().findFirst<PlayerController>())
        co_await waitUntil([this] { return world().findFirst<PlayerController>() != nullptr; });
    PlayerController* player = Player::Instance();
    if (!coin || !player) co_return;
    Ref<PlayerController> target = player;
    const Vec3 start = coin->position();
    const float d = Vec3::distance(transform().position(), target->transform().position());
    // At the player already: it arrives in the first frame.
    const float rate = d > 0 ? speedIn / d : 0;
    float t = 0;
    while (t < 1) {
        t = rate > 0 ? t + rate * world().time().deltaTime : 1;
        if (!coin || !target) co_return;
        const float c = std::clamp(moveCurve.evaluate(t), 0.f, 1.f);
        coin->setPosition(start + (target->transform().position() - start) * c);
        co_await nextFrame();
    }
    if (coin) Credit(*coin);
}

int FXD_Money::CoinValue() {
    return DataUpgradeItemMenu::GetValueUpgradeMoney() + static_cast<int>(DataConfigFirebase::GetTotalMoneyFirebase()) +
           baseCoinValue;
}

void FXD_Money::Credit(Transform& coin) {
    const int m = CoinValue();
    Utils::SetMoney(m);
    if (PlayerController* player = world().findFirst<PlayerController>()) {
        player->countEarnMoney += m;
        mygame::sdk::AnalyticCommonParam::setTotalEarnMoney(player->countEarnMoney);
    }
    hud::UpdateMoney();
    coin.gameObject().setActive(false);
    transform().setPosition(Vec3{});
    // The last coin home hands the drop back to its pool, which reuses only inactive drops.
    for (Transform* other : transform().children())
        if (other->gameObject().activeSelf()) return;
    gameObject().setActive(false);
}
