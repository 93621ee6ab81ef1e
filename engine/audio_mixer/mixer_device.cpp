/*
 * Plays sounds through SDL2_mixer, with one mixer channel for each engine voice. openMixer()
 * starts SDL audio, opens the mixer and passes the format it got to MixerOutput.
 * installMixerDevice() only registers that opener; nothing opens until the output is first used.
 */
#include "engine/audio_mixer/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/audio/audio_device.h"

namespace engine::audio {
namespace {

struct MixerSound : Sound {
    explicit MixerSound(Mix_Chunk* c) : chunk(c) {}
    ~MixerSound() override { Mix_FreeChunk(chunk); }
    Mix_Chunk* chunk;
};

// Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 90 where cutting off
// would give 89.
int mixerVolume(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f); }

class MixerOutput : public Output {
public:
    MixerOutput(int frequency, int channels, int bytesPerSample)
        : bytesPerSecond_(static_cast<float>(frequency * channels * bytesPerSample)) {}

    std::unique_ptr<Sound> decode(const std::string& file, float& length, std::string& error) override {
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) {
            error = Mix_GetError();
            return nullptr;
        }
        // The chunk is already converted to the output format: at 44100 Hz, 2 channels and 2 bytes
        // a sample, 352800 bytes are 2 s.
        length = static_cast<float>(chunk->alen) / bytesPerSecond_;
        return std::make_unique<MixerSound>(chunk);
    }
    void play(int voice, const Sound& sound, bool loop) override {
        // The cast holds because the sounds come from this output's own decode().
        Mix_PlayChannel(voice, static_cast<const MixerSound&>(sound).chunk, loop ? -1 : 0);
    }
    void halt(int voice) override { Mix_HaltChannel(voice); }
    void pause(int voice) override { Mix_Pause(voice); }
    void resume(int voice) override { Mix_Resume(voice); }
    void setVolume(int voice, float volume) override { Mix_Volume(voice, mixerVolume(volume)); }
    void setMasterVolume(float volume) override { Mix_MasterVolume(mixerVolume(volume)); }

private:
    float bytesPerSecond_;
};

std::unique_ptr<Output> openMixer(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kVoices);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may have opened with another format than asked for, and clip lengths depend on
    // the real one.
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::make_unique<MixerOutput>(frequency, channels, SDL_AUDIO_BITSIZE(format) / 8);
}

}  // namespace

void installMixerDevice() { installRealDevice(openMixer); }

}  // namespace engine::audio
