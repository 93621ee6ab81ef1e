/*
 * Checks how a text map becomes a template: the text is parsed, each symbol or placement line is
 * looked up in a JSON table of kinds, and the result is a tree of nodes sorted into groups. Most
 * tests do this in memory with a small table and compare the JSON. The file-based ones write the
 * table, a template and maps to a content folder, then load them through a world's resources,
 * which also builds real components. The fault tests compare whole messages, so wording, line and
 * column are all part of what is fixed here.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/template.h"
#include "engine/core/world.h"
#include "game/level/level_types.h"
#include "game/level/map_import.h"
#include "game/level/markers.h"
#include "tests/engine/core/content_fixture.h"

using engine::Json;
using engine::Vec3;

namespace {

// Stand-ins for the components the real kinds table names.
enum class TestMode { Normal, Tutorial, Collection, Boss };
// These names are what the table and the maps write, so "Boss" in a map ends up as TestMode::Boss
// in the component. The table's "oneOf" list repeats them and has to be kept in step.
ENGINE_ENUM(TestMode, "Normal", "Tutorial", "Collection", "Boss")

class TestMap : public engine::Component {
public:
    // The three fields take three kinds of value from the table: an option of the map, a group
    // named directly, which becomes a reference to that group's node, and "{group Spawns}", which
    // becomes a list of the nodes in the group.
    TestMode mode = TestMode::Normal;
    engine::Ref<engine::Transform> enemies;
    std::vector<engine::Ref<engine::Transform>> points;
    static void reflect(engine::Fields<TestMap>& f) {
        f("mode", &TestMap::mode)("enemies", &TestMap::enemies)("points", &TestMap::points);
    }
};

class TestBox : public engine::Component {
public:
    Vec3 size;
    // The names given here are the keys allowed in the JSON. A misspelt one such as "sise" is
    // refused when the template loads, which a test below relies on.
    static void reflect(engine::Fields<TestBox>& f) { f("size", &TestBox::size); }
};

class TestEnemy : public engine::Component {
public:
    // The default of 1 differs from every value the test data sets: 2 in the knife's template, 3
    // in the table and 4 in the map. A wrong number therefore shows which source won, or that none
    // was applied.
    float maxHealth = 1;
    bool clockwise = false;
    static void reflect(engine::Fields<TestEnemy>& f) {
        f("maxHealth", &TestEnemy::maxHealth)("clockwise", &TestEnemy::clockwise);
    }
};

// A string that is just a name in braces is replaced by the value itself, so "{width}" gives a
// number and "{clockwise}" a boolean. A kind with "like" borrows from another and overrides parts
// of it: the building takes the block's node but its own size, 2 instead of 1. It also shares the
// other's limits, so the city piece counts as a lock. Changing symbols, groups or defaults here
// shifts the positions, indexes and messages expected below.
const char* kTable = R"({
  "cell": 2,
  "groups": ["Ground", "Walls", "Doors", "Traps", "Items", "Enemies", "Spawns"],
  "map": { "options": { "mode": { "default": "Normal", "oneOf": ["Normal", "Tutorial", "Collection", "Boss"] } },
           "node": { "components": [ { "type": "TestMap", "mode": "{mode}", "enemies": "Enemies",
                                         "points": "{group Spawns}" } ] } },
  "kinds": {
    "floor": { "group": "Ground", "node": { "tag": "Ground",
               "components": [ { "type": "TestBox", "size": ["{width}", 0.2, "{depth}"] } ] } },
    "wall": { "symbol": "#", "group": "Walls", "merge": true, "offset": [0, 1.5, 0],
              "node": { "tag": "Block", "components": [ { "type": "TestBox", "size": ["{width}", 3, "{depth}"] } ] } },
    "lock": { "symbol": "L", "group": "Doors", "unique": true, "required": true,
              "node": { "components": [ { "type": "TestBox", "size": ["{cell}", 3, 0.5] } ] } },
    "elevator": { "symbol": "E", "group": "Doors", "unique": true, "required": true, "node": { "tag": "Elevator" } },
    "player": { "symbol": "@", "group": "Items", "unique": true, "node": {} },
    "enemy Knife": { "group": "Enemies", "template": "Enemy/Knife" },
    "enemy Shooter": { "group": "Enemies", "options": { "maxHealth": 3 },
                       "node": { "components": [ { "type": "TestEnemy", "maxHealth": "{maxHealth}" } ] } },
    "obstacle Obs_SpikeBarrier_Anim_Variant": { "symbol": ">", "group": "Traps", "options": { "clockwise": true },
                       "node": { "tag": "Obstacle", "components": [ { "type": "TestEnemy", "clockwise": "{clockwise}" } ] } },
    "item Vali": { "symbol": "v", "group": "Items", "node": {} },
    "spawn": { "symbol": "S", "group": "Spawns", "name": "SpawnPoint", "node": {} },
    "block": { "group": "Walls", "options": { "size": [1, 1, 1] },
               "node": { "tag": "Block", "components": [ { "type": "TestBox", "size": "{size}" } ] } },
    "building Map_Building_Block_Box": { "like": "block", "name": "Box", "options": { "size": [2, 2, 2] } },
    "city Map_City_Block_Lock": { "like": "lock" }
  }
})";

// Carries its own EnemyType, because the importer refers to a template as it is and adds no marker
// component to it.
const char* kKnife = R"({ "name": "EnemyKnife", "tag": "Enemy",
  "components": [ { "type": "TestEnemy", "maxHealth": 2 }, { "type": "EnemyType", "enemyTypeData": "Knife" } ] })";

// Columns 0-8 lie at x = -8 .. 8, rows 0-4 at z = 9 .. 1.
const char* kCorridor = R"(// A corridor
map mode=Boss
legend k enemy Knife rotation=0,180,0
grid
  #######
  #Sk.>S#
  #..@..#
###L#####
  #E#
end
enemy Shooter 1,0,5 maxHealth=4
building Map_Building_Block_Box 3,0,7 rotation=0,45,0
)";

// Needed only where components are really built or their fields checked. The in-memory tests work
// on JSON alone and do without it.
void registerTestTypes() {
    game::registerLevelTypes();
    engine::ClassRegistry::add<TestMap>("TestMap");
    engine::ClassRegistry::add<TestBox>("TestBox");
    engine::ClassRegistry::add<TestEnemy>("TestEnemy");
}

// The file name is not opened; it only serves the messages.
MapKinds testKinds() { return MapKinds::parse(Json::parse(kTable), "Maps/kinds.json"); }

// Runs both stages, parsing and then building, and keeps only the root node. Either may throw a
// ContentError, which the fault tests catch and the others let fail the test.
Json import(const std::string& text, const MapKinds& kinds) {
    return importMap(parseMapText(text, "Level/Stage 2.map"), kinds, "Level/Stage 2.map", "Stage 2").root;
}

// Returns a reference into root, so the caller has to keep the tree in a variable for as long as
// it reads the group. A missing group throws rather than giving an empty list, which could hide
// the mistake.
const Json& group(const Json& root, const std::string& name) {
    for (const Json& g : root["children"])
        if (g["name"] == name) return g["children"];
    throw std::runtime_error("no group " + name);
}

// Gives every test a content folder with a valid table and knife template; each test adds its own
// maps and may then damage the files before loading.
class MapImportFiles : public enginetest::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        registerTestTypes();
        write("Maps/kinds.json", kTable);
        write("Enemy/Knife.json", kKnife);
    }
};

}  // namespace

TEST(MapImport, LaysFloorAndWallsAsJoinedRectangles) {
    Json root = import(kCorridor, testKinds());
    EXPECT_EQ(root["name"], "Stage 2");
    ASSERT_EQ(root["children"].size(), 7u);  // one node per group, in the table's order
    EXPECT_EQ(root["children"][5]["name"], "Enemies");

    const Json& floor = group(root, "Ground");
    ASSERT_EQ(floor.size(), 3u);  // the body, the stub of wall on the left, the elevator shaft
    EXPECT_EQ(floor[0]["name"], "Floor");
    // The body covers columns 2 to 8 and rows 0 to 3. Seven cells of 2 metres make 14 wide, from x
    // = -5 to 9 with the centre at 2; four rows make 8 deep, from z = 2 to 10 with the centre at
    // 6.
    EXPECT_EQ(floor[0]["position"], Json::parse("[2.0, 0.0, 6.0]"));
    EXPECT_EQ(floor[0]["components"][0]["size"], Json::parse("[14.0, 0.2, 8.0]"));
    EXPECT_EQ(floor[1]["name"], "Floor (1)");
    // Columns 0 and 1 of row 3 lie at x = -8 and -6, so their shared rectangle is centred at -7.
    EXPECT_EQ(floor[1]["position"], Json::parse("[-7.0, 0.0, 3.0]"));
    EXPECT_EQ(floor[2]["components"][0]["size"], Json::parse("[6.0, 0.2, 2.0]"));

    const Json& walls = group(root, "Walls");
    ASSERT_EQ(walls.size(), 7u);  // six joined runs of '#', then the placed box
    // The height of 1.5 is the kind's offset, half of the 3 metre wall, so the wall stands on the
    // ground instead of being sunk into it.
    EXPECT_EQ(walls[0]["position"], Json::parse("[2.0, 1.5, 9.0]"));
    EXPECT_EQ(walls[0]["components"][0]["size"], Json::parse("[14.0, 3.0, 2.0]"));
    EXPECT_EQ(walls[1]["name"], "Wall (1)");
    // Column 2 below the top row: the cells at z = 7, 5, 3 and 1 join into one box 8 deep, centred
    // at z = 4. The top row has already taken the corner cell, so no cell is covered twice.
    EXPECT_EQ(walls[1]["position"], Json::parse("[-4.0, 1.5, 4.0]"));
    EXPECT_EQ(walls[1]["components"][0]["size"], Json::parse("[2.0, 3.0, 8.0]"));
    EXPECT_EQ(walls[1]["tag"], "Block");
}

TEST(MapImport, PlacesKindsWithTheirOptionsAndMarkers) {
    Json root = import(kCorridor, testKinds());
    EXPECT_EQ(root["components"][0]["mode"], "Boss");

    const Json& enemies = group(root, "Enemies");
    ASSERT_EQ(enemies.size(), 2u);  // the grid's first, then the lines'
    // The whole node is compared, so an extra key would fail too. The name comes from the kind,
    // not from the "EnemyKnife" inside the template, and the rotation from the legend line. Column
    // 4 of row 1 gives x = 0 and z = 7.
    EXPECT_EQ(enemies[0], Json::parse(R"({"template": "Enemy/Knife", "name": "Knife",
                                           "position": [0.0, 0.0, 7.0], "rotation": [0.0, 180.0, 0.0]})"));
    EXPECT_EQ(enemies[1]["name"], "Shooter");
    // The line's maxHealth=4 replaces the table's default of 3. The marker that records the kind
    // is added after the table's own components, which is why later checks find it at index 1.
    EXPECT_EQ(enemies[1]["components"], Json::parse(R"([{"type": "TestEnemy", "maxHealth": 4.0},
                                                        {"type": "EnemyType", "enemyTypeData": "Shooter"}])"));
    const Json& trap = group(root, "Traps")[0];
    EXPECT_EQ(trap["components"][0]["clockwise"], true);  // the default
    EXPECT_EQ(trap["components"][1]["obstaclesType"], "Obs_SpikeBarrier_Anim_Variant");

    // Index 6 because the six wall runs come first.
    const Json& box = group(root, "Walls")[6];
    EXPECT_EQ(box["name"], "Box");
    // Taken as written and not snapped to the grid: x = 3 lies on the border between the cells
    // centred at 2 and 4.
    EXPECT_EQ(box["position"], Json::parse("[3.0, 0.0, 7.0]"));
    EXPECT_EQ(box["rotation"], Json::parse("[0.0, 45.0, 0.0]"));
    EXPECT_EQ(box["components"][0]["size"], Json::parse("[2, 2, 2]"));  // from the kind it is like
    EXPECT_EQ(box["components"][1]["mapBuidingObjectType"], "Map_Building_Block_Box");
}

TEST(MapImport, AWrittenMapImportsAsTheSameTemplate) {
    MapKinds kinds = testKinds();
    std::string rewritten = writeMapText(parseMapText(kCorridor, "a.map"));
    // Compares the imported trees and not the texts, so the writer is free to space or order its
    // lines differently as long as the map means the same.
    EXPECT_EQ(import(rewritten, kinds), import(kCorridor, kinds));
}

TEST(MapImport, APieceLikeALimitedKindCountsAsIt) {
    // The grid has no L, so the required lock can only be met by the city piece, which is like
    // "lock". The elevator comes first in the group because pieces from the grid precede those
    // from the lines.
    Json root = import("grid\n#.#\n#.#\n#E#\nend\ncity Map_City_Block_Lock 0,0,5\n", testKinds());
    const Json& doors = group(root, "Doors");
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_EQ(doors[1]["name"], "Map_City_Block_Lock");
    EXPECT_EQ(doors[1]["components"][1]["mapCityObjectType"], "Map_City_Block_Lock");
}

// The game's own table: every kind of the catalogue has its piece, and a map reads with it.
TEST(MapImport, TheGamesTableNamesEveryCatalogueKind) {
    const char* source = std::getenv("LIFTSHOT_SOURCE_DIR");
    ASSERT_TRUE(source);
    MapKinds kinds = MapKinds::load(std::string(source) + "/content/Maps/kinds.json");
    for (const MapCategory& c : mapCategories())
        for (size_t i = 1; i < c.names.size(); ++i)
            EXPECT_TRUE(kinds.find(std::string(c.word) + " " + c.names[i])) << c.word << " " << c.names[i];
    // There is no legend, so the letters must be symbols of the game's own table, and the boss
    // comes from a line after the grid.
    Json root = import("map mode=Tutorial\ngrid\n###L###\n#.k.^.#\n#..@..#\n#######\n  #E#\nend\n"
                       "boss BossGolem 0,0,6\n", kinds);
    EXPECT_EQ(root["components"][0]["gameMode"], "Tutorial");
    EXPECT_EQ(root["components"][0]["transGetChildEnemy"], "Enemies");
    const Json& enemies = group(root, "Enemies");
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0]["template"], "Enemy/Knife");
    EXPECT_EQ(enemies[1]["template"], "Boss/BossGolem");
}

TEST_F(MapImportFiles, LoadsAsTheMapTemplate) {
    write("Level/Stage 2.map", kCorridor);
    engine::World world(dir.string());
    // The importer belongs to this world's resources and has to be registered before the load, as
    // the folder holds only a .map file under that name.
    registerMapImporter(world.resources());
    auto map = world.resources().load<engine::Template>("Level/Stage 2");
    ASSERT_TRUE(map);
    engine::GameObject* root = world.instantiate(*map);
    EXPECT_EQ(root->name, "Stage 2");
    auto* controller = root->getComponent<TestMap>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->mode, TestMode::Boss);
    // The text "Enemies" in the table has become a reference to the group's node in this instance.
    engine::Transform* enemies = controller->enemies.get();
    ASSERT_TRUE(enemies);
    ASSERT_EQ(enemies->childCount(), 2);
    engine::GameObject& knife = enemies->child(0)->gameObject();
    EXPECT_EQ(knife.name, "Knife");
    EXPECT_EQ(knife.tag, "Enemy");
    // The template's own value, neither the component's default of 1 nor an option of the map.
    EXPECT_EQ(knife.getComponent<TestEnemy>()->maxHealth, 2);
    EXPECT_EQ(knife.transform().position(), (Vec3{0, 0, 7}));
    ASSERT_EQ(controller->points.size(), 2u);  // the spawn points, listed for the map's own components
    EXPECT_EQ(controller->points[0]->gameObject().name, "SpawnPoint");
    // The second S stands in column 7 of row 1, so x = 6 and z = 7.
    EXPECT_EQ(controller->points[1]->position(), (Vec3{6, 0, 7}));
    engine::GameObject& shooter = enemies->child(1)->gameObject();
    EXPECT_EQ(shooter.getComponent<TestEnemy>()->maxHealth, 4);
    EXPECT_EQ(shooter.getComponent<EnemyType>()->enemyTypeData, EnemyTypeData::Shooter);
}

TEST_F(MapImportFiles, FaultsOfTheTableOrItsTemplatesNameTheTable) {
    // Each map uses just one of the two broken kinds. The table carries both faults throughout, so
    // each message also shows that a map is not refused for a kind it does not use.
    write("Level/Stage 2.map", "grid\n#L#\n#k#\n#E#\nend\nlegend k enemy Knife\n");
    write("Level/Stage 3.map", "grid\n#L#\n.v.\n#E#\nend\n");
    std::filesystem::remove(dir / "Enemy/Knife.json");
    Json table = Json::parse(kTable);
    // The table still parses with this misspelt field; it is found only when a map that uses the
    // kind is loaded.
    table["kinds"]["item Vali"]["node"] = Json::parse(R"({"components": [{"type": "TestBox", "sise": 1}]})");
    write("Maps/kinds.json", table.dump());
    engine::World world(dir.string());
    registerMapImporter(world.resources());
    // Gives the message, or "accepted" if the load went through, so an unexpected success shows up
    // as a plain mismatch of text. Other exceptions are not caught and fail the test.
    auto refusal = [&](const std::string& path) -> std::string {
        try {
            world.resources().load<engine::Template>(path);
        } catch (const engine::ContentError& e) {
            return e.what();
        }
        return "accepted";
    };
    std::string tableFile = (dir / "Maps/kinds.json").string();
    EXPECT_EQ(refusal("Level/Stage 2"), tableFile + ": kinds.enemy Knife.template: no template \"Enemy/Knife\"");
    EXPECT_EQ(refusal("Level/Stage 3"),
              tableFile + ": kinds.item Vali.node.components[0].sise: unknown field \"sise\" of TestBox");
    // With no table left to blame, the message names the map instead. The same path is loaded
    // again in the same world, so the earlier refusal must not be what comes back.
    std::filesystem::remove(dir / "Maps/kinds.json");
    EXPECT_EQ(refusal("Level/Stage 3"),
              (dir / "Level/Stage 3.map").string() + ": no kinds table \"Maps/kinds.json\" in the content folder");
}

// The row has to bring its own line break, if it needs one.
std::string repeatRows(const std::string& row, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += row;
    return out;
}

TEST(MapImport, FaultsNameTheMapAndThePlace) {
    MapKinds kinds = testKinds();
    const std::string room = "grid\n#L#\n#.#\n#E#\nend\n";  // cells at x -2..2, z 1..5
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"map speed=3\n" + room, "line 1, column 5: unknown map option \"speed\" (one of: cell, mode)"},
        {"map mode=Hard\n" + room, "line 1, column 5: option mode: \"Hard\" is not one of Normal, Tutorial, Collection, Boss"},
        {"map cell=0\n" + room, "line 1, column 5: option cell: a cell is 0.25 to 20 metres, got 0"},
        {"map cell=1e30\n" + room, "line 1, column 5: option cell: a cell is 0.25 to 20 metres, got 1e30"},
        {"map cell=1e400\n" + room, "line 1, column 5: option cell: expected a number, got \"1e400\""},
        {"map cell=nan\n" + room, "line 1, column 5: option cell: expected a number, got \"nan\""},
        {"grid\n#L#\n" + std::string(201, '.') + "\n#E#\nend", "line 3, column 201: a grid row is longer than 200 cells"},
        {"grid\n#L#\n" + repeatRows("#.#\n", 199) + "#E#\nend", "line 202, column 1: the grid has more than 200 rows"},
        {"legend k enemy Shooter\ngrid\n#L#\n" + repeatRows(std::string(100, 'k') + "\n", 10) + "#E#\nend",
         "line 13, column 96: more than 1000 pieces in one map"},
        {"legend k enemy Shooter\ngrid\n" + repeatRows(std::string(500, 'k') + "\n", 500) + "end",
         "line 3, column 201: a grid row is longer than 200 cells"},
        {"map cell=big\n" + room, "line 1, column 5: option cell: expected a number, got \"big\""},
        {"grid\n#L#\n#x#\n#E#\nend", "line 3, column 2: 'x' is neither in the legend nor a symbol of the kinds table"},
        {"legend z enemy Ninja\n" + room, "line 1, column 10: unknown kind \"enemy Ninja\" (not in the kinds table Maps/kinds.json)"},
        {room + "trap 0,0,3", "line 6, column 1: unknown kind \"trap\" (not in the kinds table Maps/kinds.json)"},
        {room + "item Vali 0,0,3 speed=2", "line 6, column 17: \"item Vali\" has no option \"speed\" (one of: rotation, scale)"},
        {room + "enemy Shooter 0,0,3 maxHealth=lots", "line 6, column 21: option maxHealth: expected a number, got \"lots\""},
        {"legend q item Vali rotation=1\n" + room, "line 1, column 20: option rotation: expected x,y,z, got \"1\""},
        {room + "item Vali 0,0,3 rotation=0,90", "line 6, column 17: option rotation: expected x,y,z, got \"0,90\""},
        {"legend > obstacle Obs_SpikeBarrier_Anim_Variant clockwise=yes\ngrid\n#L#\n#>#\n#E#\nend",
         "line 1, column 49: option clockwise: expected true or false, got \"yes\""},
        {room + "item Vali 0,0,7", "line 6, column 1: \"item Vali\" at 0,0,7 is not over the floor of the grid"},
        {room + "item Vali -3.5,0,3", "line 6, column 1: \"item Vali\" at -3.5,0,3 is not over the floor of the grid"},
        {"grid\n#L#\n#L#\n#E#\nend", "line 3, column 2: a second \"lock\" (a map has one at most)"},
        {room + "city Map_City_Block_Lock 0,0,3", "line 6, column 1: a second \"lock\" (a map has one at most)"},
        {"grid\n#L#\n#.#\nend", "the map has no \"elevator\" (every map needs one)"},
        {"map mode=Normal\n", "the map has no grid, so no floor"},
        {"grid\n   \n\nend", "line 2: the grid has no floor (every cell is a space)"},
    };
    for (const Case& c : cases) {
        std::string got = "accepted";
        try {
            import(c.text, kinds);
        } catch (const engine::ContentError& e) {
            got = e.what();
        }
        // Prints the map's text on a mismatch, since the cases share one loop and one line number.
        EXPECT_EQ(got, std::string("Level/Stage 2.map: ") + c.message) << c.text;
    }
}

TEST(MapKindsTable, FaultsNameTheTableAndThePlace) {
    struct Case {
        const char* patch;  // merged into the test table
        const char* message;
    };
    // The patches follow JSON merge patch: objects merge key by key, null removes a key, and a
    // list replaces the old one whole. So "floor": null deletes the kind, and giving "item Vali" a
    // template leaves its node in place, which makes the forbidden pair. The circle needs only one
    // patch because the building is already like the block.
    const Case cases[] = {
        {R"({"kinds": {"floor": null}})", "kinds: no kind \"floor\" (it is laid under every cell of a map)"},
        {R"({"kinds": {"trap Saw": {"group": "Traps", "node": {}}}})", "kinds.trap Saw: \"trap\" is not a category of the catalogue"},
        {R"({"kinds": {"enemy Ninja": {"group": "Enemies", "node": {}}}})", "kinds.enemy Ninja: \"Ninja\" is not a kind of enemy"},
        {R"({"kinds": {"enemy None": {"group": "Enemies", "node": {}}}})", "kinds.enemy None: \"None\" is not a kind of enemy"},
        {R"({"kinds": {"boss": {"group": "Enemies", "node": {}}}})", "kinds.boss: a kind of a category is written \"boss <name>\""},
        {R"({"kinds": {"wall": {"colour": "red"}}})", "kinds.wall.colour: unknown key of a kind"},
        {R"({"kinds": {"item Vali": {"symbol": "#"}}})", "kinds.item Vali.symbol: '#' is already the symbol of \"wall\""},
        {R"({"kinds": {"item Vali": {"symbol": "."}}})", "kinds.item Vali.symbol: expected one visible character other than '.'"},
        {R"({"kinds": {"item Vali": {"group": "Loot"}}})", "kinds.item Vali.group: expected one of the table's groups"},
        {R"({"kinds": {"item Vali": {"template": "Item/Vali"}}})", "kinds.item Vali: a kind has either a \"template\" or a \"node\""},
        {R"({"kinds": {"enemy Knife": {"options": {"maxHealth": 2}}}})",
         "kinds.enemy Knife.options: a copied template keeps its own values, so its kind has no options"},
        {R"({"kinds": {"item Vali": {"node": {"tag": "{colour}"}}}})", "kinds.item Vali.node.tag: \"{colour}\" names no option of this kind"},
        {R"({"kinds": {"item Vali": {"node": {"tag": "{group Loot}"}}}})",
         "kinds.item Vali.node.tag: \"{group Loot}\" names no option of this kind"},
        {R"({"kinds": {"item Vali": {"options": {"rotation": [0, 0, 0]}}}})",
         "kinds.item Vali.options.rotation: \"rotation\" is set by the importer and cannot be an option"},
        {R"({"kinds": {"item Vali": {"options": {"kind": {"default": "gold", "oneOf": ["red"]}}}}})",
         "kinds.item Vali.options.kind.default: the default is not one of the choices"},
        {R"({"kinds": {"item Vali": {"options": {"size": [1, 2]}}}})",
         "kinds.item Vali.options.size: a default is a number, true or false, a text or [x, y, z]"},
        {R"({"kinds": {"item Vali": {"like": "chest"}}})", "kinds.item Vali.like: expected the name of another kind"},
        {R"({"kinds": {"block": {"like": "building Map_Building_Block_Box"}}})", "kinds.block.like: \"like\" goes round in a circle: block -> building Map_Building_Block_Box -> block"},
        {R"({"map": {"node": {"components": [{"type": "TestMap", "mode": "{level}"}]}}})",
         "map.node.components[0].mode: \"{level}\" names no option of this kind"},
        {R"({"groups": []})", "groups: expected a list of the map's group names"},
        {R"({"cell": -1})", "cell: expected a size of 0.25 to 20 metres"},
        {R"({"cell": 1e30})", "cell: expected a size of 0.25 to 20 metres"},
    };
    for (const Case& c : cases) {
        // Parsed afresh for each case, as merge_patch changes the table in place and one fault
        // would otherwise carry over into the next.
        Json table = Json::parse(kTable);
        table.merge_patch(Json::parse(c.patch));
        std::string got = "accepted";
        try {
            // The result is dropped; these faults must be found while the table is read, before
            // any map uses it.
            MapKinds::parse(table, "Maps/kinds.json");
        } catch (const engine::ContentError& e) {
            got = e.what();
        }
        EXPECT_EQ(got, std::string("Maps/kinds.json: ") + c.message) << c.patch;
    }
}
