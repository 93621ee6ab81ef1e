#pragma once
// The world's sounds: which clip plays on which voice, for how long, paused or not. The same
// record is kept whether the device is real or silent, so tests and headless runs can
// ask what played. Voices advance on real time (a frozen game still sounds).
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/handle.h"
#include "engine/core/system.h"

namespace engine {

class AudioClip;
class AudioSource;

class AudioSystem : public System {
public:
    static constexpr SystemOrder order = SystemOrder::Audio;
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    void onEndOfFrame() override;

    // Pause and resume every sound at once (a source paused on its own stays paused).
    void pauseAll();
    void resumeAll();
    bool pausedAll() const { return pausedAll_; }
    void setMasterVolume(float volume);
    float masterVolume() const { return master_; }

    // One line of the record of what played.
    struct Played {
        std::string clip;    // resource path
        std::string source;  // the source's object name
        float volume = 0;
        bool loop = false;
        bool oneShot = false;
        double at = 0;  // real seconds since the world began
    };
    // The last plays, oldest first.
    std::vector<Played> history() const;
    int playCount(std::string_view clipPath) const;
    // Voices sounding now (not paused), all or of one clip.
    int soundingCount(std::string_view clipPath = {}) const;

    // Called by sources.
    void start(AudioSource& source, const AudioClip& clip, bool oneShot, float volumeScale);
    void stopSource(const AudioSource& source, bool mainOnly);
    void pauseSource(const AudioSource& source, bool paused);
    bool sourcePlaying(const AudioSource& source) const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        Ref<AudioSource> source;
        float elapsed = 0;
        float volumeScale = 1;
        float applied = -1;  // volume last given to the device
        bool live = false, loop = false, oneShot = false, paused = false;
    };
    struct Record {
        std::shared_ptr<const AudioClip> clip;
        std::string sourceName;
        float volume = 0;
        bool loop = false, oneShot = false;
        double at = 0;
    };
    int freeVoice();
    void end(int voice);
    void applyVolume(int voice, const AudioSource& source);

    std::array<Voice, audio::kVoices> voices_;
    static constexpr size_t kHistory = 256;
    std::array<Record, kHistory> history_;
    size_t historyCount_ = 0;
    audio::Output& output_;
    bool pausedAll_ = false;
    float master_ = 1;
};

}  // namespace engine
