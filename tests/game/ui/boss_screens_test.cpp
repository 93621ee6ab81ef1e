// The boss contract and reward screens over a list of three contracts, on the fixed frame step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/content_error.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/character/base_character.h"
#include "game/flow/game_manager.h"
#include "game/flow/stage_controller.h"
#include "game/save/utils.h"
#include "game/ui/boss_contract.h"
#include "game/ui/boss_reward.h"
#include "game/ui/game_ui_types.h"
#include "tests/support/frame_step.h"

namespace {

// A template node with nothing but a Text, for the labels the screens fill in.
engine::Json text(const char* name) { return {{"name", name}, {"components", {{{"type", "Text"}}}}}; }

// Writes the contract list into a content directory and returns its path for a World to load from.
// The process number in the name keeps test processes running side by side apart, but calls within
// one process share the file and overwrite it. The temporary stream closes at the end of its
// statement, so the file is complete before a world reads it.
std::string writeContent(const std::string& list) {
    std::string dir = ::testing::TempDir() + "boss_screens_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir + "/UI");
    std::ofstream(dir + "/UI/ListBossData.json") << list;
    return dir;
}

// The third record leaves out bossReward on purpose, to exercise the default of 200.
const char* threeRecords = R"({"listBossData": [
    {"bossName": "Knife", "bossRank": "C", "bossAvatar": "knife", "bossReward": 300},
    {"bossName": "Gunner", "bossRank": "B", "bossAvatar": "gunner", "bossReward": 400},
    {"bossName": "Flame", "bossRank": "A", "bossAvatar": "flame"}]})";

// The player as far as the reward screen cares: a character tagged "Player".
struct Gunman : BaseCharacter {
    void CharacterIdle() override {}
    void CharacterMove() override {}
    void CharacterAttack() override {}
    void CharacterDestroy() override {}
};

class BossScreens : public ::testing::Test {
protected:
    // The component types are registered before screen() compiles templates that refer to them by
    // name. The level begins in the Start stage, so a later GameCompleted can only come from the
    // test's own actions.
    void SetUp() override {
        engine::Store::instance().openInMemory();
        engine::registerUiTypes();
        game::registerGameUiTypes();
        engine::ClassRegistry::add<GameManager>("GameManager");
        engine::GameObject* g = world.createObject("GameManager");
        gm = g->addComponent<GameManager>();
        gm->gameStage = GameStage::Start;
        hud = world.createObject("Hud");
        hud->addComponent<engine::RectTransform>();
        hud->addComponent<engine::Canvas>();
        engine::GameObject* icon = world.createObject("MoneyIcon", &hud->transform());
        auto* rt = icon->addComponent<engine::RectTransform>();
        // Placed away from the coins' start, so that their flight towards the icon shows as a
        // change of position.
        rt->anchoredPosition = {-400, 800};
    }

    // One of the two screens, hidden, under the HUD; the contract fields are named alike.
    engine::GameObject* screen(const char* type, bool reward) {
        // Builds the panel's description so that each reference field holds the name of the child
        // it points to. The panel starts inactive: a test writes the stage first and then
        // activates it, which is when the screen fills in its texts.
        engine::Json c = {{"type", type}, {"listBossData", "UI/ListBossData"}};
        engine::Json kids = engine::Json::array();
        // The reward screen shows two contracts, the beaten one in the plain fields and the next
        // one in those ending in New.
        for (std::string suffix : reward ? std::vector<std::string>{"", "New"} : std::vector<std::string>{""}) {
            for (const char* f : {"contractNumber", "bossName", "bossRank", "bossReward"}) {
                std::string name = f + suffix;
                c[name] = name;
                kids.push_back(text(name.c_str()));
            }
            c["bossAvatar" + suffix] = "bossAvatar" + suffix;
            kids.push_back({{"name", "bossAvatar" + suffix}, {"components", {{{"type", "Image"}}}}});
        }
        if (reward) {
            c["okButton"] = "Ok";
            c["moneysss"] = "Coins";
            kids.push_back({{"name", "Ok"}, {"components", {{{"type", "Button"}}}}, {"children", {text("Label")}}});
            engine::Json coins = {{"name", "Coins"}, {"components", {{{"type", "RectTransform"}}}}};
            // The coins start inactive, so finding one active later shows that the screen turned
            // it on.
            for (int i = 0; i < 5; ++i)
                coins["children"].push_back({{"name", "Coin" + std::to_string(i)},
                                             {"active", false},
                                             {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}});
            kids.push_back(coins);
        } else {
            c["btnClose"] = "Close";
            kids.push_back({{"name", "Close"}, {"components", {{{"type", "Button"}}}}});
        }
        engine::Json root = {{"name", "Panel"}, {"active", false}, {"components", {c}}, {"children", kids}};
        auto t = engine::Template::compile(root, "test", world.resources(), world.layers());
        engine::GameObject* panel = world.instantiate(*t, &hud->transform());
        // The money icon belongs to the HUD and not to the panel, so it cannot be named in the
        // template and is set by hand before activation.
        if (reward) panel->getComponent<BossReward>()->moneyIcon = world.findPath("Hud/MoneyIcon")->getComponent<engine::RectTransform>();
        return panel;
    }
    std::string shown(const char* name) { return world.findPath(std::string("Hud/Panel/") + name)->getComponent<engine::Text>()->text(); }
    // Advances by the nearest whole number of frames. Adding 0.5 before the cast keeps a quotient
    // such as 41.999 from losing a frame.
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) world.frame(kStep);
    }
    void press() { world.findPath("Hud/Panel/Ok")->getComponent<engine::Button>()->click(); }

    // The list is written while this member is being initialised, so the file exists before the
    // world is built on that directory.
    engine::World world{writeContent(threeRecords)};
    engine::GameObject* hud = nullptr;
    GameManager* gm = nullptr;
};

// With three records, the shown stages fit the index (stage - 1) % 3: stage 3 gives Flame, 4 wraps
// round to Knife and 5 gives Gunner. The number in the title keeps counting while the records
// repeat.
TEST_F(BossScreens, StagesPickTheirRecordsAndTheListRepeats) {
    StageController::Write({4, 5});
    engine::GameObject* contract = screen("BossContract", false);
    contract->setActive(true);
    EXPECT_EQ(shown("contractNumber"), "CONTRACT 4");
    EXPECT_EQ(shown("bossName"), "Knife");
    EXPECT_EQ(shown("bossRank"), "Rank: <color=red>C</color>");
    EXPECT_EQ(shown("bossReward"), "<color=#734E4E>Reward: </color>300");
    EXPECT_EQ(world.findPath("Hud/Panel/bossAvatar")->getComponent<engine::Image>()->overrideSprite.name, "knife");
    world.findPath("Hud/Panel/Close")->getComponent<engine::Button>()->click();
    // The close button does not hide the panel at once: it is still there after 0.7 s and gone by
    // 0.8 s.
    run(0.7f);
    EXPECT_TRUE(contract->activeSelf());
    run(0.1f);
    EXPECT_FALSE(contract->activeSelf());
    // Every panel has the same name, so the old one must be gone before the next is looked up by
    // path.
    world.destroy(contract);
    world.frame(kStep);

    screen("BossReward", true)->setActive(true);
    EXPECT_EQ(shown("contractNumberNew"), "CONTRACT 5");
    EXPECT_EQ(shown("bossNameNew"), "Gunner");
    world.destroy(world.findPath("Hud/Panel"));
    world.frame(kStep);

    StageController::Write({3, 5});
    // Stage 3 covers the wrap inside one screen: the beaten contract is the last record and the
    // next is the first.
    screen("BossReward", true)->setActive(true);
    EXPECT_EQ(shown("contractNumber"), "CONTRACT 3");
    EXPECT_EQ(shown("bossName"), "Flame");
    EXPECT_EQ(shown("bossReward"), "<color=#734E4E>Reward: </color>200");  // the default reward
    EXPECT_EQ(shown("contractNumberNew"), "CONTRACT 4");
    EXPECT_EQ(shown("bossNameNew"), "Knife");
}

// Follows the reward screen with no press. The times add up: 1.9 s when the first coin has moved,
// 2.5 s with nothing paid, 2.6 s with 300 paid, and 2.9 s with every coin hidden.
TEST_F(BossScreens, LeftAloneTheCoinsFlyInAndTheRewardIsCreditedAfter2_55Seconds) {
    StageController::Write({4, 5});
    engine::GameObject* panel = screen("BossReward", true);
    panel->setActive(true);
    EXPECT_EQ(shown("Ok/Label"), "Next Contract");
    auto coin = [&](int i) { return world.findPath("Hud/Panel/Coins/Coin" + std::to_string(i)); };
    EXPECT_TRUE(coin(0)->activeSelf());
    engine::Vec2 start = coin(4)->getComponent<engine::RectTransform>()->anchoredPosition;
    EXPECT_FLOAT_EQ(start.x, 110);
    run(1.8f + 0.1f);
    engine::Vec2 firstAt = coin(0)->getComponent<engine::RectTransform>()->anchoredPosition;
    EXPECT_NE(firstAt.x, 110);  // the first coin is on its way
    EXPECT_FLOAT_EQ(coin(4)->getComponent<engine::RectTransform>()->anchoredPosition.x, 110);  // the last waits 0.2 s
    run(2.5f - 1.9f);
    EXPECT_EQ(Utils::GetTotalMoney(), 0);
    run(0.1f);
    EXPECT_EQ(Utils::GetTotalMoney(), 300);
    run(0.3f);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(coin(i)->activeSelf()) << i;  // each hidden on arrival
    EXPECT_EQ(gm->gameStage, GameStage::Start);  // nothing more happens without a press
    // Three more seconds show that the payment does not repeat.
    run(3);
    EXPECT_EQ(Utils::GetTotalMoney(), 300);
}

// The presses come at 0.1 s, long before the coins would pay at 2.55 s, so the money has to be
// credited by the screen's exit instead.
TEST_F(BossScreens, TwoQuickPressesWinAfterThreeQuartersOfASecondAndStillPayTheRewardOnce) {
    StageController::Write({4, 5});
    Utils::SetStage(19);
    Utils::SetBool("IsBossDie", true);
    // Player and enemy are the same kind of character and differ in their tag, so the Win state
    // has to be given by tag.
    engine::GameObject* player = world.createObject("Player");
    player->tag = "Player";
    Gunman* gunman = player->addComponent<Gunman>();
    engine::GameObject* enemy = world.createObject("Enemy");
    enemy->tag = "Enemy";
    Gunman* boss = enemy->addComponent<Gunman>();
    engine::GameObject* panel = screen("BossReward", true);
    panel->setActive(true);
    run(0.1f);
    // The first press just changes the label; the second starts the exit and clears the saved boss
    // flag at once, before the panel closes.
    press();
    EXPECT_EQ(shown("Ok/Label"), "Action!");
    press();
    EXPECT_FALSE(Utils::GetBool("IsBossDie"));
    run(0.7f);
    EXPECT_TRUE(panel->activeSelf());
    run(0.1f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Utils::GetTotalMoney(), 300);
    EXPECT_EQ(gm->gameStage, GameStage::GameCompleted);
    EXPECT_EQ(Utils::GetStage(), 20);
    EXPECT_EQ(StageController::GetCurrentStage(), 5);  // the fifth level of stage 4 was won
    EXPECT_EQ(gunman->state, State::Win);
    EXPECT_NE(boss->state, State::Win);
    // Runs past the moment when the coins would have paid, to catch a second payment.
    run(3);
    EXPECT_EQ(Utils::GetTotalMoney(), 300);
}

// The win is decided when the panel closes, not when it is pressed. If the player is lost in
// between, the stage, the saved progress and the level stay as they were.
TEST_F(BossScreens, PlayerWhoDiedMeanwhileDoesNotWinTheLevel) {
    for (GameStage lost : {GameStage::WaitContinue, GameStage::GameOver}) {
        SCOPED_TRACE(engine::enumName(lost));
        // Emptying the store brings the money back to 0, so 300 is the right total in both rounds.
        engine::Store::instance().openInMemory();
        StageController::Write({4, 2});
        Utils::SetStage(17);
        gm->gameStage = GameStage::Start;
        if (auto* old = world.findPath("Hud/Panel")) world.destroy(old);
        world.frame(kStep);
        engine::GameObject* panel = screen("BossReward", true);
        panel->setActive(true);
        // After 3 s the coins have already paid, so here the exit must not pay again; the test
        // above covers the opposite order.
        run(3);
        press();
        press();
        gm->gameStage = lost;  // killed during the screen's exit
        run(0.8f);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(gm->gameStage, lost);
        EXPECT_EQ(Utils::GetStage(), 17);
        EXPECT_EQ(StageController::Read().level, 2);
        EXPECT_EQ(Utils::GetTotalMoney(), 300);  // the beaten boss still pays, once
    }
}

// The bad list must fail on loading, with an error that names both the key in the JSON and the
// file, so whoever edits the content can find it.
TEST(BossList, AListWithoutContractsIsAContentError) {
    engine::World world{writeContent(R"({"listBossData": []})")};
    try {
        world.resources().load<ListBossData>("UI/ListBossData");
        // Reached only if loading did not throw; FAIL then ends the test on the spot.
        FAIL() << "an empty list loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.place(), "listBossData");
        EXPECT_NE(std::string(e.what()).find("ListBossData.json"), std::string::npos);
    }
    // Puts the three contracts back, since the file is shared by everything in this process.
    writeContent(threeRecords);
}

}  // namespace
