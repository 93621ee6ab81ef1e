#pragma once
// The game's sounds by number, on one music player and one effects player. A number with no
// entry, or a missing player, plays nothing.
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
    static std::string written() { return "{sound, volume, isloop} or null"; }
};

// The sound numbers: an entry's index in AudioManager::audio.
enum class Sound {
    PlayerDeath = 0,
    EnemyDeath = 1,
    PickUp = 3,  // health or a special gun
    Chest = 5,   // a chest or suitcase opens
    Door = 7,
    Strike = 8,  // a melee blow
    Hit = 9,
    Reward = 10,
    BossArea = 11,
    Upgrade = 12,
    Explosion = 13,
    EnemyHit = 14,    // a bullet lands on an enemy
    LevelClear = 15,  // the last enemy or suitcase of the map
    Dash = 16,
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

// Plays `sound` once on the scene's effects player; nothing when the scene has no AudioManager.
void PlaySound(Sound sound);
