#pragma once
// A world with real physics, the scene's factory, pools and sound player, an in-memory save,
// and gun and bullet templates built in code.
#include <string>

#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/storage/store.h"
#include "game/character/base_character.h"
#include "game/flow/audio_manager.h"
#include "game/flow/create_controller.h"
#include "game/flow/flow_types.h"
#include "game/flow/object_pooling.h"
#include "game/player/player_types.h"
#include "tests/game/player/player_fixture.h"

namespace playertest {

// A character that does nothing of its own: the holder of guns and the target of bullets.
struct Dummy : BaseCharacter {
    using Super = BaseCharacter;
    int hits = 0;
    void TakeHit(float damage, Collider* hit) override {
        ++hits;
        BaseCharacter::TakeHit(damage, hit);
    }
    void CharacterIdle() override {}
    void CharacterMove() override {}
    void CharacterAttack() override {}
    void CharacterDestroy() override {}
};

class WeaponWorld : public PlayerWorld {
protected:
    AudioManager* audio = nullptr;

    WeaponWorld() {
        game::registerFlowTypes();
        game::registerPlayerTypes();
        registerPhysicsTypes();
        Store::instance().openInMemory();
        ObjectPooling::dic_PoolingObject.clear();
        put("Fx/Blood", {{"name", "Blood"}, {"active", false}, {"components", {{{"type", "Explosion"}}}}});
        world.instantiate(*compile({{"name", "Factory"}, {"components", {{{"type", "CreateController"}, {"blood", "Fx/Blood"}}}}}));
        audio = world.createObject("Audio")->addComponent<AudioManager>();
        // A bullet template: a small trigger sphere, inactive until fired.
        put("Bullets/Bullet", {{"name", "Bullet"},
                               {"active", false},
                               {"components", {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.1}},
                                               {{"type", "BulletController"}}}}});
    }

    std::shared_ptr<Template> compile(const Json& j) { return Template::compile(j, "test", world.resources(), world.layers()); }
    void put(const std::string& path, const Json& j) { world.resources().put<Template>(path, compile(j)); }

    // A gun model with `muzzles` muzzle points, spread 20 degrees apart and 0.5 ahead.
    static Json gunModel(const std::string& name, const std::string& type, int muzzles, float damage, float fireRate) {
        Json children = Json::array(), spawn = Json::array();
        for (int i = 0; i < muzzles; ++i) {
            const float yaw = (static_cast<float>(i) - static_cast<float>(muzzles - 1) / 2) * 20;
            children.push_back({{"name", "Muzzle" + std::to_string(i)}, {"position", {0, 0, 0.5}}, {"rotation", {0, yaw, 0}}});
            spawn.push_back("Muzzle" + std::to_string(i));
        }
        return {{"name", name},
                {"components",
                 {{{"type", type},
                   {"damage", damage},
                   {"speedBullet", 30},
                   {"fireRate", fireRate},
                   {"animatorName", name},
                   {"bulletPrefab", "Bullets/Bullet"},
                   {"projectileSpawn", spawn}}}},
                {"children", children}};
    }

    // A character standing at `at`, tagged and layered as `tag`, with a collider for bullets.
    Dummy* dummy(const std::string& name, Vec3 at, const std::string& tag, int layer) {
        GameObject* o = world.createObject(name);
        o->tag = tag;
        o->setLayer(layer);
        o->transform().setPosition(at);
        auto* c = o->addComponent<CapsuleCollider>();
        c->setCenter({0, 1, 0});
        return o->addComponent<Dummy>();
    }
};

}  // namespace playertest
