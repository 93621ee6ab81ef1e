#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

#include <mutex>
#include <unordered_set>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"

namespace engine {
namespace {

void reportOnce(const std::string& file, const std::string& line) {
    static std::mutex mutex;
    static std::unordered_set<std::string> reported;
    std::lock_guard lock(mutex);
    if (reported.insert(file).second) log::error(line);
}

}  // namespace

AudioClip::AudioClip(std::string path, std::string file, Mix_Chunk* chunk, float length)
    : path_(std::move(path)), file_(std::move(file)), chunk_(chunk), length_(length) {}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::decode(const std::string& path, const std::string& file) {
    int frequency = 0, channels = 0, bytes = 0;
    if (!audio::outputFormat(frequency, channels, bytes)) {
        reportOnce(file, file + ": not decoded: no audio mixer");
        return std::make_shared<AudioClip>(path, file, nullptr, 0.f);
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        reportOnce(file, file + ": cannot be decoded (" + Mix_GetError() + "); it plays nothing");
        return std::make_shared<AudioClip>(path, file, nullptr, 0.f);
    }
    float length = static_cast<float>(chunk->alen) / static_cast<float>(frequency * channels * bytes);
    return std::make_shared<AudioClip>(path, file, chunk, length);
}

std::shared_ptr<AudioClip> ResourceLoader<AudioClip>::load(Resources& resources, const std::string& path) {
    std::string file = resources.findFile(path, {".wav", ".ogg"});
    if (file.empty()) return nullptr;
    return AudioClip::decode(path, file);
}

}  // namespace engine
