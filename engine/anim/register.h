#pragma once
namespace engine {
// Registers the animation components (Animator, Animation) for content.
void registerAnimTypes();
}  // namespace engine
