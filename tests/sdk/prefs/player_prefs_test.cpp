/*
 * Checks that preferences reach the engine's store under the exact keys the game uses. Values go
 * in through the preference classes and are read back both through them and straight from the
 * store, so a changed key cannot hide behind a matching getter and setter. Each test opens the
 * in-memory store first, because the default checks need the keys to be absent.
 */
#include <gtest/gtest.h>

#include "engine/storage/store.h"
#include "sdk/prefs/player_prefs_base.h"
#include "sdk/prefs/player_prefs_util.h"

namespace {

using mygame::sdk::IntPref;
using mygame::sdk::PlayerPrefsBase;
using mygame::sdk::PlayerPrefsUtil;

TEST(PlayerPrefsBase, PassesKeysAndValuesToTheStoreUnchanged) {
    engine::Store::instance().openInMemory();
    PlayerPrefsBase& prefs = PlayerPrefsBase::Instance();
    EXPECT_EQ(&prefs, &PlayerPrefsBase::Instance());

    EXPECT_FALSE(prefs.HasKey("mem_x"));
    EXPECT_EQ(prefs.getInt("mem_x", 7), 7);
    prefs.setInt("mem_x", 3);
    prefs.setFloat("cf_f", 2.5f);
    prefs.setString("cf_s", "{\"a\":1}");
    EXPECT_TRUE(prefs.HasKey("mem_x"));
    // Keys are case-sensitive.
    EXPECT_FALSE(prefs.HasKey("MEM_X"));
    EXPECT_EQ(engine::Store::instance().getInt("mem_x", 0), 3);
    EXPECT_EQ(prefs.getFloat("cf_f", 0), 2.5f);
    EXPECT_EQ(prefs.getString("cf_s", ""), "{\"a\":1}");
    EXPECT_EQ(prefs.getString("absent", "dflt"), "dflt");
}

TEST(PlayerPrefsUtil, EveryPropertyHasItsKeyAndDefault) {
    engine::Store::instance().openInMemory();
    // Holds a reference, so the table works on the shared property objects themselves.
    struct Case {
        const IntPref& pref;
        const char* key;
        int valdef;
    } cases[] = {
        {PlayerPrefsUtil::levelShowRating1, "levelShowRating1", 15},
        {PlayerPrefsUtil::levelShowRating2, "levelShowRating2", 25},
        {PlayerPrefsUtil::isShowRate, "is_show_rate", 1},
        {PlayerPrefsUtil::MusicSetting, "MusicSetting", 0},
        {PlayerPrefsUtil::BgMusicSetting, "key_config_bgmusic", 0},
        {PlayerPrefsUtil::CountSpin5, "count_spin_5", 0},
        {PlayerPrefsUtil::CountJackPot, "count_jackpot", 0},
        {PlayerPrefsUtil::CountTutBuilding, "count_tutbuilding", 1},
        {PlayerPrefsUtil::FirstTutChooseDecent, "first_choose_decent", 0},
    };
    for (const Case& c : cases) {
        // The default must be read before `set`, which stores a value. The 40 differs from each
        // default in the table, and the -1 below would show that the value went to another key.
        EXPECT_EQ(c.pref.get(), c.valdef) << c.key;
        c.pref.set(40);
        EXPECT_EQ(engine::Store::instance().getInt(c.key, -1), 40) << c.key;
        EXPECT_EQ(c.pref.get(), 40) << c.key;
    }
}

}  // namespace
