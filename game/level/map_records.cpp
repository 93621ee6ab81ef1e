/*
 * Converts the vector texts held by the records into engine::Vec3. The getters parse their text
 * anew at each call and keep no result, so a changed field shows in the next call, and code that
 * needs a vector often should hold on to it.
 */
#include "game/level/map_records.h"

#include "game/level/vector_text.h"

engine::Vec3 MapObject::GetPosition() const { return vectorFromText(positionObject); }
engine::Vec3 MapObject::GetChildPosition() const { return vectorFromText(childPositonObject); }
engine::Vec3 MapObject::GetRotation() const { return vectorFromText(rotationObject); }
engine::Vec3 MapObject::GetSizeObject() const { return vectorFromText(sizeObject); }
engine::Vec3 MapObject::GetSizeCollider() const { return vectorFromText(sizeCollider); }
engine::Vec3 MapObject::GetSizeNavmeshObstacle() const { return vectorFromText(sizeNavmeshObstacle); }

// Takes the texts and the list by value and moves them into the record, so temporaries are not
// copied again. The vector texts are stored unparsed; their content first matters when a getter
// reads them.
EnemyData::EnemyData(EnemyTypeData enemyType_, BossTypeData bossTypeData_, std::string position_,
                     std::string rotation_, std::string scale_, float maxHealth_,
                     std::vector<engine::Ref<engine::Transform>> postionAttack_, float speedMovement_,
                     float fovDistance_, float timeDealyAttack_, std::string nameCheckBullet_,
                     engine::LayerMask targetMask_, engine::LayerMask obstacleMask_, float damage_,
                     float speedBullet_)
    : enemyType(enemyType_), bossTypeData(bossTypeData_), position(std::move(position_)),
      rotation(std::move(rotation_)), scale(std::move(scale_)), maxHealth(maxHealth_),
      postionAttack(std::move(postionAttack_)), speedMovement(speedMovement_), fovDistance(fovDistance_),
      timeDealyAttack(timeDealyAttack_), nameCheckBullet(std::move(nameCheckBullet_)), targetMask(targetMask_),
      obstacleMask(obstacleMask_), damage(damage_), speedBullet(speedBullet_) {}

engine::Vec3 EnemyData::GetPosition() const { return vectorFromText(position); }
engine::Vec3 EnemyData::GetChildPosition() const { return vectorFromText(rotation); }
engine::Vec3 EnemyData::GetRotation() const { return vectorFromText(scale); }
