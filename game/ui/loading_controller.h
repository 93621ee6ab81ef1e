#pragma once
// The loader scene: frees what the last scene left cached, then loads the game.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

class LoadingController : public engine::Component {
public:
    using Super = engine::Component;
    static constexpr std::string_view gameScene = "Game";
    static void reflect(engine::Fields<LoadingController>&) {}

protected:
    void start() override;
};
