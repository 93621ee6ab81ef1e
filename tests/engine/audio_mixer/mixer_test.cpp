// The real device on SDL2_mixer, opened on SDL's "dummy" driver so that it needs no sound card:
// it decodes as the silent device does and the voices the engine plays really sound in the mixer.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register.h"
#include "engine/audio_mixer/mixer_device.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/engine/audio/test_clips.h"
#include "tests/engine/core/content_fixture.h"

namespace engine {
namespace {

struct MixerFixture : enginetest::ContentFixture {
    std::unique_ptr<World> world;
    AudioSource* source = nullptr;

    static void SetUpTestSuite() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio::installMixerDevice();
        audio::device();
        // The mixer marks a pause with SDL's tick count, and a pause at tick 0 reads as none.
        SDL_Delay(2);
    }
    void SetUp() override {
        ContentFixture::SetUp();
        write("Sounds/hit.wav", audiotest::toneWav(0.5f));
        write("Sounds/boss.ogg", audiotest::toneOgg(0.75f));
        write("Sounds/broken.wav", "RIFF this is not a sound");
        world = std::make_unique<World>(dir.string());
        registerAudioTypes();
        source = world->createObject("AudioManager")->addComponent<AudioSource>();
    }
    std::shared_ptr<const AudioClip> clip(const std::string& path) { return world->resources().load<AudioClip>(path); }
};

TEST_F(MixerFixture, TheMixerDecodesClipsToTheSameLengthsAndTurnsAwayBrokenOnes) {
    ASSERT_EQ(audio::device(), audio::Device::Real);
    EXPECT_NEAR(clip("Sounds/hit")->length(), 0.5f, 0.01f);
    EXPECT_NEAR(clip("Sounds/boss")->length(), 0.75f, 0.02f);
    log::Capture capture;
    EXPECT_FALSE(clip("Sounds/broken")->decoded());
    EXPECT_EQ(capture.count("broken.wav: cannot be decoded"), 1u);
}

TEST_F(MixerFixture, VoicesPlayPauseAndStopInTheMixer) {
    ASSERT_EQ(audio::device(), audio::Device::Real);
    source->clip = ResourceRef<AudioClip>("Sounds/hit", clip("Sounds/hit"));
    source->loop = true;
    source->volume = 0.5f;
    source->play();
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2) << "half volume on the first voice";
    world->system<AudioSystem>().pauseAll();
    EXPECT_EQ(Mix_Paused(-1), 1);
    world->system<AudioSystem>().resumeAll();
    EXPECT_EQ(Mix_Paused(-1), 0);
    source->stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
}  // namespace engine
