#pragma once
// What a world has to draw, kept as components enable and disable: cameras, mesh renderers,
// lights, the ambient light, and the sources of camera-facing billboards (particles). It holds
// no GL state, so headless worlds have it too; the window's renderer reads it.
#include <algorithm>
#include <vector>

#include "engine/core/system.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {

class Camera;
class MeshRenderer;
class Light;

// One camera-facing square in the world.
struct Billboard {
    Vec3 position;
    float size = 1;
    Color color = Color::white();
};

// Anything that draws billboards (a particle system) adds itself here while it is enabled; the
// renderer asks every source for its billboards each drawn frame.
class BillboardSource {
public:
    virtual ~BillboardSource() = default;
    virtual void collectBillboards(std::vector<Billboard>& out) const = 0;
};

struct RenderStats {
    int meshDrawCalls = 0;
    int uiDrawCalls = 0;
    int billboardDrawCalls = 0;
    int triangles = 0;
};

class RenderSystem : public System {
public:
    static constexpr SystemOrder order = SystemOrder::Scene;
    using System::System;

    Color ambientLight{0.45f, 0.45f, 0.5f, 1};

    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<BillboardSource*>& billboardSources() const { return billboards_; }

    void add(Camera* c) { addTo(cameras_, c); }
    void remove(Camera* c) { removeFrom(cameras_, c); }
    void add(MeshRenderer* r) { addTo(renderers_, r); }
    void remove(MeshRenderer* r) { removeFrom(renderers_, r); }
    void add(Light* l) { addTo(lights_, l); }
    void remove(Light* l) { removeFrom(lights_, l); }
    void add(BillboardSource* b) { addTo(billboards_, b); }
    void remove(BillboardSource* b) { removeFrom(billboards_, b); }

    // Filled by the renderer after each drawn frame.
    RenderStats stats;

private:
    template <class T>
    static void addTo(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T>
    static void removeFrom(std::vector<T*>& list, T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<BillboardSource*> billboards_;
};

// Registers the render component classes with the class registry.
void registerRenderTypes();

}  // namespace engine
