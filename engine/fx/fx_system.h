#pragma once
// Advances the world's particle effects on game time, in the animation phase of the frame.
#include <cstddef>
#include <vector>

#include "engine/core/system.h"

namespace engine {

class ParticleSystem;

class FxSystem : public System {
public:
    static constexpr SystemOrder order = SystemOrder::Effects;
    explicit FxSystem(World& world) : System(world) {}
    void onAnimation() override;
    void add(ParticleSystem* p);
    void remove(ParticleSystem* p);
    // Every enabled effect, for the renderer; removed ones read as null until the next step.
    const std::vector<ParticleSystem*>& systems() const { return systems_; }

private:
    std::vector<ParticleSystem*> systems_;
    bool dirty_ = false;
};

}  // namespace engine
