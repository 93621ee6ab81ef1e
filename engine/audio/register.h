#pragma once
namespace engine {
// Registers the sound components (AudioSource) for content.
void registerAudioTypes();
}  // namespace engine
