#pragma once
// Shows an enemy's health in the world: the bar's mesh (a unit box scaled to the full bar) takes
// the width of the horizontal fill of the Image on the same object, shrinking towards its fill
// origin (the left edge, or the right one for origin 1). The Image keeps the value the enemy
// writes; only a canvas would draw it, and the bar floats over the enemy, not on a canvas.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/ui/image.h"

class HealthBarMesh : public engine::Component {
public:
    void awake() override;
    // After the enemy's hits of the frame.
    void lateUpdate() override;

private:
    engine::Ref<engine::Image> fill_;
    engine::Ref<engine::MeshRenderer> mesh_;
    float fullWidth_ = 0, fullCentreX_ = 0;
    float shown_ = -1;  // the fill the mesh shows; none yet
};
