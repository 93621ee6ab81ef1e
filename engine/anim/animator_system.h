#pragma once
// Advances the world's animators and clip players in the animation phase of the frame.
#include <cstddef>
#include <vector>

#include "engine/core/system.h"

namespace engine {

class Animator;
class Animation;

class AnimatorSystem : public System {
public:
    static constexpr SystemOrder order = SystemOrder::Animators;
    explicit AnimatorSystem(World& world) : System(world) {}
    void onAnimation() override;

    void add(Animator* a);
    void remove(Animator* a);
    void add(Animation* a);
    void remove(Animation* a);
    size_t animatorCount() const;

private:
    template <class T>
    static void compact(std::vector<T*>& list);
    std::vector<Animator*> animators_;
    std::vector<Animation*> clips_;
    bool dirty_ = false;
};

}  // namespace engine
