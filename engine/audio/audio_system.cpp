/*
 * Maps the sounds of one world onto the device's fixed set of voices. start() takes a voice, plays
 * the clip and writes a line of history; onEndOfFrame() then updates volumes, counts elapsed time
 * and frees voices that are finished or have lost their source. Voices end through end(), which
 * keeps table and device in step. The device is never asked what plays: the table alone decides.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : System(world), output_(audio::output()) {}

AudioSystem::~AudioSystem() {
    // The output belongs to the process and outlives this world, so a voice left live could go on
    // sounding.
    for (int i = 0; i < audio::kVoices; ++i)
        if (voices_[i].live) end(i);
}

// Returns a voice that is not live, ending a one-shot to get one if need be. Main clips are not
// taken, so 32 of them at once give -1 and start() drops the new sound.
int AudioSystem::freeVoice() {
    int oldest = -1;
    for (int i = 0; i < audio::kVoices; ++i) {
        if (!voices_[i].live) return i;
        // When every voice sounds, the one-shot that has sounded longest gives way.
        if (voices_[i].oneShot && (oldest < 0 || voices_[i].elapsed > voices_[oldest].elapsed)) oldest = i;
    }
    if (oldest >= 0) end(oldest);
    return oldest;
}

void AudioSystem::start(AudioSource& source, const AudioClip& clip, bool oneShot, float volumeScale) {
    if (!clip.decoded()) return;  // reported when it was loaded; the game goes on without it
    int v = freeVoice();
    if (v < 0) return;
    Voice& voice = voices_[v];
    voice.clip = clip.shared_from_this();
    voice.source = &source;
    voice.elapsed = 0;
    voice.volumeScale = volumeScale;
    // No clamped volume equals -1, so applyVolume() is sure to set the device, whose voice may
    // still have the last clip's volume.
    voice.applied = -1;
    voice.live = true;
    voice.loop = !oneShot && source.loop;
    voice.oneShot = oneShot;
    voice.paused = false;
    applyVolume(v, source);
    output_.play(v, *clip.sound(), voice.loop);
    // The new sound must wait as well; voice.paused stays false, so resumeAll() will let it go.
    if (pausedAll_) output_.pause(v);
    Record& r = history_[historyCount_ % kHistory];
    r.clip = voice.clip;
    r.sourceName = source.gameObject().name;
    // Recorded as asked for, before mute and clamping.
    r.volume = source.volume * volumeScale;
    r.loop = voice.loop;
    r.oneShot = oneShot;
    r.at = world().time().unscaledTime;
    ++historyCount_;
}

void AudioSystem::end(int v) {
    Voice& voice = voices_[v];
    // Halted before the clip is released, since reset() may free the sound the device is reading.
    output_.halt(v);
    voice.live = false;
    voice.clip.reset();
    voice.source = nullptr;
}

void AudioSystem::applyVolume(int v, const AudioSource& source) {
    Voice& voice = voices_[v];
    float volume = source.mute ? 0.f : std::clamp(source.volume * voice.volumeScale, 0.f, 1.f);
    if (volume == voice.applied) return;
    voice.applied = volume;
    output_.setVolume(v, volume);
}

void AudioSystem::stopSource(const AudioSource& source, bool mainOnly) {
    for (int i = 0; i < audio::kVoices; ++i)
        if (voices_[i].live && voices_[i].source.get() == &source && (!mainOnly || !voices_[i].oneShot)) end(i);
}

void AudioSystem::pauseSource(const AudioSource& source, bool paused) {
    for (int i = 0; i < audio::kVoices; ++i) {
        Voice& voice = voices_[i];
        if (!voice.live || voice.source.get() != &source || voice.paused == paused) continue;
        voice.paused = paused;
        // While everything is paused only the flag changes; resumeAll() reads it later to decide
        // which voices go on.
        if (!pausedAll_) paused ? output_.pause(i) : output_.resume(i);
    }
}

bool AudioSystem::sourcePlaying(const AudioSource& source) const {
    for (const Voice& voice : voices_)
        if (voice.live && !voice.oneShot && !voice.paused && voice.source.get() == &source) return true;
    return false;
}

void AudioSystem::pauseAll() {
    if (pausedAll_) return;
    pausedAll_ = true;
    output_.pause(-1);
}

void AudioSystem::resumeAll() {
    if (!pausedAll_) return;
    pausedAll_ = false;
    for (int i = 0; i < audio::kVoices; ++i)
        if (voices_[i].live && !voices_[i].paused) output_.resume(i);
}

void AudioSystem::setMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.f, 1.f);
    output_.setMasterVolume(master_);
}

void AudioSystem::onEndOfFrame() {
    const float dt = world().time().unscaledDeltaTime;
    for (int i = 0; i < audio::kVoices; ++i) {
        Voice& voice = voices_[i];
        if (!voice.live) continue;
        AudioSource* source = voice.source.get();
        if (!source) {
            end(i);  // its source is gone, and its sound with it
            continue;
        }
        applyVolume(i, *source);
        if (voice.paused || pausedAll_) continue;
        voice.elapsed += dt;
        // The end comes from the clip's length, not from the device: at 0.25 s a frame, a 1 s clip
        // is freed on the fourth frame. Paused time is not counted.
        if (!voice.loop && voice.elapsed >= voice.clip->length()) end(i);
    }
}

std::vector<AudioSystem::Played> AudioSystem::history() const {
    std::vector<Played> out;
    size_t n = std::min(historyCount_, kHistory);
    // Play number k sits in slot k % 256. After 300 plays k runs from 44 to 299, and slots 0 to 43
    // hold the newest 44.
    for (size_t k = historyCount_ - n; k < historyCount_; ++k) {
        const Record& r = history_[k % kHistory];
        out.push_back({r.clip->path(), r.sourceName, r.volume, r.loop, r.oneShot, r.at});
    }
    return out;
}

// Counts within the last 256 plays, not since the world began.
int AudioSystem::playCount(std::string_view clipPath) const {
    int count = 0;
    size_t n = std::min(historyCount_, kHistory);
    for (size_t k = historyCount_ - n; k < historyCount_; ++k)
        if (history_[k % kHistory].clip->path() == clipPath) ++count;
    return count;
}

int AudioSystem::soundingCount(std::string_view clipPath) const {
    int count = 0;
    for (const Voice& voice : voices_)
        if (voice.live && !voice.paused && !pausedAll_ && (clipPath.empty() || voice.clip->path() == clipPath)) ++count;
    return count;
}

}  // namespace engine
