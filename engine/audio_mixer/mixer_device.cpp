#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/core/log.h"

namespace engine::audio {
namespace {

bool gSilentWanted = false;
bool gTried = false;
Device gDevice = Device::None;

bool openMixer(const char* driver) {
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kVoices);
    return true;
}

}  // namespace

void useSilentDevice() { gSilentWanted = true; }

Device device() {
    if (gTried) return gDevice;
    gTried = true;
    if (!gSilentWanted && openMixer(nullptr)) {
        gDevice = Device::Real;
    } else {
        if (!gSilentWanted) log::warn(std::string("no audio device opens (") + SDL_GetError() + "); sound is silent");
        gDevice = openMixer("dummy") ? Device::Silent : Device::None;
        if (gDevice == Device::None) log::warn(std::string("no audio mixer opens: ") + Mix_GetError());
    }
    return gDevice;
}

bool outputFormat(int& frequency, int& channels, int& bytesPerSample) {
    if (device() == Device::None) return false;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return false;
    bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    return true;
}

}  // namespace engine::audio
