#pragma once
// The process's one sound output. It opens on first use: the real device when the app has
// installed one (the window app installs the mixer's), otherwise, when asked (headless runs,
// tests) or when the real one does not open, the silent device. The silent device decodes clips
// too, so whether a clip decodes, its length and the engine's record of what plays are the same
// whichever device is in use.
#include <memory>
#include <string>

namespace engine::audio {

enum class Device { Real, Silent };

// A decoded clip as the device holds it.
class Sound {
public:
    virtual ~Sound() = default;
};

// What the engine asks of a device. Voices are numbered 0 .. kVoices - 1.
class Output {
public:
    virtual ~Output() = default;
    // Null when the file cannot be decoded, with `error` saying why; else `length` in seconds.
    virtual std::unique_ptr<Sound> decode(const std::string& file, float& length, std::string& error) = 0;
    virtual void play(int voice, const Sound& sound, bool loop) = 0;
    virtual void halt(int voice) = 0;
    virtual void pause(int voice) = 0;  // -1: every voice
    virtual void resume(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;  // 0 .. 1
    virtual void setMasterVolume(float volume) = 0;       // 0 .. 1
};

// Opens the real device; null with `why` set when it does not open.
using RealDeviceOpener = std::unique_ptr<Output> (*)(std::string& why);

// Installs the real device; takes effect if the device has not opened yet.
void installRealDevice(RealDeviceOpener open);
// Asks for the silent device; takes effect if the device has not opened yet.
void useSilentDevice();
// Opens the device if need be and tells which one is in use.
Device device();
Output& output();
// How many voices can sound at once.
inline constexpr int kVoices = 32;

}  // namespace engine::audio
