// The shipped enemies and bosses: a hit shows on the health bar floating over each of them.
#include <gtest/gtest.h>

#include <string>

#include "apps/common/register_types.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "game/enemies/enemy_controller.h"
#include "tests/support/shipped_content.h"

namespace {

using namespace engine;

class ShippedEnemyBars : public ::testing::TestWithParam<const char*> {
protected:
    // Types are registered once for the whole suite, before any template is instantiated from its
    // component names.
    static void SetUpTestSuite() { apps::registerAllTypes(); }
    void SetUp() override { Store::instance().openInMemory(); }
    void TearDown() override { Store::instance().close(); }
    World world{testsupport::shippedContentDir()};
};

// Runs once per template path listed below. With a bar 1 wide centred at 0, the hit must leave it
// 0.6 wide with its centre at -0.2, so that the left edge stays at -0.5.
TEST_P(ShippedEnemyBars, AHitForFourTenthsOfTheHitPointsShortensTheBarFromTheLeft) {
    auto t = loadTemplate(GetParam());
    ASSERT_TRUE(t);
    GameObject* o = world.instantiate(*t);
    auto* enemy = o->getComponent<EnemyController>();
    ASSERT_TRUE(enemy);
    Transform* bar = o->transform().find("HealthPivot/Bar");
    ASSERT_TRUE(bar);
    // The bar is measured after one frame, so the full width and left edge come from a running
    // enemy and not from raw template values.
    world.frame(1.f / 60);
    const float fullWidth = bar->localScale().x;
    const float leftEdge = bar->position().x - fullWidth / 2;

    // The hit is a share of this enemy's own maximum, so the same 0.6 holds for a weak enemy and a
    // boss alike, and none of them dies from it.
    enemy->TakeDamage(enemy->maxValue * 0.4f);
    world.frame(1.f / 60);
    EXPECT_FALSE(enemy->isDead);
    EXPECT_NEAR(bar->localScale().x, fullWidth * 0.6f, 1e-4f);
    EXPECT_NEAR(bar->position().x - bar->localScale().x / 2, leftEdge, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(EnemiesAndBosses, ShippedEnemyBars,
                         ::testing::Values("Enemy/Knife", "Enemy/Tanker", "Enemy/Shooter", "Enemy/Charge", "Enemy/Nova",
                                           "Boss/BossGolem", "Boss/BossKnife", "Boss/BossWolverine", "Boss/BossSpear"));

}  // namespace
