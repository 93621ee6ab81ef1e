#pragma once
// An engine module that takes part in the frame (physics, navigation, tweens, UI, renderer...).
// The world calls each phase of every system in the order the systems were created.
namespace engine {

class World;

class System {
public:
    explicit System(World& world) : world_(world) {}
    virtual ~System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    virtual void onInput() {}        // UI events from this frame's input
    virtual void onPhysics() {}      // physics step and trigger calls
    virtual void onTweens() {}
    virtual void onAnimation() {}    // animators and their events
    virtual void onNavigation() {}   // navigation agents
    virtual void onRender() {}       // drawing, after late update and before the GUI pass
    virtual void onEndOfFrame() {}   // after destroys, before a scene load
    virtual void onSceneUnloaded() {}

    World& world() const { return world_; }

private:
    World& world_;
};

}  // namespace engine
