/*
 * Checks how damage lowers a HealthController's value, stops at 0 and reaches the death listeners.
 * The first two tests run no frame at all, so the change and the notification must happen within
 * the call itself. The last test ties listeners to owners and destroys one owner before the fatal
 * hit.
 */
#include "game/character/health_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace {

TEST(HealthController, EveryHitThatLeavesNothingFiresTheDeathNotification) {
    engine::World world;
    auto* health = world.createObject("Crate")->addComponent<HealthController>();
    health->maxValue = health->currentsValue = 10;
    int deaths = 0;
    health->deadEvent.addListener([&] { ++deaths; });

    health->TakeDamage(4);
    EXPECT_FLOAT_EQ(health->currentsValue, 6);
    EXPECT_EQ(deaths, 0);
    health->TakeHit(6, nullptr);  // exactly to 0, through the hit entry point
    EXPECT_FLOAT_EQ(health->currentsValue, 0);
    EXPECT_EQ(deaths, 1);
    health->TakeDamage(3);  // at 0 again: never below, and told again
    EXPECT_FLOAT_EQ(health->currentsValue, 0);
    EXPECT_EQ(deaths, 2);
    // What counts is that nothing is left after the hit, not that the hit took something: 0 - 0 is
    // still 0, so the third notification comes.
    health->TakeDamage(0);
    EXPECT_EQ(deaths, 3);
}

TEST(HealthController, OverkillStopsAtZeroAndANegativeHitHeals) {
    engine::World world;
    auto* health = world.createObject("Crate")->addComponent<HealthController>();
    health->currentsValue = 2.5f;
    health->TakeDamage(100);
    EXPECT_FLOAT_EQ(health->currentsValue, 0);
    health->TakeDamage(-1);  // a negative damage heals and is not a death
    EXPECT_FLOAT_EQ(health->currentsValue, 1);
}

TEST(HealthController, ListenersOfDestroyedOwnersAreSkipped) {
    engine::World world;
    auto* player = world.createObject("Player")->addComponent<HealthController>();
    player->currentsValue = 1;
    std::vector<std::string> heard;
    for (const char* name : {"Soldier", "Bomber", "Boss"}) {
        engine::GameObject* enemy = world.createObject(name);
        player->AddDeadListener(enemy->transform(), [&heard, name] { heard.push_back(name); });
    }
    // The middle owner goes, so the result also shows that the listeners on both sides of it still
    // run, in the order they were added.
    world.destroy(world.findObject("Bomber"));
    world.frame(1.f / 60);
    player->TakeDamage(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Soldier", "Boss"}));
}

}  // namespace
