#pragma once
// An engine module that takes part in the frame (physics, navigation, tweens, UI, renderer...).
// Systems that share a phase run in the order of `SystemOrder`, whatever order they were first
// used in; a system names its place with `static constexpr SystemOrder order`.
namespace engine {

class World;

// The order of systems within every phase, first to last.
enum class SystemOrder {
    First,       // probes that must see a phase before every engine system (benchmark clocks)
    Ui,          // UiSystem: this frame's pointer events and scripted clicks
    Gui,         // ImmediateGui: a new frame's labels start empty
    Physics,     // Physics: the step and its trigger calls
    Tweens,      // TweenSystem
    Animators,   // AnimatorSystem, before the effects its events may start
    Effects,     // FxSystem: particles
    Navigation,  // Navigation: agents
    Audio,       // AudioSystem
    Scene,       // RenderSystem: what the window draws; it takes part in no phase
    Last,        // systems the engine does not name, and probes that must see a phase last
};

class System {
public:
    // A system's place in every phase; one that does not name its own runs last.
    static constexpr SystemOrder order = SystemOrder::Last;

    explicit System(World& world) : world_(world) {}
    virtual ~System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    virtual void onInput() {}        // UI events from this frame's input
    virtual void onPhysics() {}      // physics step and trigger calls
    virtual void onTweens() {}
    virtual void onAnimation() {}    // animators and their events
    virtual void onNavigation() {}   // navigation agents
    virtual void onEndOfFrame() {}   // after destroys, before a scene load
    virtual void onSceneUnloaded() {}

    World& world() const { return world_; }

private:
    friend class World;
    World& world_;
    SystemOrder order_ = SystemOrder::Last;  // set by the world from the type's `order`
};

}  // namespace engine
