#pragma once
// The device that sounds nothing. It still reads every clip (WAV, OGG Vorbis) for its length and
// turns away a file that does not decode, as the real device would.
#include "engine/audio/audio_device.h"

namespace engine::audio {

class SilentOutput : public Output {
public:
    std::unique_ptr<Sound> decode(const std::string& file, float& length, std::string& error) override;
    void play(int, const Sound&, bool) override {}
    void halt(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    void setVolume(int, float) override {}
    void setMasterVolume(float) override {}
};

}  // namespace engine::audio
