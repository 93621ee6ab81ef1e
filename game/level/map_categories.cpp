/*
 * Ties each category word of a map to its marker component, the marker's field and the permitted
 * kind names; findMapCategory searches this one table.
 */
#include "game/level/map_categories.h"

#include "game/level/object_kinds.h"

std::span<const MapCategory> mapCategories() {
    // Static, so the returned span and the pointers from findMapCategory stay valid after the
    // call. The marker strings must match the names in registerLevelTypes.
    static const MapCategory categories[] = {
        {"enemy", "EnemyType", "enemyTypeData", engineEnumNames(EnemyTypeData{})},
        {"boss", "BossType", "bossType", engineEnumNames(BossTypeData{})},
        {"item", "ItemType", "itemsTypeData", engineEnumNames(ItemsTypeData{})},
        {"obstacle", "ObstacleType", "obstaclesType", engineEnumNames(ObstaclesTypeData{})},
        {"building", "MapbuildingType", "mapBuidingObjectType", engineEnumNames(MapBuidingObjectTypeData{})},
        {"city", "MapCityType", "mapCityObjectType", engineEnumNames(MapCityObjectTypeData{})},
        {"laboratory", "MapLaboratoryType", "mapLaboratoryObjectType", engineEnumNames(MapLaboratoryObjectTypeData{})},
    };
    return categories;
}

const MapCategory* findMapCategory(std::string_view word) {
    // The comparison is exact, so "Enemy" does not find "enemy".
    for (const MapCategory& c : mapCategories())
        if (c.word == word) return &c;
    return nullptr;
}
