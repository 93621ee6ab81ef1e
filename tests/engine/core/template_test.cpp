/*
 * Writes JSON templates to the fixture's directory, loads them through a World's resources and
 * checks the objects that instantiate() builds from them. Loading turns names and paths into
 * references and refuses faulty content with a ContentError; refusal() makes that error a string
 * which the tables of cases can search. Gun, BigGun and Holder supply the field kinds under test
 * and are registered by name, since JSON refers to them that way. Later tests cover copies of
 * templates with overrides, the written field reference and caching.
 */
#include <unistd.h>

#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/field_reference.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "tests/engine/core/content_fixture.h"

using namespace engine;

namespace {

// Values count from zero, so Boss is 3 and a JSON mode of 4 is the first one refused.
enum class Mode { Normal, Tutorial, Collection, Boss };
// The names follow the order of the enumerators, so "Boss" and 3 load as the same mode.
ENGINE_ENUM(Mode, "Normal", "Tutorial", "Collection", "Boss")

class Gun : public Component {
public:
    float damage = 1;
    int muzzles = 1;
    // The hints do two jobs: min and max are enforced at load, so 100 is accepted and 100.5
    // refused, and all four appear in the field reference. muzzles has no hints and is limited
    // only by what an int holds.
    static void reflect(Fields<Gun>& f) {
        f("damage", &Gun::damage,
            {.min = 0, .max = 100, .unit = "hp", .about = "per bullet"})("muzzles", &Gun::muzzles);
    }
};

// Carries one field for each kind of value a template can set: plain values, lists, references
// into the same template, a reference to another template, layers and a curve.
class Holder : public Component {
public:
    std::string label;
    bool armed = false;
    Mode mode = Mode::Normal;
    Vec3 offset;
    Color tint;
    std::vector<float> steps;
    Ref<GameObject> body;
    Ref<Transform> muzzle;
    Ref<Gun> gun;
    std::vector<Ref<Transform>> points;
    ResourceRef<Template> bullet;
    LayerMaskField targets;
    Curve ease;
    // A narrow type, so the range check has to follow the field's own type: 255 fits and 256 does
    // not.
    uint8_t shade = 0;
    // Stays at -1 until awake has run, then tells whether gun was already set. It is left out of
    // reflect(), so no template can write it.
    int awakeSawGun = -1;
    void awake() override { awakeSawGun = gun ? 1 : 0; }
    static void reflect(Fields<Holder>& f) {
        f("label", &Holder::label)("armed", &Holder::armed)("mode", &Holder::mode)("offset", &Holder::offset)(
            "tint", &Holder::tint)("steps", &Holder::steps)("body", &Holder::body)("muzzle", &Holder::muzzle)(
            "gun", &Holder::gun)("points", &Holder::points)("bullet", &Holder::bullet)("targets", &Holder::targets)(
            "ease", &Holder::ease)("shade", &Holder::shade);
    }
};

// A subclass inherits the fields of its base.
class BigGun : public Gun {
public:
    using Super = Gun;
    float spread = 0;
    // Lists only what this class adds. damage and muzzles come in through Super, so a template may
    // set them on a BigGun as well.
    static void reflect(Fields<BigGun>& f) { f("spread", &BigGun::spread); }
};

class Templates : public enginetest::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        ClassRegistry::add<Gun>("Gun");
        ClassRegistry::add<Holder>("Holder");
        ClassRegistry::add<BigGun>("BigGun");
    }
    // Loads through a World of its own on each call, because one World goes on returning the first
    // template it loaded for a path even after the file changes. A load that throws nothing counts
    // as "accepted", including one that returns null for a missing file.
    std::string refusal(const std::string& path) {
        World w(dir.string());
        try {
            w.resources().load<Template>(path);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "accepted";
    }
};

// Reference paths start below the template's root, and "." is the root itself. The node Gun comes
// from a second file, with its name and active state replaced here.
const char* kPlayer = R"({
  "name": "Player", "tag": "Player", "layer": "Player",
  "components": [ { "type": "Holder", "label": "hero", "armed": true, "mode": "Boss",
                    "offset": [1, 2, 3], "tint": "#ff000080", "steps": [0.5, 1.5],
                    "body": "Body", "muzzle": "Body/Muzzle", "gun": "Body/Gun",
                    "points": ["Body", "Body/Muzzle", "."], "bullet": "Weapon/Bullet",
                    "targets": ["Enemy", "Default"] } ],
  "children": [
    { "name": "Body", "position": [0, 1, 0],
      "children": [ { "name": "Muzzle", "position": [0, 0, 0.5] },
                    { "template": "Weapon/Gun", "name": "Gun", "active": false } ] }
  ]
})";

}  // namespace

TEST_F(Templates, InstancesGetTheirValuesAndTheirOwnInnerReferences) {
    write("Player.json", kPlayer);
    write("Weapon/Gun.json", R"({"name": "G", "components": [{"type": "BigGun", "damage": 2.5, "spread": 15}]})");
    write("Weapon/Bullet.json", R"({"name": "Bullet"})");
    World w(dir.string());
    // The layers need their names before the load, since a template that mentions an unknown layer
    // name is refused.
    w.layers().setName(8, "Player");
    w.layers().setName(9, "Enemy");
    auto t = w.resources().load<Template>("Player");
    ASSERT_TRUE(t);
    // Player, Body, Muzzle and the nested Gun.
    EXPECT_EQ(t->nodes().size(), 4u);

    GameObject* a = w.instantiate(*t);
    // The position given here applies to the root, and the children follow it.
    GameObject* b = w.instantiate(*t, Vec3{5, 0, 0}, Quat::identity());
    Holder* ha = a->getComponent<Holder>();
    Holder* hb = b->getComponent<Holder>();
    ASSERT_TRUE(ha && hb);
    EXPECT_EQ(a->tag, "Player");
    EXPECT_EQ(a->layer(), 8);
    EXPECT_EQ(ha->label, "hero");
    EXPECT_TRUE(ha->armed);
    EXPECT_EQ(ha->mode, Mode::Boss);
    EXPECT_EQ(ha->offset, (Vec3{1, 2, 3}));
    // The last two hex digits of "#ff000080" are the alpha: 80 is 128, so 128 / 255 or about 0.5.
    EXPECT_NEAR(ha->tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(ha->steps, (std::vector<float>{0.5f, 1.5f}));
    // Enemy sets bit 9 and Default sets bit 0, which makes 512 + 1 = 513.
    EXPECT_EQ(ha->targets.bits, (1u << 9) | 1u);
    // This field leads to the Bullet template itself, not to an object inside the clone.
    EXPECT_EQ(ha->bullet.get()->root().name, "Bullet");

    // Each clone points into itself, never into the template's other clone.
    EXPECT_EQ(ha->body.get(), &a->transform().find("Body")->gameObject());
    EXPECT_EQ(hb->body.get(), &b->transform().find("Body")->gameObject());
    EXPECT_EQ(hb->muzzle.get(), b->transform().find("Body/Muzzle"));
    ASSERT_EQ(hb->points.size(), 3u);
    // The third path was ".", so it must give the root of this clone.
    EXPECT_EQ(hb->points[2].get(), &b->transform());
    ASSERT_TRUE(hb->gun);
    EXPECT_EQ(&hb->gun->gameObject(), &b->transform().find("Body/Gun")->gameObject());
    EXPECT_FLOAT_EQ(hb->gun->damage, 2.5f);
    // The field is declared as a Gun but accepts the subclass; the cast holds because
    // Weapon/Gun.json puts a BigGun there.
    EXPECT_FLOAT_EQ(static_cast<BigGun*>(hb->gun.get())->spread, 15);
    EXPECT_EQ(ha->awakeSawGun, 1);  // references are set before anything wakes

    // The clone takes the template's active state; the nested root's override applies.
    EXPECT_FALSE(b->transform().find("Body/Gun")->gameObject().activeSelf());
    // The offsets add up along the branch: (5, 0, 0) for the root, (0, 1, 0) for Body and (0, 0,
    // 0.5) for Muzzle make (5, 1, 0.5).
    EXPECT_NEAR(b->transform().find("Body/Muzzle")->position().z, 0.5, 1e-5);
    EXPECT_NEAR(b->transform().find("Body/Muzzle")->position().x, 5, 1e-5);
}

TEST_F(Templates, ContentFaultsNameTheFileThePlaceAndTheProblem) {
    write("Bullet.json", R"({"name": "B"})");
    // expected is searched for inside the message, so it may be just its beginning or a part of
    // it.
    struct Case {
        const char* text;
        const char* expected;
    };
    // A place is written as a path into the JSON with indices from zero. In the "A/Nope" case the
    // component sits on A itself, yet its path still starts below the template's root. The last
    // text breaks off in the middle, so it fails as JSON and no place is expected.
    const Case cases[] = {
        {R"({"components": [{"type": "Laser"}]})", "Bad.json: components[0].type: unknown component \"Laser\""},
        {R"({"components": [{"type": "Gun", "dammage": 3}]})",
         "Bad.json: components[0].dammage: unknown field \"dammage\" of Gun"},
        {R"({"components": [{"type": "Gun", "damage": "high"}]})",
         "Bad.json: components[0].damage: expected a number, got a string"},
        {R"({"components": [{"type": "Gun", "muzzles": 1.5}]})",
         "Bad.json: components[0].muzzles: expected a whole number, got a real number"},
        {R"({"children": [{"name": "A", "components": [{"type": "Holder", "body": "A/Nope"}]}]})",
         "Bad.json: children[0].components[0].body: no object at path \"A/Nope\" in this template"},
        {R"({"components": [{"type": "Holder", "mode": "Hard"}]})",
         "Bad.json: components[0].mode: unknown value \"Hard\" (one of: Normal, Tutorial, Collection, Boss)"},
        {R"({"components": [{"type": "Holder", "bullet": "Missing"}]})",
         "Bad.json: components[0].bullet: no resource \"Missing\""},
        {R"({"children": [{"template": "Nowhere"}]})", "Bad.json: children[0].template: no template \"Nowhere\""},
        {R"({"nmae": "x"})", "Bad.json: unknown key \"nmae\""},
        {R"({"layer": "Nope"})", "Bad.json: layer: unknown layer \"Nope\""},
        {R"({"name": "x",)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        write("Bad.json", c.text);
        std::string got = refusal("Bad");
        // The cases share one file name, so a failure prints the text that caused it.
        EXPECT_NE(got.find(c.expected), std::string::npos) << "for " << c.text << "\n got: " << got;
    }
}

// Values of the right JSON type that the field still cannot hold: they must be refused with the
// place, never cast into something else or thrown as a JSON library error.
TEST_F(Templates, ValuesAFieldCannotHoldAreContentFaults) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Many cases sit just past a limit: mode 4 after 3, shade 256 after 255, layer 32 after 31,
    // and 4294967296, which is 2 to the power 32 and one more than a 32-bit mask holds. A null
    // "out" is a wrong type and not the same as leaving the key away.
    const Case cases[] = {
        {R"({"components": [{"type": "Holder", "mode": 4}]})",
         "Bad.json: components[0].mode: 4 is not a value here (0 to 3: Normal, Tutorial, Collection, Boss)"},
        {R"({"components": [{"type": "Holder", "mode": -1}]})", "Bad.json: components[0].mode: -1 is not a value here"},
        {R"({"components": [{"type": "Gun", "muzzles": 3000000000}]})",
         "Bad.json: components[0].muzzles: 3000000000 is outside the whole numbers this field holds (-2147483648 to "
         "2147483647)"},
        {R"({"components": [{"type": "Gun", "muzzles": -3000000000}]})",
         "Bad.json: components[0].muzzles: -3000000000 is outside the whole numbers"},
        {R"({"components": [{"type": "Gun", "muzzles": 1e12}]})", "Bad.json: components[0].muzzles: 1000000000000.0 is outside"},
        {R"({"components": [{"type": "Holder", "shade": 256}]})",
         "Bad.json: components[0].shade: 256 is outside the whole numbers this field holds (0 to 255)"},
        {R"({"components": [{"type": "Holder", "shade": -1}]})", "Bad.json: components[0].shade: -1 is outside"},
        {R"({"components": [{"type": "Holder", "ease": [[0, 0], {"time": "1", "value": 1}]}]})",
         "Bad.json: components[0].ease[1]: a curve key's \"time\" is a number, got a string"},
        {R"({"components": [{"type": "Holder", "ease": [{"time": 0, "value": 1, "out": null}]}]})",
         "Bad.json: components[0].ease[0]: a curve key's \"out\" is a number, got null"},
        {R"({"components": [{"type": "Holder", "ease": [[0, "high"]]}]})",
         "Bad.json: components[0].ease[0]: expected [time, value] or [time, value, in, out] of numbers"},
        {R"({"components": [{"type": "Holder", "targets": ["Enemy", "Ghost"]}]})",
         "Bad.json: components[0].targets: unknown layer \"Ghost\""},
        {R"({"components": [{"type": "Holder", "targets": 4294967296}]})",
         "Bad.json: components[0].targets: 4294967296 is outside the whole numbers this field holds (0 to 4294967295)"},
        {R"({"layer": "Ghost"})", "Bad.json: layer: unknown layer \"Ghost\""},
        {R"({"layer": 32})", "Bad.json: layer: a layer is 0..31"},
        {R"({"components": [{"type": "Gun", "damage": -1}]})", "Bad.json: components[0].damage: -1 is out of range (0 to 100)"},
        {R"({"components": [{"type": "Gun", "damage": 100.5}]})", "Bad.json: components[0].damage: 100.5 is out of range"},
    };
    // refusal() makes its World internally, so the name is given through the static call. With
    // Enemy known, the list ["Enemy", "Ghost"] can fail only at Ghost.
    Layers::nameForProject(9, "Enemy");
    for (const Case& c : cases) {
        write("Bad.json", c.text);
        std::string got = refusal("Bad");
        EXPECT_NE(got.find(c.expected), std::string::npos) << "for " << c.text << "\n got: " << got;
    }
}

TEST_F(Templates, InRangeNumbersAndEnumNumbersStillLoad) {
    // These values sit on the accepted edge: mode 3, shade 255 and damage 100 are the highest
    // allowed, and 2.0 passes as a whole number because it has no fraction. The curve mixes both
    // ways of writing a key.
    write("Good.json", R"({"layer": "Enemy", "components": [
        {"type": "Holder", "mode": 3, "shade": 255, "targets": ["Enemy"], "ease": [[0, 1], {"time": 1, "value": 2, "in": 0.5}]},
        {"type": "Gun", "damage": 100, "muzzles": 2.0}]})");
    Layers::nameForProject(9, "Enemy");
    World w(dir.string());
    auto t = w.resources().load<Template>("Good");
    ASSERT_TRUE(t);
    GameObject* o = w.instantiate(*t);
    EXPECT_EQ(o->layer(), 9);
    auto* h = o->getComponent<Holder>();
    EXPECT_EQ(h->mode, Mode::Boss);
    EXPECT_EQ(h->shade, 255);
    EXPECT_EQ(h->targets.bits, 1u << 9);
    // At the time of a key the curve gives that key's value, whatever its tangents are.
    EXPECT_FLOAT_EQ(h->ease.evaluate(1), 2);
    EXPECT_FLOAT_EQ(o->getComponent<Gun>()->damage, 100);
    EXPECT_EQ(o->getComponent<Gun>()->muzzles, 2);
}

TEST_F(Templates, TheFieldReferenceShowsHowEachFieldIsWrittenWithItsHints) {
    std::ostringstream out;
    // Receives only the stream, so the classes it describes are those registered in SetUp.
    writeFieldReference(out);
    const std::string doc = out.str();
    // Compares the whole table, blank cells included: muzzles has no hints, so its last three
    // columns stay empty.
    EXPECT_NE(doc.find("## Gun\n\n| Field | Written as | Range | Unit | What it does |\n|---|---|---|---|---|\n"
                       "| damage | number | 0 to 100 | hp | per bullet |\n| muzzles | whole number |  |  |  |\n"),
              std::string::npos)
        << doc;
    EXPECT_NE(doc.find("| mode | one of Normal, Tutorial, Collection, Boss |"), std::string::npos) << doc;
    EXPECT_NE(doc.find("| targets | [layer names] |"), std::string::npos) << doc;
    // A subclass names its base and lists only what it adds.
    EXPECT_NE(doc.find("## BigGun\n\nBuilt on Gun, with its fields.\n\n| Field | Written as | Range | Unit | What it "
                       "does |\n|---|---|---|---|---|\n| spread | number |  |  |  |\n"),
              std::string::npos)
        << doc;
}

TEST_F(Templates, ACopiedTemplateTakesFieldOverridesAndMoreChildren) {
    // Sets muzzles as well as damage, so the copy that changes only damage can show that the other
    // value is kept.
    write("Weapon/Gun.json", R"({"name": "G", "components": [{"type": "BigGun", "damage": 2.5, "muzzles": 2}]})");
    // Strong names BigGun, which the copied template already has, so that entry changes the
    // existing component. Holder is new to it and gets added, as does the child Sight. Plain
    // changes nothing but the name and shows the template's own values.
    write("Squad.json", R"({"name": "Squad", "children": [
        {"template": "Weapon/Gun", "name": "Strong",
         "components": [{"type": "BigGun", "damage": 9}, {"type": "Holder", "body": "Strong/Sight"}],
         "children": [{"name": "Sight"}]},
        {"template": "Weapon/Gun", "name": "Plain"}]})");
    World w(dir.string());
    GameObject* squad = w.instantiate(*w.resources().load<Template>("Squad"));
    GameObject& strong = squad->transform().find("Strong")->gameObject();
    GameObject& plain = squad->transform().find("Plain")->gameObject();
    EXPECT_FLOAT_EQ(strong.getComponent<BigGun>()->damage, 9);
    EXPECT_EQ(strong.getComponent<BigGun>()->muzzles, 2);  // fields not set again keep the template's
    EXPECT_FLOAT_EQ(plain.getComponent<BigGun>()->damage, 2.5f);
    std::vector<BigGun*> guns;
    strong.getComponents(guns);
    // One gun and not two: the entry was merged into the template's component instead of being
    // added beside it.
    EXPECT_EQ(guns.size(), 1u);
    ASSERT_NE(strong.getComponent<Holder>(), nullptr);
    // The path "Strong/Sight" is written in the same copy that adds Sight, so it can resolve only
    // once the added children are in place.
    EXPECT_EQ(strong.getComponent<Holder>()->body.get(), &strong.transform().find("Sight")->gameObject());
}

TEST_F(Templates, ACopyOverridesNodesInsideItByPath) {
    // Gives the overrides a node two levels down and an inactive node with a component, so that
    // both deep paths and state changes are covered.
    write("Card.json", R"({"name": "Card", "children": [
        {"name": "Face", "children": [{"name": "Label", "components": [{"type": "Holder", "label": "?"}]}]},
        {"name": "Price", "active": false, "components": [{"type": "Gun", "damage": 1, "muzzles": 3}]}]})");
    // The override keys are paths below the copy's root and use the template's own names, so
    // "Face/Label" is the key even though that entry renames the node to Title.
    write("Shop.json", R"({"name": "Shop", "children": [
        {"template": "Card", "name": "Pistol",
         "override": {"Face/Label": {"name": "Title", "components": [{"type": "Holder", "label": "PISTOL",
                                                                       "body": "Pistol/Price"}]},
                      "Price": {"active": true, "position": [0, 2, 0],
                                "components": [{"type": "Gun", "damage": 4}, {"type": "BigGun"}]}}},
        {"template": "Card", "name": "Plain"}]})");
    World w(dir.string());
    GameObject* shop = w.instantiate(*w.resources().load<Template>("Shop"));
    Transform& pistol = *shop->transform().find("Pistol");
    // Found under its new name, since the rename is part of the instance.
    Holder* title = pistol.find("Face/Title")->gameObject().getComponent<Holder>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->label, "PISTOL");
    // A reference written in an override names its object from the root of the file it is in.
    EXPECT_EQ(title->body.get(), &pistol.find("Price")->gameObject());
    GameObject& price = pistol.find("Price")->gameObject();
    EXPECT_TRUE(price.activeSelf());
    EXPECT_NEAR(price.transform().localPosition().y, 2, 1e-6);
    std::vector<Gun*> guns;
    price.getComponents(guns);
    ASSERT_EQ(guns.size(), 2u);  // the template's Gun, set again, and the BigGun the override adds
    // The lookup returns the template's own Gun ahead of the added BigGun, although both would
    // match. The BigGun entry did not merge into the Gun either: being a subclass is not enough
    // for that.
    EXPECT_FLOAT_EQ(price.getComponent<Gun>()->damage, 4);
    // The override leaves muzzles out, so the 3 from Card.json stands.
    EXPECT_EQ(price.getComponent<Gun>()->muzzles, 3);
    // The other copy keeps the template as it stands.
    Transform& plain = *shop->transform().find("Plain");
    EXPECT_EQ(plain.find("Face/Label")->gameObject().getComponent<Holder>()->label, "?");
    EXPECT_FALSE(plain.find("Price")->gameObject().activeSelf());
}

TEST_F(Templates, AnOverrideOutsideACopyOrOfANodeItLacksIsRefused) {
    write("Card.json", R"({"name": "Card", "children": [{"name": "Face"}]})");
    struct Case {
        const char* text;
        const char* expected;
    };
    // The key "." is refused because the copy's root is changed by the keys beside "override"
    // instead; the doubled dot in that message is the separator followed by the key. An entry
    // cannot carry "children", and a fault deeper inside it is reported with the full path through
    // the override.
    const Case cases[] = {
        {R"({"override": {"Face": {}}})", "Bad.json: override: only a copy of a template has nodes to override"},
        {R"({"children": [{"template": "Card", "override": {"Back": {}}}]})",
         "Bad.json: children[0].override.Back: no node \"Back\" inside the copy"},
        {R"({"children": [{"template": "Card", "override": {".": {}}}]})",
         "Bad.json: children[0].override..: no node \".\" inside the copy"},
        {R"({"children": [{"template": "Card", "override": {"Face": {"children": []}}}]})",
         "Bad.json: children[0].override.Face: unknown key \"children\""},
        {R"({"children": [{"template": "Card", "override": ["Face"]}]})",
         "Bad.json: children[0].override: expected an object of paths inside the copy"},
        {R"({"children": [{"template": "Card", "override": {"Face": {"components": [{"type": "Laser"}]}}}]})",
         "Bad.json: children[0].override.Face.components[0].type: unknown component \"Laser\""},
    };
    for (const Case& c : cases) {
        write("Bad.json", c.text);
        std::string got = refusal("Bad");
        EXPECT_NE(got.find(c.expected), std::string::npos) << "for " << c.text << "\n got: " << got;
    }
}

TEST_F(Templates, ATemplateThatContainsItselfIsRefused) {
    // The file copies itself, so expanding it would never end if the repeat were not noticed
    // during the load.
    write("Loop.json", R"({"children": [{"template": "Loop"}]})");
    EXPECT_NE(refusal("Loop").find("contains itself"), std::string::npos);
}

TEST_F(Templates, CompiledOnceAndCached) {
    write("Bullet.json", R"({"name": "B"})");
    World w(dir.string());
    auto first = w.resources().load<Template>("Bullet");
    // Rewritten after the first load, so a second read of the file would give a different
    // template.
    write("Bullet.json", R"({"name": "Changed"})");
    EXPECT_EQ(w.resources().load<Template>("Bullet"), first);
    // A path that climbs upwards with ".." gives null even though a Bullet has been loaded, and a
    // name with no file gives null too, instead of a ContentError.
    EXPECT_EQ(w.resources().load<Template>("../Bullet"), nullptr);
    EXPECT_EQ(w.resources().load<Template>("Nothing"), nullptr);
}
