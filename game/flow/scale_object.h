#pragma once
// A pulsing HUD element (the shop button). At the start of stages 2 to 10 it also shows the
// notification badge on its first child.
#include "engine/core/component.h"

class ScaleObject : public engine::Component {
public:
    static constexpr const char* badgeClip = "FXD_ShopNotify_ShowIn";
    void onEnable() override;
};
