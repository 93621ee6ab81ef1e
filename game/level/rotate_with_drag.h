#pragma once
// Turns a showcase object while the primary pointer drags it: horizontal drags about the world's
// y axis, vertical drags about its x axis. The drag must start on the object's layer unless
// `touchAnywhere`.
#include "engine/core/reflect.h"
#include "engine/scene/camera.h"

class RotateWithDrag : public engine::Component {
public:
    static constexpr float rayLength = 1000;
    static constexpr int primaryPointer = 0;

    engine::LayerMaskField targetLayer;
    float rotationRate = 3;
    bool xRotation = false;
    bool yRotation = false;
    bool invertX = false;
    bool invertY = false;
    bool touchAnywhere = false;
    float m_previousX = 0;
    float m_previousY = 0;
    engine::Ref<engine::Camera> m_camera;
    bool m_rotating = false;

    static void reflect(engine::Fields<RotateWithDrag>& f);

    void awake() override;
    void update() override;

private:
    bool PointerOnTarget(engine::Vec2 pointer) const;
    void Remember(engine::Vec2 pointer);
};
