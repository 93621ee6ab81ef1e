/*
 * Builds a small playable scene in code: a walled floor with crates, a character assembled from
 * simple meshes, and a HUD whose touch area steers that character. loadDemoScene registers a
 * builder that runs buildMap, buildCapsule and buildHud in turn; the transform returned by the
 * second goes to the third, where the joystick takes it as its target. From then on pointer events
 * set the joystick's drag vector, and its update turns that vector into movement frame by frame.
 * The helpers above the builders create mesh and UI objects and return them for further setup.
 */
#include "apps/liftshot/demo_scene.h"

#include <cstdio>

#include "engine/scene/camera.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/pointer.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"

namespace liftshot {
namespace {

using namespace engine;

constexpr float kHalfWidth = 7, kHalfDepth = 12;  // the map's floor, in world units

// Drags steer the capsule like the game's joystick: the vector from the press to the pointer,
// capped at `maxRadius` pixels, sets direction and speed; the knob follows the finger.
class DemoJoystick : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler {
public:
    // While this is empty the stick still tracks the pointer, but update moves nothing.
    Ref<Transform> target;
    Ref<RectTransform> base, knob;
    // Drag length that gives full speed. It must stay above zero, because update divides by it.
    float maxRadius = 100;
    float speed = 6;
    // When set, update replaces the drag with a vector computed from the clock, so the pointer no
    // longer steers.
    bool bot = false;

    void onPointerDown(const PointerEventData& e) override {
        // The first finger owns the stick until it lifts; a second one pressed meanwhile is
        // ignored here and fails the id checks in onDrag and onPointerUp.
        if (finger_ != kNoFinger) return;
        finger_ = e.pointerId;
        press_ = e.position;
        drag_ = {};
        if (RectTransform* b = base.get()) {
            Vec2 local;
            if (getComponent<RectTransform>()->screenPointToLocal(e.position, local)) b->anchoredPosition = local;
            b->gameObject().setActive(true);
        }
    }
    void onDrag(const PointerEventData& e) override {
        if (e.pointerId != finger_) return;
        drag_ = e.position - press_;
        // The knob shows direction only: it sits 85 units out however long the drag is. A drag of
        // (30, 40) normalizes to (0.6, 0.8) and puts it at (51, 68).
        if (RectTransform* k = knob.get()) k->anchoredPosition = drag_.normalized() * 85.f;
    }
    void onPointerUp(const PointerEventData& e) override {
        if (e.pointerId != finger_) return;
        finger_ = kNoFinger;
        // update keeps reading drag_ after the release, so without this reset the capsule would go
        // on moving.
        drag_ = {};
        if (RectTransform* b = base.get()) b->gameObject().setActive(false);
    }
    void update() override {
        Vec2 v = drag_;
        if (bot) {
            float t = static_cast<float>(world().time().time);
            // The two rates differ, so the heading wanders instead of tracing one circle. The
            // vector can be longer than maxRadius, which the cap below takes care of.
            v = Vec2{std::cos(t * 0.7f), std::sin(t * 0.9f)} * maxRadius;
        }
        float length = std::min(v.length(), maxRadius);
        Transform* t = target.get();
        // Below one pixel there is no usable direction, so the capsule keeps its place and the way
        // it last faced.
        if (!t || length < 1) return;
        // Speed grows with the drag up to the cap: (30, 40) is 50 pixels long, so with a radius of
        // 100 dir is (0.3, 0.4) and a speed of 6 gives 3 units per second.
        Vec2 dir = v.normalized() * (length / maxRadius);
        Vec3 p = t->position() + Vec3{dir.x, 0, dir.y} * (speed * world().time().deltaTime);
        // The walls fill the outermost unit of the floor, so the centre is held to x -6..6 and z
        // -11..11. This is the only limit applied here; crates do not stop the capsule.
        p.x = std::clamp(p.x, -kHalfWidth + 1, kHalfWidth - 1);
        p.z = std::clamp(p.z, -kHalfDepth + 1, kHalfDepth - 1);
        t->setPosition(p);
        t->setForward({dir.x, 0, dir.y});
    }

private:
    // Marks that no pointer is held. No real pointer id may equal it, or onPointerDown would take
    // the stick as free while that pointer holds it.
    static constexpr int kNoFinger = -1000;
    int finger_ = kNoFinger;
    Vec2 press_, drag_;
};

// The frame-time label of the immediate-mode layer.
class DemoFrameTime : public Component {
public:
    // Moves a tenth of the way to the newest frame time, which keeps the label readable: from 16.7
    // ms, one frame of 26.7 ms shows as 17.7 ms. Unscaled time keeps the reading independent of
    // the game's time scale.
    void update() override { smoothed_ += (world().time().unscaledDeltaTime - smoothed_) * 0.1f; }
    void onGui() override {
        const int w = Screen::width(), h = Screen::height();
        char text[64];
        std::snprintf(text, sizeof text, "%.1f ms (%.0f FPS)", smoothed_ * 1000, smoothed_ > 0 ? 1 / smoothed_ : 0);
        gui::label({0, 0, static_cast<float>(w), static_cast<float>(2 * h / 100)}, text, 2 * h / 75);
    }

private:
    float smoothed_ = 1.f / 60;
};

MaterialRef makeMaterial(Color color, std::string texture = {}, Vec2 scale = {1, 1}) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->mainTexture = std::move(texture);
    m->mainTextureScale = scale;
    return m;
}

// Position and scale are relative to the parent when one is given. The material is shared, not
// copied, so changing its colour later changes all the objects made with it.
GameObject* meshObject(World& w, const std::string& name, const char* shape, const MaterialRef& material, Vec3 position,
                       Vec3 scale, Transform* parent = nullptr) {
    GameObject* o = w.createObject(name, parent);
    o->transform().setLocalPosition(position);
    o->transform().setLocalScale(scale);
    auto* r = o->addComponent<MeshRenderer>();
    r->mesh = Mesh::builtin(shape);
    r->sharedMaterial = material;
    return o;
}

RectTransform* uiObject(World& w, const std::string& name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                        Vec2 position, Vec2 size) {
    GameObject* o = w.createObject(name, parent);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

Image* image(World& w, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size,
             Color color) {
    Image* img = uiObject(w, name, parent, anchor, anchor, pivot, position, size)->gameObject().addComponent<Image>();
    img->color = color;
    return img;
}

Text* text(World& w, const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size,
           const std::string& s, int fontSize, TextAnchor alignment) {
    Text* t = uiObject(w, name, parent, anchor, anchor, {0.5f, 0.5f}, position, size)->gameObject().addComponent<Text>();
    t->setText(s);
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->raycastTarget = false;
    return t;
}

void buildMap(World& w, const DemoOptions& options) {
    GameObject* cam = w.createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 19, -11});
    cam->transform().lookAt({0, 0, 1});
    cam->addComponent<Camera>()->fieldOfView = 75;

    GameObject* sun = w.createObject("Sun");
    sun->transform().setEulerAngles({55, 30, 0});
    sun->addComponent<Light>();

    auto ground = makeMaterial(demo::kGround);
    auto wall = makeMaterial(demo::kWall);
    auto crate = makeMaterial({0.72f, 0.55f, 0.35f, 1}, "checker", {1, 1});
    GameObject* map = w.createObject("Map");
    meshObject(w, "Ground", "plane", ground, {0, 0, 0}, {kHalfWidth * 2, 1, kHalfDepth * 2}, &map->transform());
    // Walls: one box per metre along the border, as a map of tiles would have them.
    int n = 0;
    // These two rows run the full width, x from -6.5 to 6.5, and so include the corners: 14 boxes
    // a side. Each box is centred at half its height so that it stands on the floor.
    for (float x = -kHalfWidth + 0.5f; x < kHalfWidth; x += 1) {
        meshObject(w, "Wall " + std::to_string(n++), "box", wall, {x, 0.75f, kHalfDepth - 0.5f}, {1, 1.5f, 1}, &map->transform());
        meshObject(w, "Wall " + std::to_string(n++), "box", wall, {x, 0.75f, -kHalfDepth + 0.5f}, {1, 1.5f, 1}, &map->transform());
    }
    // The side walls start one box in, z from -10.5 to 10.5, because the rows above already fill
    // the corners. That makes 22 boxes a side and 72 wall boxes in all.
    for (float z = -kHalfDepth + 1.5f; z < kHalfDepth - 1; z += 1) {
        meshObject(w, "Wall " + std::to_string(n++), "box", wall, {-kHalfWidth + 0.5f, 0.75f, z}, {1, 1.5f, 1}, &map->transform());
        meshObject(w, "Wall " + std::to_string(n++), "box", wall, {kHalfWidth - 0.5f, 0.75f, z}, {1, 1.5f, 1}, &map->transform());
    }
    // Obstacles in a loose grid that leaves the middle free for the capsule.
    for (int i = 0; i < options.obstacles; ++i) {
        // The multipliers scatter the crates the same way on every run: x falls on -5..5 and z on
        // -9.5..8.5. As 11 and 19 share no factor, a cell repeats only after 209 crates.
        float x = -kHalfWidth + 2 + static_cast<float>((i * 7) % 11);
        float z = -kHalfDepth + 2.5f + static_cast<float>((i * 5) % 19);
        // Skipped indices are not replaced, so there can be fewer crates than options.obstacles,
        // with gaps in their names. Index 32 lands on (-1, -1.5) and is left out.
        if (std::abs(x) < 2 && std::abs(z) < 2) continue;
        meshObject(w, "Crate " + std::to_string(i), "box", crate, {x, 0.4f, z}, {0.8f, 0.8f, 0.8f}, &map->transform());
    }
}

// A character made of parts: body capsule, head sphere and a gun box.
Transform* buildCapsule(World& w) {
    // The root has no mesh and keeps its own scale, so the scales of the parts below do not
    // distort one another. Moving or turning it carries them all along.
    GameObject* player = w.createObject("Player");
    player->transform().setPosition({0, 1, 0});
    meshObject(w, "Body", "capsule", makeMaterial({0.95f, 0.55f, 0.15f, 1}), {0, 0, 0}, {0.9f, 0.5f, 0.9f}, &player->transform());
    meshObject(w, "Head", "sphere", makeMaterial({0.98f, 0.85f, 0.7f, 1}), {0, 0.8f, 0}, {0.6f, 0.6f, 0.6f}, &player->transform());
    meshObject(w, "Gun", "cylinder", makeMaterial({0.2f, 0.2f, 0.22f, 1}), {0.35f, 0.2f, 0.35f}, {0.15f, 0.25f, 0.15f},
               &player->transform())
        ->transform()
        .setLocalEulerAngles({90, 0, 0});
    return &player->transform();
}

void buildHud(World& w, Transform* player, const DemoOptions& options) {
    GameObject* hud = w.createObject("HUD");
    hud->addComponent<RectTransform>();
    hud->addComponent<Canvas>();
    Transform* root = &hud->transform();

    // The joystick area comes first so that everything else lies above it.
    RectTransform* area = uiObject(w, "JoystickArea", root, {0, 0}, {1, 0.6f}, {0.5f, 0.5f}, {}, {});
    // An invisible image gives the area something for the pointer to hit.
    area->gameObject().addComponent<Image>()->color = Color::clear();
    auto* stick = area->gameObject().addComponent<DemoJoystick>();
    stick->target = player;
    stick->bot = options.bot;
    Image* base = image(w, "Base", &area->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {260, 260}, {1, 1, 1, 0.35f});
    // Base and knob appear under the finger, so they must not take pointer events away from the
    // area.
    base->raycastTarget = false;
    Image* knob = image(w, "Knob", &base->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {110, 110}, {1, 1, 1, 0.8f});
    knob->raycastTarget = false;
    stick->base = base->getComponent<RectTransform>();
    stick->knob = knob->getComponent<RectTransform>();
    // Hidden until onPointerDown places and shows it.
    base->gameObject().setActive(false);

    image(w, "HealthBar", root, {0, 1}, {0, 1}, {40, -150}, {420, 60}, demo::kHudBar);
    Image* timer = image(w, "GunTimer", root, {1, 1}, {1, 1}, {-40, -140}, {140, 140}, {1, 0.85f, 0.2f, 1});
    timer->type = ImageType::Filled;
    timer->fillMethod = FillMethod::Radial360;
    timer->fillOrigin = 2;
    timer->fillAmount = 0.7f;
    text(w, "Stage", root, {0.5f, 1}, {0, -230}, {600, 90}, "STAGE 1", 64, TextAnchor::MiddleCenter);
    text(w, "Money", root, {0.5f, 1}, {0, -320}, {600, 80}, "<color=yellow>$</color> 1500", 54, TextAnchor::MiddleCenter);
    // A row of level marks, as the level bar has.
    for (int i = 0; i < 5; ++i)
        image(w, "Level " + std::to_string(i + 1), root, {0.5f, 1}, {0.5f, 0.5f},
              {static_cast<float>(i - 2) * 110.f, -420}, {80, 30}, i < 2 ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0.3f});
    hud->addComponent<DemoFrameTime>();
}

}  // namespace

void loadDemoScene(World& world, const DemoOptions& options) {
    // The options are captured by value because the builder may run after this call has returned,
    // when the caller's object, or the temporary made for the default argument, is gone.
    world.registerScene("Demo", [options](World& w) {
        buildMap(w, options);
        Transform* player = buildCapsule(w);
        buildHud(w, player, options);
    });
    world.loadScene("Demo");
}

}  // namespace liftshot
