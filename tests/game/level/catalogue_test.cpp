/*
 * Pins down the data formats of the level code: the numbers and names of its kinds, the marker
 * components that carry a kind, the "x,y,z" text form of vectors, and the map records built on
 * that text. Kinds are compared both as numbers and as text, because map data stores the number
 * while templates use the name. Vector text has a strict reader that refuses bad input and a
 * lenient one that fills in zeros. The record tests then check which text a getter reads.
 */
#include <gtest/gtest.h>

#include "engine/core/template.h"
#include "engine/core/world.h"
#include "game/level/level_types.h"
#include "game/level/map_records.h"
#include "game/level/markers.h"
#include "game/level/vector_text.h"

using engine::enumName;
using engine::Vec3;

// Map data stores these numbers, so each name must keep its value.
TEST(Catalogue, KindsKeepTheirNamesAndValues) {
// Checks a kind twice: its number, and the text enumName gives for it. #Name turns the identifier
// itself into the expected text, so a renamed kind has to be changed here too, along with any
// template that uses the old name.
#define V(Enum, Name, value)                                  \
    EXPECT_EQ(static_cast<int>(Enum::Name), value) << #Name; \
    EXPECT_EQ(enumName(Enum::Name), #Name)
    V(EnemyTypeData, None, 0); V(EnemyTypeData, Knife, 1); V(EnemyTypeData, Shooter, 2); V(EnemyTypeData, Tanker, 3);
    V(EnemyTypeData, Bonus, 4); V(EnemyTypeData, Grab, 5); V(EnemyTypeData, Charge, 6); V(EnemyTypeData, Nova, 7);
    V(EnemyTypeData, Bomb, 8); V(EnemyTypeData, Doctor, 9); V(EnemyTypeData, Chest, 10);
    // The name count catches a kind added without a row here: None to Chest is 0 to 10, so 11
    // names. The empty braces only make a value that selects the right overload of
    // engineEnumNames.
    EXPECT_EQ(engineEnumNames(EnemyTypeData{}).size(), 11u);
    V(BossTypeData, None, 0); V(BossTypeData, BossBomber, 1); V(BossTypeData, BossFlame, 2);
    V(BossTypeData, BossGolem, 3); V(BossTypeData, BossKnife, 4); V(BossTypeData, BossMagic, 5);
    V(BossTypeData, BossNinja, 6); V(BossTypeData, BossNova, 7); V(BossTypeData, BossSpear, 8);
    V(BossTypeData, BossWolverine, 9); V(BossTypeData, BossNovaSuper, 10);
    EXPECT_EQ(engineEnumNames(BossTypeData{}).size(), 11u);
    V(ItemsTypeData, None, 0); V(ItemsTypeData, ItemPlusHealth, 1); V(ItemsTypeData, Vali, 2);
    V(ItemsTypeData, ItemTakeGun, 3); V(ItemsTypeData, TriggerSoundSceneBoss, 4); V(ItemsTypeData, ZoomInCamera, 5);
    V(ItemsTypeData, ZoomOutCamera, 6);
    EXPECT_EQ(engineEnumNames(ItemsTypeData{}).size(), 7u);
    V(ObstaclesTypeData, None, 0); V(ObstaclesTypeData, Obs_Gas, 1); V(ObstaclesTypeData, Obs_Saw_Upright, 2);
    V(ObstaclesTypeData, Obs_RotateHammer, 3); V(ObstaclesTypeData, Obs_SpikePit, 4);
    V(ObstaclesTypeData, Obs_SpikeBarrier_Anim_Variant, 5); V(ObstaclesTypeData, Obs_Hammer, 6);
    V(ObstaclesTypeData, Obs_Fire, 7); V(ObstaclesTypeData, Obs_RotateObstacle, 8);
    V(ObstaclesTypeData, Obs_ShurikenObstacle, 9); V(ObstaclesTypeData, Obs_Spikes, 10);
    V(ObstaclesTypeData, Obs_Toxic, 11); V(ObstaclesTypeData, Obs_trap3, 12);
    V(ObstaclesTypeData, Obs_Trap_Ninja, 13); V(ObstaclesTypeData, Obs_Tube, 14);
    EXPECT_EQ(engineEnumNames(ObstaclesTypeData{}).size(), 15u);
    // The spelling of these identifiers is part of the data, since templates refer to kinds by
    // this exact text. Correcting a name such as "Buiding" or "Barier" would break content that
    // uses it.
    V(MapBuidingObjectTypeData, None, 0); V(MapBuidingObjectTypeData, Map_Building_Block_Barier, 1);
    V(MapBuidingObjectTypeData, Map_Building_Block_Board, 2); V(MapBuidingObjectTypeData, Map_Building_Block_Box, 3);
    V(MapBuidingObjectTypeData, Map_Building_Block_Box_Blu, 4);
    V(MapBuidingObjectTypeData, Map_Building_Block_Broken, 5);
    V(MapBuidingObjectTypeData, Map_Building_Block_Concrete, 6);
    V(MapBuidingObjectTypeData, Map_Building_Block_ConcrtePipe, 7);
    V(MapBuidingObjectTypeData, Map_Building_Block_ElevatorBot, 8);
    V(MapBuidingObjectTypeData, Map_Building_Block_ElevatorTop, 9);
    V(MapBuidingObjectTypeData, Map_Building_Block_Fence, 10);
    V(MapBuidingObjectTypeData, Map_Building_Block_Fence01, 11);
    V(MapBuidingObjectTypeData, Map_Building_Block_Fence02, 12);
    V(MapBuidingObjectTypeData, Map_Building_Block_Fence03, 13);
    V(MapBuidingObjectTypeData, Map_Building_Block_Holdup_Line, 14);
    V(MapBuidingObjectTypeData, Map_Building_Block_Road2, 15);
    V(MapBuidingObjectTypeData, Map_Building_Block_Wall4mm, 16);
    V(MapBuidingObjectTypeData, Map_Building_Block_Wall4mm_Windown, 17);
    // The order is not by thickness: the 12mm wall follows both 4mm ones. Sorting the enum would
    // shift the stored numbers.
    V(MapBuidingObjectTypeData, Map_Building_Block_Wall12mm, 18);
    EXPECT_EQ(engineEnumNames(MapBuidingObjectTypeData{}).size(), 19u);
    V(MapCityObjectTypeData, None, 0); V(MapCityObjectTypeData, Map_City_Block_Chair, 1);
    V(MapCityObjectTypeData, Map_City_Block_Closet, 2); V(MapCityObjectTypeData, Map_City_Block_Computer, 3);
    V(MapCityObjectTypeData, Map_City_Block_Coppy_Machine, 4); V(MapCityObjectTypeData, Map_City_Block_DoorAnim, 5);
    // Numbers have meaning only together with their enum: ElevatorBot is 6 here and in the
    // laboratory set, but 8 in the building set.
    V(MapCityObjectTypeData, Map_City_Block_ElevatorBot, 6); V(MapCityObjectTypeData, Map_City_Block_ElevatorTop, 7);
    V(MapCityObjectTypeData, Map_City_Block_FlooweVase, 8); V(MapCityObjectTypeData, Map_City_Block_GroundLevel, 9);
    V(MapCityObjectTypeData, Map_City_Block_Lock, 10); V(MapCityObjectTypeData, Map_City_Block_Locker0, 11);
    V(MapCityObjectTypeData, Map_City_Block_Locker1, 12); V(MapCityObjectTypeData, Map_City_Block_Locker2, 13);
    V(MapCityObjectTypeData, Map_City_Block_Locker3, 14); V(MapCityObjectTypeData, Map_City_Block_Locker4, 15);
    V(MapCityObjectTypeData, Map_City_Block_Sofa, 16); V(MapCityObjectTypeData, Map_City_Block_Table, 17);
    V(MapCityObjectTypeData, Map_City_Block_Tolet, 18); V(MapCityObjectTypeData, Map_City_Block_Water_Jug, 19);
    EXPECT_EQ(engineEnumNames(MapCityObjectTypeData{}).size(), 20u);
    V(MapLaboratoryObjectTypeData, None, 0); V(MapLaboratoryObjectTypeData, Map_Laboratory_Block_Board, 1);
    V(MapLaboratoryObjectTypeData, Map_Laboratory_Block_Bone, 2);
    V(MapLaboratoryObjectTypeData, Map_Laboratory_Block_Bottle, 3);
    V(MapLaboratoryObjectTypeData, Map_Laboratory_Block_Box, 4);
    V(MapLaboratoryObjectTypeData, Map_Laboratory_Block_DNA, 5);
    V(MapLaboratoryObjectTypeData, Map_Laboratory_Block_ElevatorBot, 6);
    V(MapLaboratoryObjectTypeData, Map_Laboratory_Block_ElevatorTop, 7);
    V(MapLaboratoryObjectTypeData, Map_Laboratory_Block_Machine_Cyclinder, 8);
    V(MapLaboratoryObjectTypeData, Map_Laboratory_Block_Machine_Rectangle, 9);
    V(MapLaboratoryObjectTypeData, Map_Laboratory_Block_Machine_withPeople, 10);
    V(MapLaboratoryObjectTypeData, Map_Laboratory_Block_Main_Machine, 11);
    V(MapLaboratoryObjectTypeData, Map_Laboratory_Block_Monster, 12);
    V(MapLaboratoryObjectTypeData, Map_Laboratory_Block_polySurface2, 13);
    V(MapLaboratoryObjectTypeData, Map_Laboratory_Block_Research_Tube, 14);
    V(MapLaboratoryObjectTypeData, Map_Laboratory_Block_Research_Tube02, 15);
    V(MapLaboratoryObjectTypeData, Map_Laboratory_Block_Research_Tube_Red, 16);
    V(MapLaboratoryObjectTypeData, Map_Laboratory_Block_Research_Tube_Yellow, 17);
    // Spide is 18 although it is listed after Red and Yellow; a new tube kind placed among these
    // would renumber those behind it unless it is given a free value.
    V(MapLaboratoryObjectTypeData, Map_Laboratory_Block_Research_Tube_Spide, 18);
    V(MapLaboratoryObjectTypeData, Map_Laboratory_Block_Spider_Table, 19);
    EXPECT_EQ(engineEnumNames(MapLaboratoryObjectTypeData{}).size(), 20u);
#undef V
}

// Covers both directions of reading a kind from a template: known names reach the right field of
// their marker, and an unknown name stops the compile with the place of the mistake.
TEST(Catalogue, MarkersAreSetFromTemplatesByKindName) {
    // Makes the marker types known by name; the templates below could not refer to them before
    // this.
    game::registerLevelTypes();
    engine::World world;
    // One object carries a marker of each of the seven sorts, so a single instance checks that the
    // fields do not get mixed up.
    auto t = engine::Template::compile(engine::Json::parse(R"({"components": [
        {"type": "EnemyType", "enemyTypeData": "Grab"}, {"type": "BossType", "bossType": "BossWolverine"},
        {"type": "ItemType", "itemsTypeData": "Vali"}, {"type": "ObstacleType", "obstaclesType": "Obs_Tube"},
        {"type": "MapbuildingType", "mapBuidingObjectType": "Map_Building_Block_Wall12mm"},
        {"type": "MapCityType", "mapCityObjectType": "Map_City_Block_Lock"},
        {"type": "MapLaboratoryType", "mapLaboratoryObjectType": "Map_Laboratory_Block_DNA"}]})"),
                                       "markers.json", world.resources(), world.layers());
    engine::GameObject* o = world.instantiate(*t);
    EXPECT_EQ(o->getComponent<EnemyType>()->enemyTypeData, EnemyTypeData::Grab);
    EXPECT_EQ(o->getComponent<BossType>()->bossType, BossTypeData::BossWolverine);
    EXPECT_EQ(o->getComponent<ItemType>()->itemsTypeData, ItemsTypeData::Vali);
    EXPECT_EQ(o->getComponent<ObstacleType>()->obstaclesType, ObstaclesTypeData::Obs_Tube);
    EXPECT_EQ(o->getComponent<MapbuildingType>()->mapBuidingObjectType, MapBuidingObjectTypeData::Map_Building_Block_Wall12mm);
    EXPECT_EQ(o->getComponent<MapCityType>()->mapCityObjectType, MapCityObjectTypeData::Map_City_Block_Lock);
    EXPECT_EQ(o->getComponent<MapLaboratoryType>()->mapLaboratoryObjectType,
              MapLaboratoryObjectTypeData::Map_Laboratory_Block_DNA);
    // "Ninja" is not an enemy kind. Reaching ADD_FAILURE means the compile accepted it; an
    // exception other than ContentError would escape this handler and fail the test as well.
    try {
        engine::Template::compile(engine::Json::parse(R"({"components": [{"type": "EnemyType", "enemyTypeData": "Ninja"}]})"),
                                  "bad.json", world.resources(), world.layers());
        ADD_FAILURE() << "an unknown kind was accepted";
    } catch (const engine::ContentError& e) {
        // The place is a path into the JSON, with the component's index counted from 0, so an
        // author can find the wrong value.
        EXPECT_EQ(e.place(), "components[0].enemyTypeData");
    }
}

TEST(VectorText, ReadsThreeNumbersAndIgnoresTheRest) {
    struct Case {
        const char* text;
        // Empty when the text does not begin with three readable numbers separated by commas.
        std::optional<Vec3> strict;
        // Takes the numbers by position, with 0 for a part that is missing or unreadable, so
        // "1,x,3" keeps its 3 in z.
        Vec3 lenient;
    };
    // Blanks around a number, a leading plus and exponents are accepted, and parts after the third
    // are ignored even if they are words. "1 2 3" has no commas, so it is one unreadable part, and
    // the lenient result is all zeros, not a leading 1.
    const Case cases[] = {
        {"1,2,3", Vec3{1, 2, 3}, {1, 2, 3}},
        {"-1.5, 0 ,2e1", Vec3{-1.5f, 0, 20}, {-1.5f, 0, 20}},
        {"+4,5,6,seven,8", Vec3{4, 5, 6}, {4, 5, 6}},
        {"1,2", std::nullopt, {1, 2, 0}},
        {"1,x,3", std::nullopt, {1, 0, 3}},
        {"1,,3", std::nullopt, {1, 0, 3}},
        {"", std::nullopt, {0, 0, 0}},
        {"1 2 3", std::nullopt, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseVectorText(c.text), c.strict) << c.text;
        EXPECT_EQ(vectorFromText(c.text), c.lenient) << c.text;
    }
    // Text written by vectorToText has to read back as the same vector. The values are chosen to
    // need many digits or an exponent: 123456.78 cut to six digits would come back as 123457.
    for (Vec3 v : {Vec3{0.1f, -2.5f, 1e-7f}, Vec3{123456.78f, 0, -0.3f}})
        EXPECT_EQ(parseVectorText(vectorToText(v)), v) << vectorToText(v);
}

TEST(MapRecords, GettersParseTheirTexts) {
    // The six fields get different texts where it matters, so a getter that reads its neighbour's
    // field is noticed.
    MapObject o;
    o.positionObject = "1,2,3";
    o.childPositonObject = "4,5,6";
    o.rotationObject = "0,90,0";
    o.sizeObject = "2,1,2";
    // The fourth number is dropped by the getter, as the vector reader ignores what follows the
    // third.
    o.sizeCollider = "2,3,2,9";
    o.sizeNavmeshObstacle = "1.5,1,1.5";
    EXPECT_EQ(o.GetPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(o.GetChildPosition(), (Vec3{4, 5, 6}));
    EXPECT_EQ(o.GetRotation(), (Vec3{0, 90, 0}));
    EXPECT_EQ(o.GetSizeObject(), (Vec3{2, 1, 2}));
    EXPECT_EQ(o.GetSizeCollider(), (Vec3{2, 3, 2}));
    EXPECT_EQ(o.GetSizeNavmeshObstacle(), (Vec3{1.5f, 1, 1.5f}));

    // The constructor takes a long row of arguments, many of them plain numbers that convert into
    // one another without an error. The numeric values are all different, so two swapped arguments
    // show up in the checks below.
    EnemyData e(EnemyTypeData::Shooter, BossTypeData::None, "7,0,-3", "0,180,0", "1,1,1", 4, {}, 3.5f, 12, 0.8f,
                "Bullet", 0x100, 0x200, 1, 20);
    EXPECT_EQ(e.enemyType, EnemyTypeData::Shooter);
    EXPECT_EQ(e.maxHealth, 4);
    EXPECT_EQ(e.speedMovement, 3.5f);
    EXPECT_EQ(e.fovDistance, 12);
    EXPECT_EQ(e.timeDealyAttack, 0.8f);
    EXPECT_EQ(e.nameCheckBullet, "Bullet");
    // The two masks are different single bits, so neither can pass for the other.
    EXPECT_EQ(e.targetMask, 0x100u);
    EXPECT_EQ(e.obstacleMask, 0x200u);
    EXPECT_EQ(e.damage, 1);
    EXPECT_EQ(e.speedBullet, 20);
    EXPECT_EQ(e.GetPosition(), (Vec3{7, 0, -3}));
    // The child position is read from the rotation text and the rotation from the scale text.
    EXPECT_EQ(e.GetChildPosition(), (Vec3{0, 180, 0}));
    // "1,1,1" is the fifth argument, the scale text; the "0,180,0" passed as rotation came out of
    // GetChildPosition above. Changing this mapping changes what callers of both getters receive.
    EXPECT_EQ(e.GetRotation(), (Vec3{1, 1, 1}));
}
