#pragma once
// A perspective (or orthographic) camera. The main camera is the first enabled camera tagged
// "MainCamera", else the first enabled camera. Field of view is vertical, in degrees.
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/math/mat4.h"
#include "engine/math/ray.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    bool orthographic = false;
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    static void reflect(Fields<Camera>& f) {
        f("fieldOfView", &Camera::fieldOfView)("nearClip", &Camera::nearClip)("farClip", &Camera::farClip)(
            "orthographic", &Camera::orthographic)("orthographicSize", &Camera::orthographicSize)(
            "backgroundColor", &Camera::backgroundColor);
    }

    // For tweens of the zoom.
    float getFieldOfView() const { return fieldOfView; }
    void setFieldOfView(float degrees) { fieldOfView = degrees; }

    static Camera* main();

    // Screen pixels with the origin at the bottom left, of the world's screen.
    Ray screenPointToRay(Vec2 screen) const;
    // x, y in screen pixels; z the distance in front of the camera (negative behind it).
    Vec3 worldToScreenPoint(Vec3 world) const;

    Mat4 view() const;
    Mat4 projection(float aspect) const;

    void onEnable() override;
    void onDisable() override;

private:
    float aspect() const;
};

}  // namespace engine
