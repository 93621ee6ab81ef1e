#pragma once
// The real sound output, on SDL2_mixer. Only the window app links it; headless programs keep the
// silent device.
namespace engine::audio {

// Makes the mixer the device that opens on first use (unless the silent one was asked for).
void installMixerDevice();

}  // namespace engine::audio
