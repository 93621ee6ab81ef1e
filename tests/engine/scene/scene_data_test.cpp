/*
 * Checks the built-in meshes by their geometry, and materials by how files, templates and
 * renderers share them. The material tests write small JSON files into the fixture's folder, open
 * a World on that folder and load through its resources, after registerRenderTypes has run. A load
 * that fails is expected to throw a ContentError naming the file at fault, even when that file was
 * reached through another one.
 */
#include <gtest/gtest.h>

#include "../core/content_fixture.h"
#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/scene/render_system.h"

using namespace engine;

TEST(Meshes, BuiltInShapesHaveTheirSizes) {
    struct Case {
        const char* name;
        Vec3 size;
    };
    const Case cases[] = {{"box", {1, 1, 1}}, {"plane", {1, 0, 1}}, {"cylinder", {1, 2, 1}}, {"sphere", {1, 1, 1}},
                          {"capsule", {1, 2, 1}}};
    for (const Case& c : cases) {
        auto m = Mesh::builtin(c.name);
        ASSERT_NE(m, nullptr) << c.name;
        // The size comes from the bounding box, and a centre at the origin means the shape reaches
        // equally far both ways: the box runs from -0.5 to 0.5 on each axis.
        Vec3 size = m->boundsMax - m->boundsMin;
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(size[a], c.size[a], 1e-3f) << c.name << " axis " << a;
        EXPECT_NEAR(m->boundsCenter().length(), 0, 1e-3f) << c.name;
        // Three indices make one triangle, and each must stay below the vertex count, or a draw
        // would read past the vertex data.
        ASSERT_EQ(m->indices.size() % 3, 0u) << c.name;
        for (uint32_t i : m->indices) ASSERT_LT(i, m->positions.size()) << c.name;
        for (Vec3 n : m->normals) ASSERT_NEAR(n.length(), 1, 1e-3f) << c.name;
    }
    EXPECT_EQ(Mesh::builtin("box"), Mesh::builtin("box"));  // shared, made once
    // An unknown name gives null here, while a template that names such a mesh fails to load with
    // a ContentError.
    EXPECT_EQ(Mesh::builtin("teapot"), nullptr);
}

TEST(Meshes, SphereNormalsPointOutward) {
    auto m = Mesh::builtin("sphere");
    for (size_t i = 0; i < m->positions.size(); ++i) {
        // The built-in sphere is centred on the origin, so a vertex position is also its outward
        // direction. Near the centre that direction would be ill defined, hence the limit of 0.1.
        if (m->positions[i].length() > 0.1f) {
            EXPECT_GT(Vec3::dot(m->positions[i], m->normals[i]), 0);
        }
    }
}

class MaterialFiles : public enginetest::ContentFixture {};

// Two instances of one template point at the same material object, so a change made through one
// renderer's sharedMaterial shows in the other, whereas material() gives a renderer a copy to
// itself.
TEST_F(MaterialFiles, SharedMaterialsRecolourEveryUser) {
    registerRenderTypes();
    write("Materials/Ground.json", R"({"color": "#5A8F3C", "texture": "checker", "scale": [4, 4]})");
    write("Tile.json", R"({"name": "Tile", "components": [{"type": "MeshRenderer", "mesh": "box", "material": "Materials/Ground"}]})");
    World w(dir.string());
    auto tile = w.resources().load<Template>("Tile");
    GameObject* a = w.instantiate(*tile);
    GameObject* b = w.instantiate(*tile);
    auto* ra = a->getComponent<MeshRenderer>();
    auto* rb = b->getComponent<MeshRenderer>();
    ASSERT_NE(ra->sharedMaterial, nullptr);
    EXPECT_EQ(ra->sharedMaterial, rb->sharedMaterial);
    EXPECT_EQ(ra->mesh, Mesh::builtin("box"));
    EXPECT_EQ(ra->sharedMaterial->mainTextureScale, (Vec2{4, 4}));
    EXPECT_EQ(w.system<RenderSystem>().renderers().size(), 2u);

    ra->sharedMaterial->setColor("_Color", Color::red());
    EXPECT_EQ(rb->sharedMaterial->getColor("_Color"), Color::red());
    // A renderer's own material is a copy: scrolling it leaves the others alone.
    ra->material().setTextureOffset("_MainTex", {0.1f, 0});
    EXPECT_EQ(ra->material().getTextureOffset("_MainTex"), (Vec2{0.1f, 0}));
    EXPECT_EQ(rb->sharedMaterial->getTextureOffset("_MainTex"), (Vec2{0, 0}));
    // The copy was taken after the shared material had turned red, so it starts out red as well.
    EXPECT_EQ(ra->material().color, Color::red());

    log::Capture logs;
    // Setting an unknown property twice logs one line, so code that does this every frame does not
    // flood the log.
    ra->material().setColor("_Glow", Color::blue());
    ra->material().setColor("_Glow", Color::blue());
    EXPECT_EQ(logs.count("material: no property \"_Glow\""), 1u);
}

TEST_F(MaterialFiles, BrokenMaterialsNameTheFileAndField) {
    registerRenderTypes();
    write("Materials/Bad.json", R"({"color": "notacolour"})");
    write("Uses.json", R"({"name": "U", "components": [{"type": "MeshRenderer", "material": "Materials/Missing"}]})");
    write("Shape.json", R"({"name": "S", "components": [{"type": "MeshRenderer", "mesh": "teapot"}]})");
    World w(dir.string());
    try {
        w.resources().load<Material>("Materials/Bad");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Bad.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("color"), std::string::npos) << e.what();
    }
    // A missing material already stops the template from loading, before an object is made from
    // it.
    EXPECT_THROW(w.resources().load<Template>("Uses"), ContentError);
    try {
        w.resources().load<Template>("Shape");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("unknown mesh \"teapot\""), std::string::npos) << e.what();
    }
    // A scene whose object uses the broken material reports the material's file, not the scene's.
    write("Scenes/Room.json", R"({"objects": [{"name": "Floor", "components": [{"type": "MeshRenderer", "material": "Materials/Bad"}]}]})");
    World fresh(dir.string());
    try {
        fresh.resources().load<SceneFile>("Scenes/Room");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        // The load goes from the scene to the material it uses, and the error must keep the inner
        // place: the material's file and its color field.
        EXPECT_EQ(e.file(), (dir / "Materials/Bad.json").string()) << e.what();
        EXPECT_EQ(e.place(), "color") << e.what();
    }
}
