#pragma once
// A UI graphic drawn from a vertex list handed to it in code (a 3D mesh shown in the UI): every
// four vertices make a quad (a, b, c, d), drawn as the triangles (a, b, c) and (a, c, d), so a
// triangle (a, b, c) is handed over as (a, a, b, c). Positions are canvas units from the centre
// of the object's rectangle; the material's colour tints it, shaded by how the normal faces.
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_vertex.h"

namespace engine {

struct UiMeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec4 uv0;
    Vec4 tangent;
    Color color = Color::clear();
};

class CanvasRenderer : public Graphic {
public:
    using Super = Graphic;

    void clear() {
        vertices_.clear();
        material_ = nullptr;
    }
    void setMaterial(MaterialRef m) { material_ = std::move(m); }
    const MaterialRef& material() const { return material_; }
    void setVertices(std::vector<UiMeshVertex> v) { vertices_ = std::move(v); }
    const std::vector<UiMeshVertex>& vertices() const { return vertices_; }

    // Appends the triangles over a rectangle centred at `centre` (screen pixels).
    void buildGeometry(Vec2 centre, float pixelScale, Rect whiteUv, std::vector<UiVertex>& out) const;

private:
    std::vector<UiMeshVertex> vertices_;
    MaterialRef material_;
};

}  // namespace engine
