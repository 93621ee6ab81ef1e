/*
 * Plays short generated sounds through AudioSource components and reads the result from the
 * World's AudioSystem: how many are sounding, what was started, and at which volume. A silent
 * device is chosen once for the suite, before a World is made, and sounds then advance as run()
 * steps the frames. The fixture puts two sources on one object, sfx for one-shots and music for a
 * clip of its own.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/engine/audio/test_clips.h"
#include "tests/engine/core/content_fixture.h"
#include "tests/support/frame_step.h"

namespace engine {
namespace {

using audiotest::toneOgg;
using audiotest::toneWav;

struct AudioFixture : enginetest::ContentFixture {
    std::unique_ptr<World> world;
    AudioSource* sfx = nullptr;
    AudioSource* music = nullptr;

    static void SetUpTestSuite() { audio::useSilentDevice(); }
    void SetUp() override {
        ContentFixture::SetUp();
        write("Sounds/hit.wav", toneWav(0.5f));
        write("Sounds/theme.wav", toneWav(1.f));
        write("Sounds/boss.ogg", toneOgg(0.75f));
        // Starts like a WAV file but has no valid content after the tag, so it loads and then
        // fails to decode.
        write("Sounds/broken.wav", "RIFF this is not a sound");
        world = std::make_unique<World>(dir.string());
        registerAudioTypes();
        GameObject* manager = world->createObject("AudioManager");
        sfx = manager->addComponent<AudioSource>();
        music = manager->addComponent<AudioSource>();
    }
    AudioSystem& sounds() { return world->system<AudioSystem>(); }
    std::shared_ptr<const AudioClip> clip(const std::string& path) { return world->resources().load<AudioClip>(path); }
    void run(float seconds) {
        int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < frames; ++i) world->frame(kStep);
    }
};

TEST_F(AudioFixture, TheSilentDeviceDecodesWavAndOggClips) {
    EXPECT_EQ(audio::device(), audio::Device::Silent);
    auto hit = clip("Sounds/hit");
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->decoded());
    EXPECT_NEAR(hit->length(), 0.5f, 0.01f);
    auto boss = clip("Sounds/boss");
    ASSERT_TRUE(boss);
    EXPECT_TRUE(boss->decoded()) << "OGG Vorbis";
    // The tolerance is twice the one for WAV.
    EXPECT_NEAR(boss->length(), 0.75f, 0.02f);
}

TEST_F(AudioFixture, OneShotsOverlapAndEndOnTheirOwn) {
    auto hit = clip("Sounds/hit");
    sfx->volume = 0.8f;
    sfx->playOneShot(hit.get());
    // The second shot starts while the first has 0.3 s left, so both sound at once.
    run(0.2f);
    sfx->playOneShot(hit.get(), 0.5f);
    EXPECT_EQ(sounds().soundingCount("Sounds/hit"), 2);
    EXPECT_FALSE(sfx->isPlaying()) << "one-shots are not the source's own clip";
    // At 0.55 s the first 0.5 s shot is over and the second is 0.35 s in.
    run(0.35f);
    EXPECT_EQ(sounds().soundingCount("Sounds/hit"), 1) << "the first has ended";
    run(0.3f);
    EXPECT_EQ(sounds().soundingCount(), 0);
    auto played = sounds().history();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "Sounds/hit");
    EXPECT_TRUE(played[1].oneShot);
    EXPECT_FLOAT_EQ(played[0].volume, 0.8f);
    // The source's volume times the shot's own: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(played[1].volume, 0.4f);
    EXPECT_EQ(played[1].source, "AudioManager");
    EXPECT_EQ(sounds().playCount("Sounds/hit"), 2);
}

TEST_F(AudioFixture, MusicLoopsUntilStoppedAndPausesWithEverything) {
    music->clip = ResourceRef<AudioClip>("Sounds/theme", clip("Sounds/theme"));
    music->loop = true;
    music->play();
    sfx->playOneShot(clip("Sounds/hit").get());
    world->time().timeScale = 0;  // sound runs on real time
    // Long enough for the 1 s theme to start over twice and for the 0.5 s hit to run out, although
    // game time stands still.
    run(2.5f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(sounds().soundingCount("Sounds/hit"), 0);

    sfx->playOneShot(clip("Sounds/hit").get());
    sounds().pauseAll();
    EXPECT_EQ(sounds().soundingCount(), 0);
    // Four times the hit's length: it could not still be sounding after resumeAll if paused time
    // counted.
    run(2.f);
    sounds().resumeAll();
    EXPECT_EQ(sounds().soundingCount("Sounds/hit"), 1) << "paused sounds did not run out";
    EXPECT_TRUE(music->isPlaying());

    music->pause();
    EXPECT_FALSE(music->isPlaying());
    music->unPause();
    EXPECT_TRUE(music->isPlaying());
    music->stop();
    EXPECT_FALSE(music->isPlaying());
    // Values above 1 are cut to 1.
    sounds().setMasterVolume(1.5f);
    EXPECT_FLOAT_EQ(sounds().masterVolume(), 1.f);
}

TEST_F(AudioFixture, UndecodableClipIsReportedOnceAndPlaysNothing) {
    log::Capture capture;
    auto broken = clip("Sounds/broken");
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->decoded());
    // Empties the cache so that the next load meets the bad file afresh; the message must still
    // appear only once. The clip held in broken outlives the clearing.
    world->resources().clear();
    clip("Sounds/broken");
    EXPECT_EQ(capture.count("broken.wav: cannot be decoded"), 1u);
    sfx->playOneShot(broken.get());
    EXPECT_EQ(sounds().soundingCount(), 0);
    EXPECT_TRUE(sounds().history().empty());
}

TEST_F(AudioFixture, SoundsEndWithTheirSource) {
    music->clip = ResourceRef<AudioClip>("Sounds/theme", clip("Sounds/theme"));
    music->loop = true;
    music->play();
    sfx->playOneShot(clip("Sounds/hit").get());
    run(0.1f);
    // Both sources sit on this object. At 0.2 s the hit would still have 0.3 s to go and the theme
    // would loop on, so silence can only come from the removal.
    world->destroy(&music->gameObject());
    run(0.1f);
    EXPECT_EQ(sounds().soundingCount(), 0);
}

TEST_F(AudioFixture, PlayOnAwakeFromATemplateField) {
    GameObject* o = world->createObject("Ambience");
    o->setActive(false);
    auto* source = o->addComponent<AudioSource>();
    // Only the path is given, so the source has to load the clip itself when it wakes.
    source->clip = ResourceRef<AudioClip>("Sounds/theme", nullptr);
    source->playOnAwake = true;
    o->setActive(true);
    EXPECT_TRUE(source->isPlaying());
    run(1.2f);
    EXPECT_FALSE(source->isPlaying()) << "not looping: it ends";
    o->setActive(false);
    // Counts starts, not sounds in progress, so the one start on awake still shows after the clip
    // has ended.
    EXPECT_EQ(sounds().playCount("Sounds/theme"), 1);
}

}  // namespace
}  // namespace engine
