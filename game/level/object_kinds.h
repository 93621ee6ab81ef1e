/*
 * Seven enums number the pieces, and after each one ENGINE_ENUM lists the matching names as
 * strings. No enumerator has an explicit value, so the numbers come purely from position, counting
 * from None at 0. A new kind therefore belongs at the end of its enum, with its string at the end
 * of the list; putting it anywhere else renumbers whatever follows it. The numbers overlap between
 * enums, so a stored number can be read only by someone who knows which enum it belongs to.
 */
#pragma once
// The kinds of the pieces a map is built from. The numbers are stored in map data, so each
// name keeps its value; content names them by the names given here.
#include "engine/core/reflect.h"

// Charge and Nova came after the first five, then the bomb thrower, the doctor and the chest,
// so they follow them; the super nova boss follows the first nine bosses.
enum class EnemyTypeData { None, Knife, Shooter, Tanker, Bonus, Grab, Charge, Nova, Bomb, Doctor, Chest };
// The macro receives only the type and the strings, so order is what ties a string to its
// enumerator: counting from 0, "Charge" is string 6 and EnemyTypeData::Charge is 6.
ENGINE_ENUM(EnemyTypeData, "None", "Knife", "Shooter", "Tanker", "Bonus", "Grab", "Charge", "Nova", "Bomb", "Doctor",
            "Chest")

enum class BossTypeData {
    // The first nine bosses are alphabetical and BossNovaSuper breaks the run on purpose of
    // numbering: it is 10, whereas placing it after BossNova (7) would push BossSpear from 8 to 9
    // and BossWolverine from 9 to 10.
    None, BossBomber, BossFlame, BossGolem, BossKnife, BossMagic, BossNinja, BossNova, BossSpear, BossWolverine,
    BossNovaSuper
};
// Eleven strings for the values 0 to 10; a missing one would shift every name after it.
ENGINE_ENUM(BossTypeData, "None", "BossBomber", "BossFlame", "BossGolem", "BossKnife", "BossMagic", "BossNinja",
            "BossNova", "BossSpear", "BossWolverine", "BossNovaSuper")

enum class ItemsTypeData { None, ItemPlusHealth, Vali, ItemTakeGun, TriggerSoundSceneBoss, ZoomInCamera, ZoomOutCamera };
// The zoom kinds close the list as 5 and 6, so the next item kind would be 7.
ENGINE_ENUM(ItemsTypeData, "None", "ItemPlusHealth", "Vali", "ItemTakeGun", "TriggerSoundSceneBoss", "ZoomInCamera",
            "ZoomOutCamera")

enum class ObstaclesTypeData {
    // Digits inside a name say nothing about its value: Obs_trap3 is 12, between Obs_Toxic (11)
    // and Obs_Trap_Ninja (13).
    None, Obs_Gas, Obs_Saw_Upright, Obs_RotateHammer, Obs_SpikePit, Obs_SpikeBarrier_Anim_Variant, Obs_Hammer,
    Obs_Fire, Obs_RotateObstacle, Obs_ShurikenObstacle, Obs_Spikes, Obs_Toxic, Obs_trap3, Obs_Trap_Ninja, Obs_Tube
};
// Fifteen strings, None included, for the values 0 to 14. Case counts as written: "Obs_trap3" has
// a small t, "Obs_Trap_Ninja" a capital one.
ENGINE_ENUM(ObstaclesTypeData, "None", "Obs_Gas", "Obs_Saw_Upright", "Obs_RotateHammer", "Obs_SpikePit",
            "Obs_SpikeBarrier_Anim_Variant", "Obs_Hammer", "Obs_Fire", "Obs_RotateObstacle", "Obs_ShurikenObstacle",
            "Obs_Spikes", "Obs_Toxic", "Obs_trap3", "Obs_Trap_Ninja", "Obs_Tube")

// Pieces of the building maps.
enum class MapBuidingObjectTypeData {
    // Fence is 10 and Fence01 to Fence03 are 11 to 13, so the suffix is not an offset from None. A
    // Fence04 would have to follow Wall12mm, as 19, and not Fence03.
    None, Map_Building_Block_Barier, Map_Building_Block_Board, Map_Building_Block_Box, Map_Building_Block_Box_Blu,
    Map_Building_Block_Broken, Map_Building_Block_Concrete, Map_Building_Block_ConcrtePipe,
    Map_Building_Block_ElevatorBot, Map_Building_Block_ElevatorTop, Map_Building_Block_Fence,
    Map_Building_Block_Fence01, Map_Building_Block_Fence02, Map_Building_Block_Fence03,
    Map_Building_Block_Holdup_Line, Map_Building_Block_Road2, Map_Building_Block_Wall4mm,
    Map_Building_Block_Wall4mm_Windown, Map_Building_Block_Wall12mm
};
// The strings repeat the enumerators letter for letter, "Barier", "Concrte" and "Windown"
// included; correcting the spelling here alone would change the name that content has to use.
ENGINE_ENUM(MapBuidingObjectTypeData, "None", "Map_Building_Block_Barier", "Map_Building_Block_Board",
            "Map_Building_Block_Box", "Map_Building_Block_Box_Blu", "Map_Building_Block_Broken",
            "Map_Building_Block_Concrete", "Map_Building_Block_ConcrtePipe", "Map_Building_Block_ElevatorBot",
            "Map_Building_Block_ElevatorTop", "Map_Building_Block_Fence", "Map_Building_Block_Fence01",
            "Map_Building_Block_Fence02", "Map_Building_Block_Fence03", "Map_Building_Block_Holdup_Line",
            "Map_Building_Block_Road2", "Map_Building_Block_Wall4mm", "Map_Building_Block_Wall4mm_Windown",
            "Map_Building_Block_Wall12mm")

// Pieces of the city maps.
enum class MapCityObjectTypeData {
    // The lockers count from 0 but start at value 11, so Locker4 is 15. The elevator halves are 6
    // and 7 here, against 8 and 9 among the building pieces.
    None, Map_City_Block_Chair, Map_City_Block_Closet, Map_City_Block_Computer, Map_City_Block_Coppy_Machine,
    Map_City_Block_DoorAnim, Map_City_Block_ElevatorBot, Map_City_Block_ElevatorTop, Map_City_Block_FlooweVase,
    Map_City_Block_GroundLevel, Map_City_Block_Lock, Map_City_Block_Locker0, Map_City_Block_Locker1,
    Map_City_Block_Locker2, Map_City_Block_Locker3, Map_City_Block_Locker4, Map_City_Block_Sofa,
    Map_City_Block_Table, Map_City_Block_Tolet, Map_City_Block_Water_Jug
};
// Twenty strings for the values 0 to 19, in the enum's order.
ENGINE_ENUM(MapCityObjectTypeData, "None", "Map_City_Block_Chair", "Map_City_Block_Closet", "Map_City_Block_Computer",
            "Map_City_Block_Coppy_Machine", "Map_City_Block_DoorAnim", "Map_City_Block_ElevatorBot",
            "Map_City_Block_ElevatorTop", "Map_City_Block_FlooweVase", "Map_City_Block_GroundLevel",
            "Map_City_Block_Lock", "Map_City_Block_Locker0", "Map_City_Block_Locker1", "Map_City_Block_Locker2",
            "Map_City_Block_Locker3", "Map_City_Block_Locker4", "Map_City_Block_Sofa", "Map_City_Block_Table",
            "Map_City_Block_Tolet", "Map_City_Block_Water_Jug")

// Pieces of the laboratory maps.
enum class MapLaboratoryObjectTypeData {
    // This enum also runs from 0 to 19, like the city one, so the range of a number cannot tell
    // the two apart: 12 is Monster here and Locker1 there.
    None, Map_Laboratory_Block_Board, Map_Laboratory_Block_Bone, Map_Laboratory_Block_Bottle,
    Map_Laboratory_Block_Box, Map_Laboratory_Block_DNA, Map_Laboratory_Block_ElevatorBot,
    Map_Laboratory_Block_ElevatorTop, Map_Laboratory_Block_Machine_Cyclinder, Map_Laboratory_Block_Machine_Rectangle,
    Map_Laboratory_Block_Machine_withPeople, Map_Laboratory_Block_Main_Machine, Map_Laboratory_Block_Monster,
    Map_Laboratory_Block_polySurface2, Map_Laboratory_Block_Research_Tube, Map_Laboratory_Block_Research_Tube02,
    Map_Laboratory_Block_Research_Tube_Red, Map_Laboratory_Block_Research_Tube_Yellow,
    Map_Laboratory_Block_Research_Tube_Spide, Map_Laboratory_Block_Spider_Table
};
// "Research_Tube_Spide" (18) stands after "Research_Tube_Yellow" (17), so sorting this list by
// name would break its match with the enum.
ENGINE_ENUM(MapLaboratoryObjectTypeData, "None", "Map_Laboratory_Block_Board", "Map_Laboratory_Block_Bone",
            "Map_Laboratory_Block_Bottle", "Map_Laboratory_Block_Box", "Map_Laboratory_Block_DNA",
            "Map_Laboratory_Block_ElevatorBot", "Map_Laboratory_Block_ElevatorTop",
            "Map_Laboratory_Block_Machine_Cyclinder", "Map_Laboratory_Block_Machine_Rectangle",
            "Map_Laboratory_Block_Machine_withPeople", "Map_Laboratory_Block_Main_Machine",
            "Map_Laboratory_Block_Monster", "Map_Laboratory_Block_polySurface2", "Map_Laboratory_Block_Research_Tube",
            "Map_Laboratory_Block_Research_Tube02", "Map_Laboratory_Block_Research_Tube_Red",
            "Map_Laboratory_Block_Research_Tube_Yellow", "Map_Laboratory_Block_Research_Tube_Spide",
            "Map_Laboratory_Block_Spider_Table")
