/*
 * Loads scenes from JSON files and from registered build functions, then checks when the switch
 * happens, which objects survive it and how searches treat inactive or disabled components.
 * loadScene() only asks for a load, and the next frame() carries it out. The fixture registers
 * Marker by name, since scene files refer to components by that string.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/template.h"
#include "engine/core/world.h"
#include "tests/engine/core/content_fixture.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/frame_step.h"

using namespace engine;

namespace {
struct Marker : Component {
    int value = 0;
    // Ties the JSON key "value" to the member; this is how the 7 in the scene file reaches the
    // component.
    static void reflect(Fields<Marker>& f) { f("value", &Marker::value); }
};

class Scenes : public enginetest::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        ClassRegistry::add<Marker>("Marker");
    }
};
}  // namespace

TEST_F(Scenes, LoadHappensAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    write("Scenes/Game.json", R"({"objects": [
        {"name": "Camera"},
        {"name": "Map", "components": [{"type": "Marker", "value": 7}], "children": [{"name": "Floor"}]}
    ]})");
    enginetest::Journal j;  // outlives the world
    World w(dir.string());
    GameObject* sdk = w.createObject("SDK");
    sdk->addComponent<enginetest::Recorder>(j, "SDK");
    // Exempts SDK from the scene change, while Old, left unmarked, is expected to go.
    w.dontDestroyOnLoad(sdk);
    GameObject* old = w.createObject("Old");
    Ref<GameObject> oldRef = old;
    Ref<Transform> oldTransform = &old->transform();

    w.loadScene("Game");
    EXPECT_TRUE(oldRef);
    // Nothing of the new scene exists until the frame has run.
    EXPECT_EQ(w.findFirst<Marker>(), nullptr);
    w.frame(kStep);
    EXPECT_FALSE(oldRef);
    EXPECT_FALSE(oldTransform);
    EXPECT_EQ(w.sceneName(), "Game");
    ASSERT_NE(w.findFirst<Marker>(), nullptr);
    EXPECT_EQ(w.findFirst<Marker>()->value, 7);
    ASSERT_NE(w.findPath("Map/Floor"), nullptr);
    EXPECT_NE(w.findObject("SDK"), nullptr);

    // A cached reference into the loaded scene reads as null after the next load.
    Ref<Marker> cached = w.findFirst<Marker>();
    // Asking for the scene that is already open builds it afresh.
    w.loadScene("Game");
    w.frame(kStep);
    EXPECT_FALSE(cached);
    EXPECT_TRUE(w.findFirst<Marker>());
    EXPECT_EQ(w.findAll<Marker>().size(), 1u);
    EXPECT_EQ(w.objectCount(), 4u);  // SDK, Camera, Map, Floor: nothing left over
    // Counted while the world is still alive, because its teardown reports destroys as well.
    EXPECT_EQ(std::count(j.calls.begin(), j.calls.end(), "SDK.destroy"), 0);
}

TEST_F(Scenes, ScenesBuiltInCode) {
    World w(dir.string());
    int builds = 0;
    w.registerScene("Demo", [&](World& world) {
        ++builds;
        // Stamps the Marker with the build number, so a value of 2 later shows that the object
        // comes from the second run.
        world.createObject("Box")->addComponent<Marker>()->value = builds;
    });
    w.loadScene("Demo");
    w.frame(kStep);
    w.loadScene("Demo");
    w.frame(kStep);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(w.findAll<Marker>().size(), 1u);
    EXPECT_EQ(w.findFirst<Marker>()->value, 2);
    EXPECT_EQ(w.sceneLoadCount(), 2u);
}

TEST_F(Scenes, FindSkipsInactiveAndDisabled) {
    World w(dir.string());
    GameObject* a = w.createObject("a");
    Marker* ma = a->addComponent<Marker>();
    GameObject* b = w.createObject("b");
    Marker* mb = b->addComponent<Marker>();
    // Both match, and the one created first is returned.
    EXPECT_EQ(w.findFirst<Marker>(), ma);
    a->setActive(false);
    EXPECT_EQ(w.findFirst<Marker>(), mb);
    mb->setEnabled(false);
    EXPECT_EQ(w.findFirst<Marker>(), nullptr);
    // Passing true also counts the inactive and the disabled one.
    EXPECT_EQ(w.findAll<Marker>(true).size(), 2u);
}
