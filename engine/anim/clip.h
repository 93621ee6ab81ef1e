#pragma once
// A simple animation clip, "<path>.json": a length, a loop flag and curves that drive the local
// position, rotation (Euler degrees) or scale of the object or of a child by path. UI effects
// and popups' show and hide animations are clips; their lengths time the popups.
//
//     {"length": 0.35, "loop": false,
//      "curves": [{"path": "", "property": "localScale", "keys": [[0, 0.6], [0.35, 1]]},
//                 {"path": "Badge", "property": "localPosition.y", "keys": [[0, -40], [0.35, 0]]}]}
//
// A property without an axis drives all three (a uniform scale).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/math/curve.h"

namespace engine {

struct ClipCurve {
    enum class Property { LocalPosition, LocalEuler, LocalScale };
    std::string path;  // from the animated object; "" is the object itself
    Property property = Property::LocalScale;
    uint8_t axisMask = 7;
    Curve curve;
};

struct AnimationClip {
    std::string name;  // the last part of its resource path unless the file names it
    float length = 0;
    bool loop = false;
    std::vector<ClipCurve> curves;

    static std::shared_ptr<AnimationClip> parse(const Json& json, const std::string& file, std::string name);
};

template <>
struct ResourceLoader<AnimationClip> {
    static std::shared_ptr<AnimationClip> load(Resources& resources, const std::string& path);
};

}  // namespace engine
