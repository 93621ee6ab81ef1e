// The shipped figures flinch when a blow hurts them and does not kill: the torso is knocked back
// for a moment over whatever they were doing, then they are as they were; a killing blow is the
// fall alone.
#include <gtest/gtest.h>

#include <string>

#include "apps/common/register_types.h"
#include "engine/anim/animator.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/storage/store.h"
#include "game/enemies/enemy_controller.h"
#include "game/player/map_controller.h"
#include "game/player/player_controller.h"
#include "game/save/utils.h"
#include "tests/support/shipped_content.h"

namespace {

using namespace engine;

constexpr float kStep = 1.f / 60;

struct FigureCase {
    const char* path;
    float minLean, maxLean;  // how far back the torso goes at the knock's peak, in degrees
};

class ShippedFlinch : public ::testing::TestWithParam<FigureCase> {
protected:
    static void SetUpTestSuite() { apps::registerAllTypes(); }
    void SetUp() override {
        Store::instance().openInMemory();
        Utils::SetValueHealth(3);
        // An enemy left on the map, far off, so the hero is still at it.
        GameObject* map = world.createObject("Map");
        map->setActive(false);
        GameObject* foe = world.createObject("Foe");
        foe->transform().setPosition({0, 0, 300});
        map->addComponent<MapController>()->listEnemies.emplace_back(foe->addComponent<EnemyController>());
        map->setActive(true);
        auto t = loadTemplate(GetParam().path);
        ASSERT_TRUE(t);
        figure = world.instantiate(*t);
        character = figure->getComponent<BaseCharacter>();
        animator = figure->getComponent<Animator>();
        hips = figure->transform().find("Body/Hips");
        ASSERT_TRUE(character && animator && hips);
        seconds(0.5f);
    }
    void TearDown() override { Store::instance().close(); }

    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kStep + 0.5f); ++i) world.frame(kStep);
    }
    // A blow of a fifth of an enemy's hit points, or one of the hero's three.
    void hurt() {
        auto* enemy = dynamic_cast<EnemyController*>(character);
        character->TakeDamage(enemy ? enemy->maxValue * 0.2f : 1.f);
    }
    void kill() {
        auto* enemy = dynamic_cast<EnemyController*>(character);
        character->TakeDamage(enemy ? enemy->maxValue * 2 : 10.f);
    }
    float lean() const { return mathf::deltaAngle(0, hips->localEulerAngles().x); }

    World world{testsupport::shippedContentDir()};
    GameObject* figure = nullptr;
    BaseCharacter* character = nullptr;
    Animator* animator = nullptr;
    Transform* hips = nullptr;
};

TEST_P(ShippedFlinch, AHurtFigureIsKnockedBackAndThenGoesOnAsItWas) {
    const std::string state(animator->currentState());
    const State was = character->state;
    const float standing = lean();
    const Quat headBefore = hips->find("Head")->localRotation();
    hurt();
    seconds(0.05f);
    EXPECT_EQ(animator->currentOverlay(), "Hit");
    EXPECT_LT(lean() - standing, -GetParam().minLean) << "knocked back";
    EXPECT_GT(lean() - standing, -GetParam().maxLean);
    EXPECT_NE(hips->find("Head")->localRotation(), headBefore);
    EXPECT_EQ(animator->currentState(), state) << "the flinch is laid over the state, which goes on";
    EXPECT_EQ(character->state, was);
    seconds(0.2f);
    EXPECT_EQ(animator->currentOverlay(), "");
    EXPECT_NEAR(lean(), standing, 1e-3f);
}

TEST_P(ShippedFlinch, BlowsInARowStartTheFlinchOverWithoutPilingUp) {
    hurt();
    seconds(0.05f);
    const float peak = lean();
    seconds(0.07f);
    hurt();
    seconds(0.05f);
    EXPECT_NEAR(lean(), peak, 0.05f);
    seconds(0.1f);
    EXPECT_EQ(animator->currentOverlay(), "Hit") << "0.27 s after the first blow, 0.15 s after the second";
    seconds(0.1f);
    EXPECT_EQ(animator->currentOverlay(), "");
}

TEST_P(ShippedFlinch, AKillingBlowIsTheFallAndItWinsOverAFlinchUnderWay) {
    kill();
    EXPECT_EQ(animator->currentOverlay(), "") << "no flinch on the blow that kills";
    EXPECT_EQ(character->state, State::Die);
    EXPECT_EQ(animator->currentState(), "Die");
}

TEST_P(ShippedFlinch, AFlinchUnderWayFadesOutWithTheFallsBlend) {
    hurt();
    seconds(0.03f);
    kill();
    seconds(0.05f);
    EXPECT_EQ(animator->currentOverlay(), "Hit") << "fading, not cut off";
    seconds(0.07f);
    EXPECT_EQ(animator->currentOverlay(), "");
    EXPECT_EQ(animator->currentState(), "Die");
}

// Bosses carry more weight: their flinch is a lighter knock.
INSTANTIATE_TEST_SUITE_P(HeroEnemyAndBoss, ShippedFlinch,
                         ::testing::Values(FigureCase{"Player/Player", 10, 25}, FigureCase{"Enemy/Shooter", 10, 25},
                                           FigureCase{"Enemy/Knife", 10, 25}, FigureCase{"Boss/BossGolem", 3, 9}),
                         [](const auto& info) {
                             std::string name = info.param.path;
                             return name.substr(name.find('/') + 1);
                         });

}  // namespace
