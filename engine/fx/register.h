#pragma once
namespace engine {
// Registers the effect components (ParticleSystem) for content.
void registerFxTypes();
}  // namespace engine
