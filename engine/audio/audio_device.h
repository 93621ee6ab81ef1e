#pragma once
// The process's one sound output, on SDL2_mixer. It opens on first use: the real device, or a
// silent one when asked (headless runs, tests) or when no real device opens. The silent device
// still mixes, so clips decode and play the same way and the engine's record of what plays is the
// same whichever device is in use.
namespace engine::audio {

enum class Device { None, Real, Silent };

// Asks for the silent device; takes effect if the device has not opened yet.
void useSilentDevice();
// Opens the device if need be and tells which one is in use (None: no mixer at all).
Device device();
// The mixer's output format, for clip lengths; false when no mixer is open.
bool outputFormat(int& frequency, int& channels, int& bytesPerSample);
// How many voices can sound at once.
inline constexpr int kVoices = 32;

}  // namespace engine::audio
