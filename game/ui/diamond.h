#pragma once
// The diamond balance on the shop.
#include "engine/ui/text.h"
#include "game/flow/singleton.h"

class Diamond : public Singleton<Diamond> {
public:
    using Super = engine::Component;
    engine::Ref<engine::Text> txtDiamond;

    static void reflect(engine::Fields<Diamond>& f) { f("txtDiamond", &Diamond::txtDiamond); }

    void UpdateText();
    // Adds to the stored balance; for a control to be bound to.
    void AddDiamond(int amount);

protected:
    void start() override { UpdateText(); }
};
