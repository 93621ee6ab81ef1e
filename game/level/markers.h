/*
 * Seven component types share one pattern: each holds a single enum value from object_kinds.h and
 * hands it to the engine's field system through reflect, under a name given as a string. Each
 * value starts at None, so a label whose field was not filled in reads as no kind at all. The
 * labels do not know of each other, and nothing here stops an object from carrying two.
 */
#pragma once
// Labels that tell which catalogue kind an object of a map template is. They carry no behaviour.
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "game/level/object_kinds.h"

class EnemyType : public engine::Component {
public:
    EnemyTypeData enemyTypeData = EnemyTypeData::None;
    // The string is written apart from the member pointer, so renaming the member does not rename
    // the field that data refers to.
    static void reflect(engine::Fields<EnemyType>& f) { f("enemyTypeData", &EnemyType::enemyTypeData); }
};

class BossType : public engine::Component {
public:
    BossTypeData bossType = BossTypeData::None;
    static void reflect(engine::Fields<BossType>& f) { f("bossType", &BossType::bossType); }
};

class ItemType : public engine::Component {
public:
    ItemsTypeData itemsTypeData = ItemsTypeData::None;
    static void reflect(engine::Fields<ItemType>& f) { f("itemsTypeData", &ItemType::itemsTypeData); }
};

class ObstacleType : public engine::Component {
public:
    ObstaclesTypeData obstaclesType = ObstaclesTypeData::None;
    static void reflect(engine::Fields<ObstacleType>& f) { f("obstaclesType", &ObstacleType::obstaclesType); }
};

class MapbuildingType : public engine::Component {
public:
    // The value has meaning only together with its component type, as the map enums reuse the same
    // numbers.
    MapBuidingObjectTypeData mapBuidingObjectType = MapBuidingObjectTypeData::None;
    static void reflect(engine::Fields<MapbuildingType>& f) {
        f("mapBuidingObjectType", &MapbuildingType::mapBuidingObjectType);
    }
};

class MapCityType : public engine::Component {
public:
    MapCityObjectTypeData mapCityObjectType = MapCityObjectTypeData::None;
    static void reflect(engine::Fields<MapCityType>& f) { f("mapCityObjectType", &MapCityType::mapCityObjectType); }
};

class MapLaboratoryType : public engine::Component {
public:
    MapLaboratoryObjectTypeData mapLaboratoryObjectType = MapLaboratoryObjectTypeData::None;
    static void reflect(engine::Fields<MapLaboratoryType>& f) {
        f("mapLaboratoryObjectType", &MapLaboratoryType::mapLaboratoryObjectType);
    }
};
