#pragma once
// A special-gun pick-up placed in a map. It shows for a gun the player does not own when the
// level was restarted by a continue (or always with `isShow`), displays the gun's model, and
// when the player walks in gives that gun for the model's `timeAlive` seconds.
#include "engine/core/template.h"
#include "engine/physics/collider.h"

class ItemTakeGuns : public engine::Component {
public:
    using Super = engine::Component;
    int index = 9;  // player gun number of the special gun
    engine::Ref<engine::Transform> postionSpawn;
    bool isShow = false;
    engine::ResourceRef<engine::Template> loadResource;

    static void reflect(engine::Fields<ItemTakeGuns>& f) {
        f("index", &ItemTakeGuns::index)("postionSpawn", &ItemTakeGuns::postionSpawn)("isShow", &ItemTakeGuns::isShow)(
            "loadResource", &ItemTakeGuns::loadResource);
    }

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    // The HUD's countdown of the special gun, run on the HUD.
    void ShowGunTimer(float seconds);
};
