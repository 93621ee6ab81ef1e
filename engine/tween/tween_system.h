#pragma once
// The world's tweens: pooled records advanced in the tween phase of each frame. Records are
// reused, so a frame that only runs tweens allocates nothing. Game code uses engine::tween (tween.h).
#include <deque>
#include <vector>

#include "engine/core/system.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenSystem : public System {
public:
    static constexpr SystemOrder order = SystemOrder::Tweens;
    explicit TweenSystem(World& world) : System(world) {}

    void onTweens() override;

    // What a tween drives; one of the accessor pairs is set.
    enum class Value : uint8_t { Float, Vec2, Vec3 };
    struct Access {
        Value type = Value::Vec3;
        tween::FloatGet getF = nullptr;
        tween::FloatSet setF = nullptr;
        tween::Vec2Get get2 = nullptr;
        tween::Vec2Set set2 = nullptr;
        tween::Vec3Get get3 = nullptr;
        tween::Vec3Set set3 = nullptr;
    };
    enum class Kind : uint8_t { Value, Rotation, Shake };

    struct Record {
        uint32_t generation = 1;
        bool inUse = false;
        bool killed = false;
        bool started = false;
        bool unscaled = false;
        bool useCurve = false;
        bool fadeOut = false;
        Kind kind = Kind::Value;
        RotateMode rotateMode = RotateMode::Fast;
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::OutQuad;
        uint8_t mask = axes::XYZ;
        ObjectId target;
        Access access;
        Vec3 start, end, change;
        float duration = 0;
        float delayLeft = 0;
        float elapsed = 0;  // within the current loop
        int loops = 1;      // -1: without end
        int loopsDone = 0;
        Curve curve;
        std::function<void()> onStart, onComplete;
        // Shakes.
        float strength = 0, randomness = 0;
        int vibrato = 0, segments = 0, segment = -1;
        Vec3 shakeFrom, shakeTo;
        uint32_t rng = 0;
    };

    // Called by the tween functions.
    Tween create(Object& target, Kind kind, const Access& access, Vec3 end, float duration, uint8_t mask);
    Record* find(uint32_t index, uint32_t generation);
    Record* find(const Tween& t) { return t.system_ == this ? find(t.index_, t.generation_) : nullptr; }
    void kill(Record& r, bool complete);
    int killTarget(ObjectId target, bool complete);
    int killAll(bool complete);
    int activeCount() const;
    // A seed for a shake's own generator, so shakes leave the game's random draws alone.
    uint32_t nextSeed() { return shakeSeed_ = (shakeSeed_ * 1664525u + 1013904223u) | 1u; }

private:
    void advance(Record& r, Object& target, float dt);
    void begin(Record& r, Object& target);
    void apply(Record& r, Object& target, float fraction);
    Vec3 read(const Record& r, Object& target) const;
    void write(const Record& r, Object& target, Vec3 value) const;
    void nextShakeSegment(Record& r);
    void finish(Record& r, Object& target);
    void release(uint32_t index);
    void call(std::function<void()>& callback, const char* what);

    std::deque<Record> records_;  // stable addresses: callbacks may start tweens mid-update
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;
    uint32_t shakeSeed_ = 0x9e3779b9u;
};

}  // namespace engine
