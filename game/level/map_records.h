#pragma once
// Plain records of one placed map object and one placed enemy with its settings, the form a
// map-building tool reads and writes. Vectors are held as vector text ("x,y,z").
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/math/vec.h"
#include "game/level/object_kinds.h"

struct MapObject {
    MapBuidingObjectTypeData mapBuildingType = MapBuidingObjectTypeData::None;
    MapCityObjectTypeData mapCityType = MapCityObjectTypeData::None;
    MapLaboratoryObjectTypeData mapLaboratoryType = MapLaboratoryObjectTypeData::None;
    ItemsTypeData itemsType = ItemsTypeData::None;
    ObstaclesTypeData obstaclesType = ObstaclesTypeData::None;
    std::string sizeObject;
    std::string sizeCollider;
    std::string sizeNavmeshObstacle;
    std::string positionObject;
    std::string rotationObject;
    std::string childPositonObject;
    bool boxColliderEnable = false;
    bool isCarveNavmeshEnable = false;

    engine::Vec3 GetPosition() const;
    engine::Vec3 GetChildPosition() const;
    engine::Vec3 GetRotation() const;
    engine::Vec3 GetSizeObject() const;
    engine::Vec3 GetSizeCollider() const;
    engine::Vec3 GetSizeNavmeshObstacle() const;
};

struct EnemyData {
    EnemyTypeData enemyType = EnemyTypeData::None;
    BossTypeData bossTypeData = BossTypeData::None;
    std::string position;
    std::string rotation;
    std::string scale;
    float maxHealth = 0;
    std::vector<engine::Ref<engine::Transform>> postionAttack;
    float speedMovement = 0;
    float fovDistance = 0;
    float timeDealyAttack = 0;
    std::string nameCheckBullet;
    engine::LayerMask targetMask = 0;
    engine::LayerMask obstacleMask = 0;
    float damage = 0;
    float speedBullet = 0;

    EnemyData() = default;
    EnemyData(EnemyTypeData enemyType, BossTypeData bossTypeData, std::string position, std::string rotation,
              std::string scale, float maxHealth, std::vector<engine::Ref<engine::Transform>> postionAttack,
              float speedMovement, float fovDistance, float timeDealyAttack, std::string nameCheckBullet,
              engine::LayerMask targetMask, engine::LayerMask obstacleMask, float damage, float speedBullet);

    engine::Vec3 GetPosition() const;
    // These two read the texts the records have always paired them with: the child position
    // comes from `rotation` and the rotation from `scale`. Nothing calls them; tools that build
    // maps from these records must write their texts accordingly.
    engine::Vec3 GetChildPosition() const;
    engine::Vec3 GetRotation() const;
};
