#pragma once
// The game's sounds by number (0 player death, 1 enemy death, 3 pick-up, 5 chest, 7 door,
// 8 melee strike, 9 hit, 10 reward, 11 boss area, 12 upgrade, 13 explosion), on one music
// player and one effects player. A number with no entry, or a missing player, plays nothing.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "game/flow/singleton.h"

// One sound: its clip, volume and loop flag. In content: {"sound": "Sounds/hit", "volume": 0.8,
// "isloop": false}, or null for a number with no sound.
struct Audio {
    engine::ResourceRef<engine::AudioClip> sound;
    float volume = 1;
    bool isloop = false;
};

template <>
struct engine::FieldCodec<Audio> {
    using Bound = Audio;
    static Audio bind(const Json& j, BindContext& ctx);
    static const Audio& resolve(const Bound& b, const InstanceContext&) { return b; }
};

class AudioManager : public Singleton<AudioManager> {
public:
    std::vector<Audio> audio;  // indexed by the sound numbers
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> sfxSource;

    static void reflect(engine::Fields<AudioManager>& f);

    // Plays sound `index` as the music, with its loop flag and volume.
    void PlayMusic(int index);
    // Plays sound `index` once on the effects player; one-shots overlap.
    void PlayOneShot(int index);
    // Every game sound at once.
    void PauseAudio();
    void ResumeAudio();

private:
    const Audio* entry(int index) const;
};
