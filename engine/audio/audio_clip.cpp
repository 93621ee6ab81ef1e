/*
 * Turns a content path into a shared AudioClip. The loader finds the file, decode() hands it to
 * the device in use, and the clip owns the sound that comes back. A path with no file gives null,
 * while a file that does not decode gives a clip with no sound.
 */
#include "engine/audio/audio_clip.h"

#include <mutex>
#include <unordered_set>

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

AudioClip::AudioClip(std::string path, std::string file, std::unique_ptr<audio::Sound> sound, float length)
    : path_(std::move(path)), file_(std::move(file)), sound_(std::move(sound)), length_(length) {}

std::shared_ptr<AudioClip> AudioClip::decode(const std::string& path, const std::string& file) {
    float length = 0;
    std::string error;
    std::unique_ptr<audio::Sound> sound = audio::output().decode(file, length, error);
    if (!sound) {
        reportOnce(file, file + ": cannot be decoded (" + error + "); it plays nothing");
        // The device may have set a length before it failed, and a clip that plays nothing must
        // report zero.
        length = 0;
    }
    return std::make_shared<AudioClip>(path, file, std::move(sound), length);
}

std::shared_ptr<AudioClip> ResourceLoader<AudioClip>::load(Resources& resources, const std::string& path) {
    std::string file = resources.findFile(path, {".wav", ".ogg"});
    if (file.empty()) return nullptr;
    return AudioClip::decode(path, file);
}

}  // namespace engine
