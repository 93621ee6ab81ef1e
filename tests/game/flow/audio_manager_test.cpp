/*
 * Builds an AudioManager from JSON content in a temporary world and checks what it makes the audio
 * system play. The fixture writes two tone files, opens a world on their directory and registers
 * the component types; build then instantiates the manager with its two player objects. Calls go
 * in by sound number, and the results are read back from the audio system's history rather than
 * from the manager.
 */
#include "game/flow/audio_manager.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/register.h"
#include "engine/core/content_error.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "game/flow/flow_types.h"
#include "tests/engine/audio/test_clips.h"
#include "tests/engine/core/content_fixture.h"

namespace {

// An audio manager from content: sound 0 the looping theme, 9 the hit; the others unset.
class AudioManagerTest : public enginetest::ContentFixture {
protected:
    // Chosen once for the suite, before the first world exists, so that no test needs sound
    // hardware.
    static void SetUpTestSuite() { engine::audio::useSilentDevice(); }
    void SetUp() override {
        // The base fixture goes first; the clips are then written to the content directory before
        // the world is opened on it.
        ContentFixture::SetUp();
        write("Sounds/theme.wav", audiotest::toneWav(1.f));
        write("Sounds/hit.wav", audiotest::toneWav(0.25f));
        world = std::make_unique<engine::World>(dir.string());
        engine::registerAudioTypes();
        game::registerFlowTypes();
    }
    AudioManager* build(const engine::Json& managerFields) {
        engine::Json manager = managerFields;
        manager["type"] = "AudioManager";
        // The manager's musicSource and sfxSource fields name these two children, so a test leaves
        // a player out by omitting the field, not the object.
        engine::Json root = {{"name", "AudioManager"},
                             {"components", {manager}},
                             {"children", {{{"name", "Music"}, {"components", {{{"type", "AudioSource"}}}}},
                                           {{"name", "Sfx"}, {"components", {{{"type", "AudioSource"}}}}}}}};
        world->instantiate(*engine::Template::compile(root, "test", world->resources(), world->layers()));
        // Instantiating the template is what sets the singleton, so it is read only afterwards.
        return Singleton<AudioManager>::Instance();
    }
    static engine::Json sounds() {
        engine::Json list = engine::Json::array();
        list.push_back({{"sound", "Sounds/theme"}, {"volume", 0.5}, {"isloop", true}});
        // The position in the list is the sound number; eight nulls fill 1 to 8 so that the hit
        // lands on 9.
        for (int i = 1; i < 9; ++i) list.push_back(nullptr);
        list.push_back({{"sound", "Sounds/hit"}, {"volume", 0.8}, {"isloop", false}});
        return list;
    }
    engine::AudioSystem& system() { return world->system<engine::AudioSystem>(); }
    std::unique_ptr<engine::World> world;
};

TEST_F(AudioManagerTest, PlaysSoundsByNumberOnTheirPlayers) {
    AudioManager* am = build({{"audio", sounds()}, {"musicSource", "Music"}, {"sfxSource", "Sfx"}});
    ASSERT_NE(am, nullptr);
    am->PlayMusic(0);
    am->PlayOneShot(9);
    am->PlayOneShot(9);
    auto played = system().history();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clip, "Sounds/theme");
    EXPECT_EQ(played[0].source, "Music");
    EXPECT_TRUE(played[0].loop);
    EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
    EXPECT_EQ(played[1].source, "Sfx");
    EXPECT_TRUE(played[1].oneShot);
    EXPECT_FLOAT_EQ(played[1].volume, 0.8f);
    // Both hits sound at once on the one Sfx source: a second one-shot does not cut off the first.
    EXPECT_EQ(system().soundingCount("Sounds/hit"), 2);

    am->PauseAudio();
    EXPECT_TRUE(system().pausedAll());
    am->ResumeAudio();
    EXPECT_FALSE(system().pausedAll());
}

TEST_F(AudioManagerTest, UnsetNumbersAndMissingPlayersPlayNothing) {
    AudioManager* am = build({{"audio", sounds()}, {"sfxSource", "Sfx"}});
    am->PlayMusic(0);  // no music player
    // Each number misses in its own way: 3 is a null entry, 13 lies past the ten entries and -1
    // lies before them.
    am->PlayOneShot(3);
    am->PlayOneShot(13);
    am->PlayOneShot(-1);
    EXPECT_TRUE(system().history().empty());
}

TEST_F(AudioManagerTest, AMistakeInASoundEntryNamesItsPlace) {
    engine::Json bad = sounds();
    // An unknown key is a content error, and its place must give both the list index and the key.
    bad[9]["loud"] = true;
    try {
        build({{"audio", bad}});
        FAIL() << "expected a content error";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(e.place().find("audio[9].loud"), std::string::npos) << e.what();
    }
}

}  // namespace
