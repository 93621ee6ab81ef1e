#pragma once
// Templates: object trees described in content files, compiled once and then cloned.
//
// A template file (content/<path>.json) is one node:
//     { "name": "Player", "tag": "Player", "layer": "Player", "active": true,
//       "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//       "components": [ { "type": "HealthController", "maxHealth": 5, "pivot": "Body/Pivot" } ],
//       "children": [ { "name": "Body", ... },
//                     { "template": "Weapon/AG_043", "name": "Gun", "position": [0, 1, 0] } ] }
// A node with "template" is a copy of that template; "name", "tag", "layer", "active",
// "position", "rotation" and "scale" written beside it override its root, its "components" set
// fields of the root's component of that class (or add a component of a class it lacks), and its
// "children" are added to the copy's root. Its "override" does the same for nodes inside the
// copy, named by their path from the copy's root (values and components only, no children):
//     { "template": "UI/Hud/Button", "name": "Close",
//       "override": { "Label": { "components": [ { "type": "Text", "text": "CLOSE" } ] } } }
// Reference fields name objects by their path from the root of the file they are written in.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/resources.h"

namespace engine {

class World;

class Template {
public:
    struct ComponentProto {
        const ClassInfo* cls = nullptr;
        std::vector<std::shared_ptr<const BoundValue>> values;
    };
    struct Node {
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        Vec3 position;
        Quat rotation;
        Vec3 scale = Vec3::one();
        int parent = -1;  // index into nodes, -1 for the root
        std::vector<ComponentProto> components;
    };

    // Compiles a node description; throws ContentError naming `file` and the place of the fault.
    static std::shared_ptr<Template> compile(const Json& root, const std::string& file, Resources& resources,
                                             const Layers& layers);

    const std::string& file() const { return file_; }
    const std::vector<Node>& nodes() const { return nodes_; }
    const Node& root() const { return nodes_.front(); }

private:
    friend class TemplateCompiler;
    std::string file_;
    std::vector<Node> nodes_;  // depth first, parents before children; nodes_[0] is the root
};

// Templates load from "<path>.json", or from a file of any extension that has an importer.
template <>
struct ResourceLoader<Template> {
    static std::shared_ptr<Template> load(Resources& resources, const std::string& path);
};

// A scene file "Scenes/<name>.json": { "objects": [ node, node, ... ] }, each node as in a template.
struct SceneFile {
    std::vector<std::shared_ptr<const Template>> objects;
};
template <>
struct ResourceLoader<SceneFile> {
    static std::shared_ptr<SceneFile> load(Resources& resources, const std::string& path);
};

// Loads a template by path through the current world's resources; null when there is none.
std::shared_ptr<const Template> loadTemplate(const std::string& path);

}  // namespace engine
