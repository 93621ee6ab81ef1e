#pragma once
// Draws a mesh at its object's place with a material. `sharedMaterial` is the material other
// renderers may share; `material()` gives this renderer a copy of its own on first use.
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/scene/material.h"
#include "engine/scene/mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRef mesh;
    MaterialRef sharedMaterial;
    bool castShadows = true;  // off for marks lying on the ground (hints, decals)

    static void reflect(Fields<MeshRenderer>& f) {
        f("mesh", &MeshRenderer::mesh)("material", &MeshRenderer::sharedMaterial)(
            "castShadows", &MeshRenderer::castShadows, {.about = "casts a shadow in the directional light"});
    }

    // This renderer's own material (a copy of the shared one, made once).
    Material& material();

    void onEnable() override;
    void onDisable() override;

private:
    bool ownsMaterial_ = false;
};

// The one directional light (the first enabled one is used) and its colour.
class Light : public Component {
public:
    Color color = Color::white();
    float intensity = 1;

    static void reflect(Fields<Light>& f) { f("color", &Light::color)("intensity", &Light::intensity); }

    // The light shines along the object's forward direction.
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
