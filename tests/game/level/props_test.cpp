/*
 * Runs doors, suitcases, draggable showcase objects and gas canisters in a small simulated level
 * and checks what the player, a bullet or a pointer does to them. The tests build an object
 * inactive, add colliders and components, set the fields, and then switch it on, because the
 * components pick up their parts and settings from that point. Touches and timers advance when the
 * world is stepped. Tests that loop over variants clear away the objects of one round before the
 * next, so that leftovers can't affect it.
 */
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/camera.h"
#include "game/flow/create_controller.h"
#include "game/flow/flow_types.h"
#include "game/flow/vali_controller.h"
#include "game/level/gas_controller.h"
#include "game/level/lock_door.h"
#include "game/level/rotate_with_drag.h"
#include "tests/game/level/level_world.h"

using namespace engine;
using leveltest::LevelWorld;

namespace {

// The turn about the vertical axis, in -180..180.
float angleGapY(GameObject* o) {
    float y = o->transform().eulerAngles().y;
    // A reading of 330 becomes -30, so turns to either side can be compared by sign; exactly 180
    // stays 180.
    return y > 180 ? y - 360 : y;
}

}  // namespace

TEST_F(LevelWorld, UnlockRemovesTheBlockingBoxOrOnlyMarksADoorThatHasNone) {
    for (bool withBox : {true, false}) {
        GameObject* o = inactive("LockDoor", {0, 1, 0});
        BoxCollider* blocking = withBox ? box(o, {4, 3, 0.5f}, false) : nullptr;
        auto* door = o->addComponent<LockDoor>();
        o->setActive(true);
        // The door has found its own collider by now, or holds null when the object has none, and
        // Unlock must cope with both.
        EXPECT_EQ(door->boxCollider.get(), blocking);

        door->Unlock();
        // isLock reads true once Unlock has run, with or without a box, so take it as the mark of
        // an unlocked door.
        EXPECT_TRUE(door->isLock);
        if (blocking) {
            EXPECT_FALSE(blocking->enabled());
        }
        // The open door lets the player's rays through where the box stood.
        EXPECT_FALSE(physics.raycast({0, 1, -5}, {0, 0, 1}, 10, ~0u));
        // Both rounds use the same spot, so the first door has to be gone before the second is
        // built.
        world.destroy(o);
        step();
    }
}

// A single call doesn't finish the turn: with a smooth of 0.5 the first goes from 0 to about 45
// degrees, the next to 67.5, then 78.75. After 31 calls the rest is far below the 0.01 allowed, so
// whoever opens a door must keep calling.
TEST_F(LevelWorld, UnlockDoorKeyTurnsAShareOfTheWayEachStep) {
    GameObject* o = inactive("LockDoor", {});
    auto* door = o->addComponent<LockDoor>();
    door->angleDoor = 90;
    door->smooth = 0.5f;
    o->setActive(true);
    door->UnlockDoorKey();
    float first = o->transform().eulerAngles().y;
    EXPECT_GT(first, 40.f);
    EXPECT_LT(first, 50.f);
    for (int i = 0; i < 30; ++i) door->UnlockDoorKey();
    EXPECT_NEAR(o->transform().eulerAngles().y, 90, 0.01f);
}

TEST_F(LevelWorld, ClosedSuitcaseOpensAtTheFirstTouchOnly) {
    GameObject* o = inactive("Vali", {0, 0.5f, 0});
    BoxCollider* own = box(o, {1, 1, 1}, true);
    GameObject* lid = world.createObject("Lid", &o->transform());
    GameObject* inside = world.createObject("Content", &o->transform());
    auto* vali = o->addComponent<ValiController>();
    vali->pivotFadeOn = &lid->transform();
    vali->content = inside;
    o->setActive(true);
    step();
    // The content is still active before the touch, which gives the check after it something to
    // prove.
    EXPECT_TRUE(inside->activeSelf());

    CharacterController* body = player({3, 0, 0});
    body->move({-3, 0, 0});
    step();
    EXPECT_FALSE(own->enabled()) << "one touch is all it takes";
    EXPECT_FALSE(inside->activeSelf());
    seconds(0.5f);
    // The case swells to one and a half times its size before it shrinks away to zero, as checked
    // further down.
    EXPECT_NEAR(o->transform().localScale().x, 1.5f, 0.05f);

    // Walking out and in again while it plays out restarts nothing.
    body->move({3, 0, 0});
    step(2);
    body->move({-3, 0, 0});
    seconds(0.5f + 0.25f + 0.2f);
    EXPECT_NEAR(o->transform().localScale().x, 0, 0.01f);
    Vec3 lidEuler = lid->transform().eulerAngles();
    Quat open = Quat::euler(ValiController::lidOpenEuler());
    // Rotations are compared by their dot product because one orientation can have several Euler
    // readings. The absolute value is needed since q and -q are the same rotation; 0.9999 allows a
    // difference of about 1.6 degrees.
    EXPECT_GT(std::abs(Quat::dot(lid->transform().rotation(), open)), 0.9999f) << lidEuler.x << "," << lidEuler.y;
}

// A showcase box on layer 8 in front of a camera; drags go along the screen's x.
TEST_F(LevelWorld, DragTurnsTheObjectOnlyWhenItStartsOnTheTargetLayerUnlessTouchAnywhere) {
    GameObject* cam = inactive("Camera", {0, 0, -10}, "MainCamera");
    cam->addComponent<Camera>();
    cam->setActive(true);

    struct Case {
        Vec2 from;
        bool touchAnywhere;
        bool turns;
    };
    // A ray through the centre strikes the box, while one through the corner passes it by, so the
    // corner press turns the object only with touchAnywhere set.
    const Vec2 centre{540, 960}, corner{20, 20};
    for (Case c : {Case{centre, false, true}, Case{corner, false, false}, Case{corner, true, true}}) {
        GameObject* o = inactive("Showcase", {}, "Untagged");
        o->setLayer(8);
        box(o, {2, 2, 2}, false);
        auto* drag = o->addComponent<RotateWithDrag>();
        drag->targetLayer.bits = 1u << 8;
        drag->xRotation = true;
        drag->touchAnywhere = c.touchAnywhere;
        o->setActive(true);

        Input& input = world.input();
        // Press, move and release each get a step of their own, so the 10 pixels arrive as one
        // move during a drag already begun. The release is at the same point and adds no further
        // turn.
        input.queuePointer({0, PointerPhase::Down, c.from});
        step();
        input.queuePointer({0, PointerPhase::Move, c.from + Vec2{10, 0}});
        step();
        input.queuePointer({0, PointerPhase::Up, c.from + Vec2{10, 0}});
        step();

        float turned = angleGapY(o);
        // 10 pixels to the right at a rate of 3 turn it by -30 degrees.
        EXPECT_NEAR(turned, c.turns ? -30.f : 0.f, 0.01f) << c.from.x;
        // The release must leave no drag running, including when the press never started one.
        EXPECT_FALSE(drag->m_rotating);
        world.destroy(o);
        step();
    }
}

TEST_F(LevelWorld, GasCanisterBurstsWhenShotAndIsGoneASecondLater) {
    GameObject* gas = inactive("Gas", {0, 0.6f, 0});
    BoxCollider* own = box(gas, {0.8f, 1.2f, 0.8f}, true);
    GameObject* blast = world.createObject("Explosion", &gas->transform());
    auto* fx = blast->addComponent<ParticleSystem>();
    // With playOnAwake left on, the effect could already be running before the shot, and the
    // checks on isPlaying would prove nothing.
    fx->playOnAwake = false;
    auto* canister = gas->addComponent<GasController>();
    canister->explosion = fx;
    gas->setActive(true);
    EXPECT_EQ(canister->col.get(), own);
    // m_Size is filled from the collider at activation, hence the box's height of 1.2.
    EXPECT_NEAR(canister->m_Size.y, 1.2f, 1e-4f);

    // The player walking into it does nothing; a bullet does.
    CharacterController* body = player({3, 0, 0});
    body->move({-3, 0, 0});
    step(2);
    EXPECT_TRUE(own->enabled());
    EXPECT_FALSE(fx->isPlaying());

    GameObject* bullet = inactive("Bullet", {0, 0.6f, -3}, "Bullet");
    box(bullet, {0.2f, 0.2f, 0.2f}, true);
    bullet->setActive(true);
    // The bullet becomes active three units away and is then moved onto the canister, so the hit
    // comes from entering it.
    bullet->transform().setPosition({0, 0.6f, 0});
    step();
    EXPECT_FALSE(own->enabled());
    EXPECT_TRUE(fx->isPlaying());
    // A Ref reads as null once its object is destroyed, where a plain pointer would dangle. The
    // two waits place the removal between 0.9 and 1.1 seconds after the burst was seen.
    Ref<GameObject> alive = gas;
    seconds(0.9f);
    EXPECT_TRUE(alive.get());
    seconds(0.2f);
    EXPECT_FALSE(alive.get());
}

TEST_F(LevelWorld, ASuitcasePaysOneMoneyDropWhereItStandsWhetherTouchedOrDroppedOpen) {
    // The types must be registered before the template is compiled, since it names MoneyController
    // by its type string.
    game::registerFlowTypes();
    auto drop = Template::compile(Json::parse(R"({"name": "Money", "components": [{"type": "MoneyController"}],
                                                  "children": [{"name": "Coin", "active": false}]})"),
                                  "test", world.resources(), world.layers());
    world.resources().put<Template>("Items/Money", drop);
    GameObject* factory = world.createObject("Factory");
    factory->addComponent<CreateController>()->money =
        ResourceRef<Template>("Items/Money", world.resources().load<Template>("Items/Money"));
    for (bool droppedOpen : {false, true}) {
        const Vec3 at{droppedOpen ? 4.f : -4.f, 0, 6};
        GameObject* o = inactive("Vali", at);
        box(o, {1, 1, 1}, true);
        auto* vali = o->addComponent<ValiController>();
        vali->openVali = droppedOpen;
        o->setActive(true);
        if (!droppedOpen) {
            // No drop may exist before the player arrives, so the payment comes from the touch;
            // the suitcase dropped open pays without a player.
            EXPECT_TRUE(world.findAll<MoneyController>().empty());
            player(at);
        }
        step(2);
        std::vector<MoneyController*> drops = world.findAll<MoneyController>();
        ASSERT_EQ(drops.size(), 1u) << (droppedOpen ? "dropped open" : "touched");
        EXPECT_EQ(drops[0]->transform().position(), at);
        step(2);
        EXPECT_EQ(world.findAll<MoneyController>().size(), 1u) << "paid once";
        world.destroy(o);
        // Earlier drops are switched off so that findAll passes over them; otherwise the second
        // round would count two.
        for (MoneyController* d : drops) d->gameObject().setActive(false);
        // Only the touched round makes a player, so the lookup may find nothing.
        if (GameObject* body = world.findObject("Player")) world.destroy(body);
        step();
    }
}
