/*
 * Lets an object play sounds by passing requests to the world's AudioSystem, which owns the voices
 * and finds them again by this source's address. The source keeps no playing state, only the
 * settings the system reads from it.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace engine {

void AudioSource::play() {
    AudioSystem& sounds = world().system<AudioSystem>();
    // Comes before the clip lookup, so the old clip ends even when the lookup gives null.
    sounds.stopSource(*this, true);
    if (const AudioClip* c = clip.get(world().resources())) sounds.start(*this, *c, false, 1);
}

void AudioSource::playOneShot(const AudioClip* oneShot, float volumeScale) {
    if (oneShot) world().system<AudioSystem>().start(*this, *oneShot, true, volumeScale);
}

void AudioSource::playOneShot(const ResourceRef<AudioClip>& oneShot, float volumeScale) {
    playOneShot(oneShot.get(world().resources()), volumeScale);
}

void AudioSource::stop() { world().system<AudioSystem>().stopSource(*this, false); }
void AudioSource::pause() { world().system<AudioSystem>().pauseSource(*this, true); }
void AudioSource::unPause() { world().system<AudioSystem>().pauseSource(*this, false); }

bool AudioSource::isPlaying() const {
    // A world without an audio system counts as not playing.
    const AudioSystem* sounds = world().findSystem<AudioSystem>();
    return sounds && sounds->sourcePlaying(*this);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    if (AudioSystem* sounds = world().findSystem<AudioSystem>()) sounds->stopSource(*this, false);
}

}  // namespace engine
