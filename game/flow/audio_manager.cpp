/*
 * Plays sounds looked up by number in a table bound from content. Both play calls go through
 * entry(), which turns a number outside the table into null, then copy the entry's settings onto
 * their source and start it. Pausing and resuming act on the world's whole audio system, not just
 * on these two sources.
 */
#include "game/flow/audio_manager.h"

#include "engine/audio/audio_system.h"

Audio engine::FieldCodec<Audio>::bind(const Json& j, BindContext& ctx) {
    // A null still fills its slot in the list, so the sounds after it keep their numbers; the
    // Sound values skip 2, 4 and 6.
    if (j.is_null()) return {};  // a number with no sound
    if (!j.is_object()) ctx.fail(std::string("expected {\"sound\", \"volume\", \"isloop\"}, got ") + jsonTypeName(j));
    // Members left out of the content keep the defaults: no clip, volume 1 and no loop.
    Audio a;
    std::string base = ctx.place;
    for (const auto& [member, value] : j.items()) {
        ctx.place = base + "." + member;
        if (member == "sound") a.sound = FieldCodec<ResourceRef<AudioClip>>::bind(value, ctx);
        else if (member == "volume") a.volume = FieldCodec<float>::bind(value, ctx);
        else if (member == "isloop") a.isloop = FieldCodec<bool>::bind(value, ctx);
        else ctx.fail("unknown member (one of: sound, volume, isloop)");
    }
    ctx.place = base;
    return a;
}

void AudioManager::reflect(engine::Fields<AudioManager>& f) {
    f("audio", &AudioManager::audio)("musicSource", &AudioManager::musicSource)("sfxSource", &AudioManager::sfxSource);
}

const Audio* AudioManager::entry(int index) const {
    if (index < 0 || index >= static_cast<int>(audio.size())) return nullptr;
    return &audio[static_cast<size_t>(index)];
}

void AudioManager::PlayMusic(int index) {
    engine::AudioSource* music = musicSource.get();
    const Audio* a = entry(index);
    if (!music || !a) return;
    music->clip = a->sound;
    music->loop = a->isloop;
    music->volume = a->volume;
    music->play();
}

void AudioManager::PlayOneShot(int index) {
    engine::AudioSource* sfx = sfxSource.get();
    const Audio* a = entry(index);
    if (!sfx || !a) return;
    sfx->loop = a->isloop;
    sfx->volume = a->volume;
    sfx->playOneShot(a->sound);
}

void PlaySound(Sound sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(static_cast<int>(sound));
}

void AudioManager::PauseAudio() { world().system<engine::AudioSystem>().pauseAll(); }
void AudioManager::ResumeAudio() { world().system<engine::AudioSystem>().resumeAll(); }
