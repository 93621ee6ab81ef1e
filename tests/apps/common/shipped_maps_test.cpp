// What the shipped maps promise the player, read from the template each map imports as: its mode,
// a width that the portrait screen shows whole, an exit the automatic walk reaches, and for each
// kind of level what makes it that kind.
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/content_error.h"

#include "game/level/map_import.h"
#include "game/level/map_kinds.h"
#include "game/level/map_text.h"
#include "tests/support/shipped_content.h"

using engine::Json;

namespace {

// The camera of the scene "Game" keeps the offset it has there from the player (the map moves
// both to its start), and looks down at its pitch with a vertical field of view on the
// 1080 x 1920 portrait screen.
constexpr float kAspect = 1080.f / 1920.f;
constexpr float kDegrees = 3.14159265f / 180;
constexpr float kWallHeight = 3;  // the kinds table's walls

struct GameCamera {
    float up = 0, back = 0;  // from the player
    float pitch = 0, fieldOfView = 60;  // degrees

    static GameCamera read() {
        Json scene = engine::Resources::readJson(testsupport::shippedContentDir() + "/Scenes/Game.json");
        float playerZ = 0;
        for (const Json& o : scene["objects"])
            if (o.value("name", "") == "Player" && o.contains("position")) playerZ = o["position"][2];
        for (const Json& o : scene["objects"]) {
            if (o.value("tag", "") != "MainCamera") continue;
            EXPECT_EQ(o["rotation"][1], 0) << "the camera looks straight up the map";
            GameCamera c;
            c.up = o["position"][1];
            c.back = playerZ - o["position"][2].get<float>();
            c.pitch = o["rotation"][0];
            for (const Json& component : o["components"])
                if (component["type"] == "Camera") c.fieldOfView = component.value("fieldOfView", c.fieldOfView);
            return c;
        }
        ADD_FAILURE() << "no camera tagged MainCamera in Scenes/Game.json";
        return {};
    }
    // Half the width of the ground shown across the player.
    float visibleHalfWidth() const {
        float depth = up * std::sin(pitch * kDegrees) + back * std::cos(pitch * kDegrees);  // along the view axis
        return depth * std::tan(fieldOfView / 2 * kDegrees) * kAspect;
    }
    // How far the ground behind a wall (further from the camera) is hidden by it.
    float shadowBehind(float height) const { return height * back / up; }
};

struct Piece {
    std::string group, name, templatePath, tag;
    float x = 0, z = 0, width = 0, depth = 0;  // width, depth: of floors and triggers
};

struct ShippedMap {
    int number = 0;
    std::string mode;
    std::vector<Piece> pieces;
    std::vector<std::string> kinds;  // the kinds table's entries it uses

    std::vector<Piece> where(const std::function<bool(const Piece&)>& test) const {
        std::vector<Piece> out;
        for (const Piece& p : pieces)
            if (test(p)) out.push_back(p);
        return out;
    }
    std::vector<Piece> inGroup(const std::string& group) const {
        return where([&](const Piece& p) { return p.group == group; });
    }
    std::vector<Piece> withTemplate(const std::string& prefix) const {
        return where([&](const Piece& p) { return p.templatePath.rfind(prefix, 0) == 0; });
    }
    Piece only(const std::function<bool(const Piece&)>& test, const std::string& what) const {
        std::vector<Piece> found = where(test);
        if (found.size() != 1) throw std::runtime_error("map " + std::to_string(number) + ": " + what);
        return found.front();
    }
};

ShippedMap loadShippedMap(int number) {
    std::string content = testsupport::shippedContentDir();
    std::string file = content + "/Level/Stage " + std::to_string(number) + ".map";
    std::ifstream in(file);
    if (!in) throw std::runtime_error("no " + file);
    std::stringstream text;
    text << in.rdbuf();
    MapKinds kinds = MapKinds::load(content + "/Maps/kinds.json");
    MapText parsed = parseMapText(text.str(), file);
    MapImport imported = importMap(parsed, kinds, file, "Stage " + std::to_string(number));
    const Json& root = imported.root;

    ShippedMap out;
    for (const MapKind* k : imported.usedKinds) out.kinds.push_back(k->name);
    out.number = number;
    out.mode = "Normal";
    for (const MapOption& o : parsed.settings)
        if (o.name == "mode") out.mode = o.value;
    for (const Json& group : root["children"]) {
        for (const Json& node : group.value("children", Json::array())) {
            Piece p;
            p.group = group["name"];
            p.name = node.value("name", "");
            p.templatePath = node.value("template", "");
            p.tag = node.value("tag", "");
            p.x = node["position"][0];
            p.z = node["position"][2];
            if (node.contains("scale") && node["scale"].is_array()) {
                p.width = node["scale"][0];
                p.depth = node["scale"][2];
            }
            out.pieces.push_back(p);
        }
    }
    return out;
}

// The sight (fovDistance) of an enemy template, from its controller; 0 when it has none.
float sightOf(const std::string& templatePath) {
    Json t = engine::Resources::readJson(testsupport::shippedContentDir() + "/" + templatePath + ".json");
    for (const Json& c : t.value("components", Json::array()))
        if (c.contains("fovDistance")) return c["fovDistance"];
    // A copy of another template sees as far as it, unless it sets its own sight.
    if (t.contains("template")) return sightOf(t["template"]);
    return 0;
}

// The shipped kinds table asks every map for the player's start.
TEST(ShippedKinds, AMapWithoutTheStartIsRefused) {
    MapKinds kinds = MapKinds::load(testsupport::shippedContentDir() + "/Maps/kinds.json");
    MapText parsed = parseMapText("grid\n#L#\n#.#\n#E#\nend\n", "Stage 99.map");
    try {
        importMap(parsed, kinds, "Stage 99.map", "Stage 99");
        FAIL() << "a map without \"@\" was accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_STREQ(e.what(), "Stage 99.map: the map has no \"player\" (every map needs one)");
    }
}

class ShippedMaps : public ::testing::TestWithParam<int> {};

constexpr int kLastMap = 60;

// The rhythm of the stages: after the tutorial, every fifth map is a boss and the one before it
// a collection.
std::string modeOf(int n) {
    if (n == 0) return "Tutorial";
    if (n % 5 == 0) return "Boss";
    if (n % 5 == 4) return "Collection";
    return "Normal";
}

TEST_P(ShippedMaps, HaveTheirModeFitTheScreenAndLeadIntoTheElevator) {
    ShippedMap m = loadShippedMap(GetParam());
    EXPECT_EQ(m.mode, modeOf(m.number));

    Piece start = m.only([](const Piece& p) { return p.name == "PlayerStart"; }, "one player start");
    GameCamera camera = GameCamera::read();
    float halfWidth = camera.visibleHalfWidth();
    EXPECT_GT(halfWidth, 8.f) << "the camera shows less than 8 cells";
    for (const Piece& floor : m.inGroup("Ground")) {
        EXPECT_LE(std::abs(floor.x) + floor.width / 2, halfWidth) << "floor at z " << floor.z << " is off screen";
    }

    // The automatic walk at the end heads for the door's position + 1.65 m in z: that point must
    // lie inside the elevator's 2 x 2 m trigger.
    Piece door = m.only([](const Piece& p) { return p.templatePath == "Props/LockDoor"; }, "one locked door");
    Piece lift = m.only([](const Piece& p) { return p.templatePath == "Props/Elevator"; }, "one elevator");
    EXPECT_LT(std::abs(door.x - lift.x), 1.f);
    EXPECT_LT(std::abs(door.z + 1.65f - lift.z), 1.f);

    // The player starts in sight, clear of the bottom wall's shadow.
    const float bottomWallFarEdge = 2;  // one cell of walls along the bottom edge, z = 0 to 2
    EXPECT_GT(start.z, bottomWallFarEdge + camera.shadowBehind(kWallHeight)) << "the start is hidden by the wall";
    EXPECT_LT(start.z, door.z);
    // Enemies chase and shoot whatever is within their sight from the moment the map is made,
    // while the player only fights once play starts: each stands out of its own sight of the start.
    for (const Piece& enemy : m.inGroup("Enemies")) {
        float sight = sightOf(enemy.templatePath);
        EXPECT_GT(sight, 0) << enemy.templatePath << " has no fovDistance";
        EXPECT_GT(std::hypot(enemy.x - start.x, enemy.z - start.z), sight + 0.5f)
            << enemy.name << " sees the start (" << sight << " m)";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMap, ShippedMaps, ::testing::Range(0, kLastMap + 1));

std::set<std::string> trapKinds(const ShippedMap& m) {
    std::set<std::string> out;
    for (const Piece& p : m.withTemplate("Traps/")) out.insert(p.templatePath);
    return out;
}

TEST(ShippedMapsByMode, TheTutorialHasAFewKnivesAndRoomToMove) {
    ShippedMap m = loadShippedMap(0);
    std::vector<Piece> enemies = m.inGroup("Enemies");
    EXPECT_GE(enemies.size(), 2u);
    EXPECT_LE(enemies.size(), 4u);
    for (const Piece& e : enemies) EXPECT_EQ(e.templatePath, "Enemy/Knife");
    EXPECT_LE(trapKinds(m).size(), 1u);
}

TEST(ShippedMapsByMode, NormalMapsGrowHarderAndTogetherUseEveryKindOfTrap) {
    size_t previousEnemies = 0;
    std::set<std::string> traps;
    for (int n : {1, 2, 3, 6, 7, 8}) {
        ShippedMap m = loadShippedMap(n);
        size_t enemies = m.inGroup("Enemies").size();
        EXPECT_GE(enemies, previousEnemies) << "map " << n << " has fewer enemies than the one before";
        previousEnemies = enemies;
        std::set<std::string> own = trapKinds(m);
        EXPECT_GE(own.size(), 2u) << "map " << n;
        traps.insert(own.begin(), own.end());
    }
    // Saws, spike pits, barriers, spinners, rollers and gas.
    for (const char* t : {"Traps/Obs_Saw_Upright", "Traps/Obs_SpikePit", "Traps/Obs_SpikeBarrier_Anim_Variant",
                          "Traps/Obs_RotateHammer", "Traps/Obs_Tube", "Traps/Obs_Gas"})
        EXPECT_TRUE(traps.count(t)) << t;
}

std::vector<int> mapsOfMode(const std::string& mode) {
    std::vector<int> out;
    for (int n = 0; n <= kLastMap; ++n)
        if (modeOf(n) == mode) out.push_back(n);
    return out;
}

// A collection level is played by opening suitcases, each of which drops money. A money drop
// placed in a map would fly to the player the moment the map is made, before any play.
TEST(ShippedMapsByMode, CollectionMapsAreFullOfSuitcasesToOpen) {
    for (int n : mapsOfMode("Collection")) {
        ShippedMap m = loadShippedMap(n);
        EXPECT_GE(m.withTemplate("Items/Vali").size(), 10u) << "map " << n;
        EXPECT_TRUE(m.withTemplate("Items/Money").empty()) << "map " << n;
        EXPECT_TRUE(m.inGroup("Enemies").empty()) << "map " << n;
    }
}

TEST(ShippedMapsByMode, BossMapsHoldOneBossBehindTheMusicAndZoomTriggers) {
    std::set<std::string> bosses;
    for (int n : mapsOfMode("Boss")) {
        ShippedMap m = loadShippedMap(n);
        std::vector<Piece> enemies = m.inGroup("Enemies");
        ASSERT_EQ(enemies.size(), 1u) << "map " << n;
        const Piece& boss = enemies.front();
        EXPECT_EQ(boss.templatePath.rfind("Boss/", 0), 0u) << "map " << n << ": " << boss.templatePath;
        bosses.insert(boss.templatePath);
        Piece start = m.only([](const Piece& p) { return p.name == "PlayerStart"; }, "one player start");
        for (const char* tag : {"SoundPlaySceneBoss", "ZoomInCamera"}) {
            Piece trigger = m.only([&](const Piece& p) { return p.tag == tag; }, tag);
            EXPECT_GT(trigger.z, start.z) << tag;
            EXPECT_LT(trigger.z, boss.z) << tag;
            // Across the whole way in: the floor at the trigger is no wider than the trigger.
            for (const Piece& floor : m.inGroup("Ground")) {
                if (std::abs(floor.z - trigger.z) < floor.depth / 2) {
                    EXPECT_LE(floor.width, trigger.width + 0.01f) << "map " << n << ": " << tag;
                }
            }
        }
    }
    // Every boss of the game meets the player somewhere, and the last stages bring some back.
    for (const char* boss : {"BossBomber", "BossFlame", "BossGolem", "BossKnife", "BossMagic", "BossNinja",
                                    "BossNova", "BossNovaSuper", "BossSpear", "BossWolverine"})
        EXPECT_TRUE(bosses.count(std::string("Boss/") + boss)) << boss << " is in no boss map";
    EXPECT_EQ(bosses.size(), mapsOfMode("Boss").size()) << "a boss map repeats another's boss as it was";
}

// Knife soldiers come in waves from the spawn points of a map with a spawner; the spawned ones
// stand where they appear until the player comes within their sight.
TEST(ShippedMapsByMode, WaveMapsSpawnOutOfSightOfTheStart) {
    int waveMaps = 0;
    const float knifeSight = sightOf("Enemy/Knife");
    for (int n = 0; n <= kLastMap; ++n) {
        ShippedMap m = loadShippedMap(n);
        std::vector<Piece> points = m.inGroup("Waves");
        bool spawner = !m.where([](const Piece& p) { return p.name == "Spawner"; }).empty();
        EXPECT_EQ(spawner, !points.empty()) << "map " << n << ": spawn points and a spawner go together";
        if (!spawner) continue;
        ++waveMaps;
        EXPECT_EQ(m.mode, "Normal") << "map " << n;
        Piece start = m.only([](const Piece& p) { return p.name == "PlayerStart"; }, "one player start");
        for (const Piece& p : points)
            EXPECT_GT(std::hypot(p.x - start.x, p.z - start.z), knifeSight + 0.5f) << "map " << n;
    }
    EXPECT_GE(waveMaps, 3);
}

// Every entry of the kinds table is in some map, but the ones only other entries are made from.
TEST(ShippedMapsTogether, UseEveryPieceOfTheCatalogue) {
    std::set<std::string> used;
    for (int n = 0; n <= kLastMap; ++n)
        for (const std::string& k : loadShippedMap(n).kinds) used.insert(k);
    MapKinds kinds = MapKinds::load(testsupport::shippedContentDir() + "/Maps/kinds.json");
    for (const MapKind& k : kinds.kinds) {
        if (k.name == "prop") continue;  // the base of the building, city and laboratory pieces
        EXPECT_TRUE(used.count(k.name)) << k.name << " is in no map";
    }
}

}  // namespace
