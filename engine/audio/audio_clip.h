#pragma once
// A sound, "<path>.wav" or "<path>.ogg" in the content, decoded once when it is loaded by the
// device in use. A file that cannot be decoded is reported once with its name and loads as a clip
// that plays nothing, so the game goes on without it.
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/resources.h"

namespace engine {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    AudioClip(std::string path, std::string file, std::unique_ptr<audio::Sound> sound, float length);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    float length() const { return length_; }
    bool decoded() const { return sound_ != nullptr; }
    const audio::Sound* sound() const { return sound_.get(); }

    // Decodes a file; never null (an undecodable file gives a clip that plays nothing).
    static std::shared_ptr<AudioClip> decode(const std::string& path, const std::string& file);

private:
    std::string path_, file_;
    std::unique_ptr<audio::Sound> sound_;
    float length_;
};

template <>
struct ResourceLoader<AudioClip> {
    static std::shared_ptr<AudioClip> load(Resources& resources, const std::string& path);
};

}  // namespace engine
