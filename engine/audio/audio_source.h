#pragma once
// A sound player on an object (the game's music player and effects player are two of them):
// one clip of its own with volume and loop, and any number of one-shots that overlap.
#include "engine/audio/audio_clip.h"
#include "engine/core/reflect.h"

namespace engine {

class AudioSource : public Component {
public:
    using Super = Component;

    ResourceRef<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    static void reflect(Fields<AudioSource>& f) {
        f("clip", &AudioSource::clip)("volume", &AudioSource::volume, {.min = 0, .max = 1})("loop", &AudioSource::loop);
        f("mute", &AudioSource::mute)("playOnAwake", &AudioSource::playOnAwake);
    }

    // Plays `clip` from its start with `loop`, in place of what this source played before (its
    // one-shots go on).
    void play();
    // Plays a clip once beside whatever sounds; several may overlap. `loop` does not apply.
    void playOneShot(const AudioClip* oneShot, float volumeScale = 1);
    void playOneShot(const ResourceRef<AudioClip>& oneShot, float volumeScale = 1);
    // Stops everything this source plays, one-shots too.
    void stop();
    void pause();
    void unPause();
    // Its own clip is playing and not paused on its own (pausing all sounds leaves this true).
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
