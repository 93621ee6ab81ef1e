// The coin effect of a money drop, the scrolling texture, the mesh shown in the interface and
// the rating panel.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/canvas_renderer.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/scene/render_system.h"
#include "engine/storage/store.h"
#include "engine/ui/ui_system.h"
#include "game/flow/create_controller.h"
#include "game/flow/flow_types.h"
#include "game/player/player_controller.h"
#include "game/save/data_config_firebase.h"
#include "game/save/data_upgrade_item_menu.h"
#include "game/save/utils.h"
#include "game/ui/game_ui_types.h"
#include "game/ui/rating_panel.h"
#include "game/ui/scroller_texture.h"
#include "game/ui/ui_mesh_renderer.h"
#include "sdk/services/analytic_common_param.h"
#include "tests/sdk/support/sdk_fixture.h"
#include "tests/support/frame_step.h"

namespace {

using namespace engine;

class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        Store::instance().openInMemory();
        // Types have to be registered before a template is compiled, because the JSON names its
        // components by type string.
        registerPhysicsTypes();
        registerRenderTypes();
        registerUiTypes();
        game::registerFlowTypes();
        game::registerGameUiTypes();
        mygame::plugin::Android::GameUtil::install(&device);
    }
    // The installed pointer refers to a member of this fixture, so it is cleared before the device
    // is destroyed.
    void TearDown() override { mygame::plugin::Android::GameUtil::install(nullptr); }

    std::shared_ptr<Template> compile(const Json& j) { return Template::compile(j, "test", world.resources(), world.layers()); }
    // Advances whole frames of kStep. Sixty of them make one second, so 0.2 s is 12 frames.
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kStep);
    }

    World world;
    sdktest::TestDevice device;
};

// A drop of three coins that scatter for 0.2 s and fly at 10 units a second.
Json moneyDrop() {
    Json coins = Json::array();
    // The coins begin inactive; it is the drop that switches them on when it is created. Their
    // number matters to the sums below, as each coin pays by itself.
    for (int i = 0; i < 3; ++i) coins.push_back({{"name", "Coin" + std::to_string(i)}, {"active", false}});
    return {{"name", "Money"},
            {"components",
             {{{"type", "SphereCollider"}, {"isTrigger", true}},
              {{"type", "MoneyController"}},
              {{"type", "FXD_Money"}, {"speedOut", 0.2}, {"speedIn", 10}, {"distanceMin", -1}, {"distanceMax", 1}}}},
            {"children", coins}};
}

// Adds what a drop needs to pay out: the template in the resources, a tagged player for the coins
// to fly to, and the factory that creates drops.
class MoneyDrops : public Effects {
protected:
    void SetUp() override {
        Effects::SetUp();
        // The template must be stored under this path before the factory's reference loads it a
        // few lines down.
        world.resources().put<Template>("Items/Money", compile(moneyDrop()));
        GameObject* p = world.createObject("Player");
        p->tag = "Player";
        p->transform().setPosition({0, 0, -4});
        player = p->addComponent<PlayerController>();
        GameObject* factory = world.createObject("Factory");
        create = factory->addComponent<CreateController>();
        create->money = ResourceRef<Template>("Items/Money", world.resources().load<Template>("Items/Money"));
        // One frame lets the new components start before a test changes their fields.
        frames(1);
    }
    PlayerController* player = nullptr;
    CreateController* create = nullptr;
};

TEST_F(MoneyDrops, EveryCoinIsCreditedOnArrivalAtFivePlusUpgradePlusTheWholeRemoteBonus) {
    struct Case {
        int upgrade;
        float remoteBonus;
        int perCoin;
    };
    // Per coin the sum is 5 + upgrade + the bonus cut to a whole number. In the last case 5 + 2 +
    // 1.7 pays 8, so the three coins bring 24.
    for (const Case& c : {Case{0, 0, 5}, Case{2, 0, 7}, Case{2, 1.7f, 8}}) {
        // A new store for each case clears the total and the upgrade. The upgrade setter adds, so
        // without this the third case would run with 4 instead of 2.
        Store::instance().openInMemory();
        DataUpgradeItemMenu::SetValueUpgradeMoney(c.upgrade);
        Store::instance().setFloat("MONEY_DATA_CONFIG_FIREBASE_", c.remoteBonus);
        player->countEarnMoney = 0;
        MoneyController* drop = create->CreateMoney({3, 0, 2});
        ASSERT_NE(drop, nullptr);
        // 150 frames are 2.5 s. The drop lies about 6.7 units from the player, so the scatter of
        // 0.2 s and a flight of about 0.7 s fit in with room to spare.
        frames(150);
        EXPECT_EQ(Utils::GetTotalMoney(), 3 * c.perCoin) << "upgrade " << c.upgrade << ", bonus " << c.remoteBonus;
        EXPECT_EQ(player->countEarnMoney, 3 * c.perCoin);
        EXPECT_EQ(mygame::sdk::AnalyticCommonParam::totalEarnMoney(), 3 * c.perCoin);
        // Every coin home, the drop went back to its pool at the world origin.
        EXPECT_FALSE(drop->gameObject().activeSelf());
        EXPECT_EQ(drop->transform().position(), Vec3{});
    }
}

TEST_F(MoneyDrops, ADropHidesItsOwnLookAndIsReusedFromThePool) {
    MoneyController* first = create->CreateMoney({1, 0, 1});
    // The drop's own collider is off as soon as it is created, while its coins are already
    // showing.
    EXPECT_FALSE(first->collider->enabled());
    for (Transform* coin : first->transform().children()) EXPECT_TRUE(coin->gameObject().activeSelf());
    frames(150);
    // The second drop is asked for only after the first has paid and gone back, so the pool has an
    // object to hand out again. The equal pointers prove the reuse.
    MoneyController* second = create->CreateMoney({-1, 0, 1});
    EXPECT_EQ(first, second);
    frames(150);
    // Two drops of three coins at 5 each make 30, so a reused drop pays in full again.
    EXPECT_EQ(Utils::GetTotalMoney(), 2 * 3 * 5);
}

// A map places its drops where they lie, not through the pool at the origin: the coins still
// scatter round the drop, not round twice its position.
TEST_F(MoneyDrops, APlacedDropScattersItsCoinsRoundItself) {
    const Vec3 placed{6, 0, 10};
    GameObject* drop = world.instantiate(*world.resources().load<Template>("Items/Money"), placed, Quat::identity());
    // Eleven frames are about 0.18 s, one short of the end of the scatter. Any later and the
    // flight would pull the coins away from the drop.
    frames(11);  // the 0.2 s scatter, just before the flight
    ASSERT_EQ(drop->transform().children().size(), 3u);
    for (Transform* coin : drop->transform().children()) {
        // The template scatters by at most 1 on an axis, and 0.01 is left for rounding. Coins
        // placed round twice the position would be near x 12 and z 20 and fail at once.
        EXPECT_NEAR(coin->position().x, placed.x, 1.01f);
        EXPECT_NEAR(coin->position().z, placed.z, 1.01f);
    }
}

TEST_F(MoneyDrops, CoinsFlyToWherePlayerIsNowAndArriveAsTheFlightEnds) {
    player->transform().setPosition({0, 0, 0});
    create->CreateMoney({0, 0, 0});  // at the player: arrives in the first frame of its flight
    frames(12 + 3);                   // the 0.2 s scatter, then the flight
    EXPECT_EQ(Utils::GetTotalMoney(), 15);

    // 10 units away at 10 units a second: still flying after half a second of flight.
    create->CreateMoney({10, 0, 0});
    // After 0.2 s of scatter and 0.5 s of flight about 5 of the 10 units are covered, so the total
    // must still be the 15 of the first drop.
    frames(12 + 30);
    EXPECT_EQ(Utils::GetTotalMoney(), 15);
    // The player moves while the coins are in the air. They must still arrive within the next 40
    // frames, which brings the total to 30.
    player->transform().setPosition({0, 0, 5});
    frames(40);
    EXPECT_EQ(Utils::GetTotalMoney(), 30);
}

TEST_F(Effects, ScrollingTextureMovesATenthOfTheSpeedPerSecondAlongItsAxis) {
    for (bool alongX : {true, false}) {
        GameObject* o = world.createObject("Belt");
        auto* r = o->addComponent<MeshRenderer>();
        auto shared = std::make_shared<Material>();
        r->sharedMaterial = shared;
        auto* s = o->addComponent<ScrollerTexture>();
        s->speeScroll = 1;
        s->isDirX = alongX;
        frames(60);  // one second
        Vec2 offset = r->material().getTextureOffset("_MainTex");
        // Speed 1 for one second gives an offset of 0.1. The tolerance covers the rounding of
        // sixty small steps, while the other axis must stay at exactly 0.
        EXPECT_NEAR(alongX ? offset.x : offset.y, 0.1f, 1e-4f);
        EXPECT_EQ(alongX ? offset.y : offset.x, 0.f);
        EXPECT_EQ(shared->getTextureOffset("_MainTex"), Vec2{});  // its own copy scrolls, not the shared one
    }
}

TEST_F(Effects, MeshInTheInterfaceTurnsEachTriangleIntoADegenerateQuadAroundItsCentre) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    mesh->normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->computeBounds();
    // Two triangles become two quads of four vertices, hence 8. Positions are taken relative to
    // the centre of the bounds, here (1, 1, 0), and scaled by 10, so the corner (0, 0, 0) ends at
    // (-10, -10, 0).
    std::vector<UiMeshVertex> v = UIMeshRenderer::ConvertMesh(*mesh, 10);
    ASSERT_EQ(v.size(), 8u);
    // The source index of each vertex. The first corner of a triangle is given twice, which makes
    // a four-cornered shape with the area of the triangle: 0, 1, 2 becomes 0, 0, 1, 2.
    const int corners[] = {0, 0, 1, 2, 0, 0, 2, 3};
    for (size_t i = 0; i < v.size(); ++i) {
        Vec3 p = mesh->positions[static_cast<size_t>(corners[i])];
        EXPECT_EQ(v[i].position, (p - Vec3{1, 1, 0}) * 10) << i;
        EXPECT_EQ(v[i].uv0.x, mesh->uvs[static_cast<size_t>(corners[i])].x) << i;
        EXPECT_EQ(v[i].tangent, Vec4{});
    }

    GameObject* o = world.createObject("Icon");
    // Kept inactive while it is put together, so that the mesh is set and the material still
    // absent when the component is first enabled.
    o->setActive(false);
    auto* canvasRenderer = o->addComponent<CanvasRenderer>();
    auto* ui = o->addComponent<UIMeshRenderer>();
    ui->mesh = mesh;
    // The capture has to exist before the activation below, since that is when the message is
    // logged.
    log::Capture capture;
    o->setActive(true);
    EXPECT_TRUE(capture.contains("Material is null."));
    EXPECT_TRUE(canvasRenderer->vertices().empty());
    ui->material = std::make_shared<Material>();
    // The object is already active, so the mesh is built by calling this directly once the
    // material is there.
    ui->SetMesh();
    EXPECT_EQ(canvasRenderer->vertices().size(), 8u);
    o->setActive(false);
    // Disabling empties the canvas renderer, so a hidden icon leaves no vertices behind.
    EXPECT_TRUE(canvasRenderer->vertices().empty());
}

TEST_F(Effects, RatingStarsLightUpToTheTappedOneAndSubmittingAlwaysAsksForAReview) {
    Json stars = Json::array(), paths = Json::array();
    // The ids run from 1 to 5 while the panel's list counts from 0, so the star with id 3 is
    // stars[2]. The paths are relative to the panel's root.
    for (int i = 1; i <= 5; ++i) {
        stars.push_back({{"name", "Star" + std::to_string(i)},
                         {"components", {{{"type", "StarButton"}, {"id", i}}}},
                         {"children", {{{"name", "Lit"}}}}});
        paths.push_back("Stars/Star" + std::to_string(i));
    }
    Json panelJson = {{"name", "Rating"},
                      {"components", {{{"type", "RatingPanel"}, {"stars", paths}, {"btnCotroller", "Submit"}, {"btnBack", "Back"}}}},
                      {"children",
                       {{{"name", "Stars"}, {"children", stars}},
                        {{"name", "Submit"}, {"components", {{{"type", "ButtonController"}}}}},
                        {{"name", "Back"}, {"components", {{{"type", "ButtonController"}}}}}}}};
    GameObject* root = world.instantiate(*compile(panelJson));
    auto* panel = root->getComponent<RatingPanel>();
    // A star counts as lit when its first child is active, so that child has to stay first in the
    // JSON above.
    auto lit = [&](int i) { return panel->stars[static_cast<size_t>(i)]->transform().child(0)->gameObject().activeSelf(); };

    // Rating 0 puts out every star, which gives the tap a known state to change.
    panel->StarRate(0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(lit(i)) << i;
    // A tap on the third star reaches the panel above it.
    panel->stars[2]->getComponent<StarButton>()->onPointerClick({});
    EXPECT_EQ(panel->currentStar, 3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(lit(i), i < 3) << i;

    // The lowest rating is submitted on purpose: the review is asked for whatever the number of
    // stars, and the panel closes.
    panel->StarRate(1);
    world.findPath("Rating/Submit")->getComponent<ButtonController>()->CallFunc();
    EXPECT_EQ(device.reviews, 1);
    EXPECT_FALSE(root->activeSelf());

    root->setActive(true);
    // Opening sets the rating back to 5 although 1 was submitted last.
    EXPECT_EQ(panel->currentStar, 5);
    EXPECT_TRUE(lit(0));  // opening does not redraw the stars
    world.findPath("Rating/Back")->getComponent<ButtonController>()->CallFunc();
    EXPECT_FALSE(root->activeSelf());
    // The count is still the 1 from submitting, so leaving by the back button asks for nothing.
    EXPECT_EQ(device.reviews, 1);
}

}  // namespace
