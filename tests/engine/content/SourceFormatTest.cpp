/*
 * Checks how written sources become loaded objects, from single values through object trees and
 * placed templates to importers and scene steps. Tests add sources to m_content by path, then load
 * an asset by that path, pack to provoke an error, or open the content and load a scene.
 * References take several forms: a plain path, ./ for a neighbour of the file, @ for an object in
 * the same tree, # for an asset made by the same import, and builtin: for a registered one.
 */
#include <fmt/core.h>

#include <cmath>

#include "engine/content/AssetTypes.h"
#include "engine/content/Importer.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/content/ContentTest.h"
#include "tests/engine/content/support/Waiting.h"
#include "tests/engine/math/support/Near.h"

namespace {

using namespace engine;
using namespace Sample;
using testing::ElementsAre;
using testing::HasSubstr;

using SourceFormat = ContentTest;

// Needs an object at the path with a Turret on it, as neither lookup is checked. Where an object
// has two, the tests rely on getting the first.
Turret& TurretAt(GameObject& root, std::string_view path) {
    return *root.GetTransform()->Find(path)->GetComponent<Turret>();
}

// Several values sit at an edge: 255 is the largest uint8_t, and -9007199254740993 lies just past
// the range where a double holds every integer, so a detour through double would change it. NaN is
// written as a string because JSON has no number for it.
TEST_F(SourceFormat, EveryKindOfValueArrives) {
    m_content.Add("Data/Notes.txt", "hello").Add("Data/Main.asset", R"({
        "class": "Table", "// why": "a comment",
        "small": 255, "large": -9007199254740993, "precise": 0.1, "unset": "NaN",
        "elements": ["Fire", "Storm"], "tint": "#ff000080", "badge": [1, 2, 3], "turn": [0, 90, 0],
        "flags": [true, false, true], "fixed": [9], "names": {"-4": "minus four"},
        "shots": {"Ice": {"path": [[1, 2, 3], {"x": 4, "y": 5, "z": 6}]}, "Fire": [12, "Storm"]},
        "limit": 2.5, "rule": {"inner": [null, {"class": "RangeRule", "range": 3}]},
        "text": "./Notes.txt"})");

    const Table& table = m_content.Load<Table>("Data/Main.asset");

    EXPECT_EQ(table.Name(), "Main");
    EXPECT_EQ(table.small, 255);
    EXPECT_EQ(table.large, -9007199254740993);
    EXPECT_EQ(table.precise, 0.1);
    EXPECT_TRUE(std::isnan(table.unset));
    // A list of names is combined bit by bit: Fire is 1 and Storm is 4.
    EXPECT_EQ(static_cast<int>(table.elements), 5);
    // The last two hex digits are alpha, and 80 in hex is 128.
    EXPECT_EQ(table.tint, Color(1, 0, 0, 128 / 255.0f));
    // The source gives three numbers, so alpha falls back to 255.
    EXPECT_EQ(table.badge, Color32(1, 2, 3, 255));
    // A quarter turn about the y axis takes forward to right, compared with a tolerance because
    // the rotation is rounded.
    EXPECT_THAT(table.turn * Vector3::Forward(), IsNear(Vector3::Right()));
    EXPECT_THAT(table.flags, ElementsAre(true, false, true));
    EXPECT_THAT(table.fixed, ElementsAre(9, 2, 3));
    EXPECT_EQ(table.names.at(-4), "minus four");
    // The source sets only a path for Ice, so damage keeps its default.
    EXPECT_EQ(table.shots.at(Element::Ice).damage, 7);
    EXPECT_THAT(table.shots.at(Element::Ice).path, ElementsAre(Vector3(1, 2, 3), Vector3(4, 5, 6)));
    // A record can also be written as a list in the order of its fields, so [12, "Storm"] fills
    // damage and then element.
    EXPECT_EQ(table.shots.at(Element::Fire).damage, 12);
    EXPECT_EQ(table.shots.at(Element::Fire).element, Element::Storm);
    EXPECT_EQ(table.limit, 2.5f);
    EXPECT_EQ(table.rule->inner.at(0), nullptr);
    // The class key picks the derived type; the cast throws if a plain Rule was made instead.
    EXPECT_EQ(dynamic_cast<RangeRule&>(*table.rule->inner.at(1)).range, 3);
    EXPECT_EQ(table.textWhenLoaded, "hello");
}

TEST_F(SourceFormat, ObjectsGetTheirPoseAndEachRequiredComponentOnce) {
    m_content.Add("Post.prefab", R"({"tag": "Prop", "layer": "Water", "position": [1, 2, 3], "children": [
        {"name": "Top", "active": false, "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "components": {"Sight": {}, "Turret": {"label": "first", "partner": "@.:Turret#2", "enabled": false},
                        "Turret#2": {"label": "second", "target": "@"}, "Frame": {"width": 4}}}]})");

    GameObject& post = m_content.Load<GameObject>("Post.prefab");

    EXPECT_EQ(post.Name(), "Post");
    EXPECT_EQ(post.Tag(), "Prop");
    EXPECT_EQ(post.Layer(), 4);
    // The cast works only if the listed Frame became the object's transform.
    const Handle<Frame> top = post.GetTransform()->Find("Top").As<Frame>();
    EXPECT_EQ(top->width, 4);
    EXPECT_FALSE(top->GetGameObject()->ActiveSelf());
    // Forward (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by the parent's (1,
    // 2, 3), giving (3, 2, 3).
    EXPECT_THAT(top->TransformPoint(Vector3::Forward()), IsNear(Vector3(3, 2, 3)));
    // These are Sight, Frame and the two Turrets. Sight requires a Turret and a Frame, and both
    // were listed, so nothing is added for it.
    EXPECT_EQ(top->GetGameObject()->Components().size(), 4u);
    const Turret& first = TurretAt(post, "Top");
    EXPECT_FALSE(first.IsEnabled());
    EXPECT_FALSE(first.IsAwake());
    // The # suffix in a key tells components of one class apart, and @.:Turret#2 names the second
    // one on the same object.
    EXPECT_EQ(first.partner->Label(), "second");
    EXPECT_EQ(first.partner->target, &post);
}

// A reference is resolved from the file that wrote it: @Barrel starts at the gun, @Left/Flag at
// the tank, and ./Stats.asset is looked up beside Gun.prefab.
TEST_F(SourceFormat, PlacedTemplatesKeepTheirOwnReferencesThroughOverrides) {
    m_content.Add("Props/Stats.asset", R"({"class": "Table", "small": 3})")
        .Add("Props/Gun.prefab", R"({
            "components": {"Turret": {"label": "gun", "partner": "@Barrel", "table": "./Stats.asset"}},
            "children": [{"name": "Barrel", "components": {"Turret": {"label": "barrel", "target": "@.."}}},
                         {"name": "Flag"}]})")
        .Add("Tank.prefab", R"({"children": [
            {"template": "Props/Gun.prefab", "name": "Left", "position": [-1, 0, 0]},
            {"template": "Props/Gun.prefab", "name": "Right",
             "components": {"Sample.Turret": {"target": "@Left/Flag"}},
             "overrides": {"Barrel": {"name": "Long", "components": {"Turret": {"label": "long"}}}, "Flag": null},
             "children": [{"name": "Scope"}]}]})");

    GameObject& tank = m_content.Load<GameObject>("Tank.prefab");

    const Turret& left = TurretAt(tank, "Left");
    const Turret& right = TurretAt(tank, "Right");
    EXPECT_EQ(left.partner, &TurretAt(tank, "Left/Barrel"));
    EXPECT_EQ(left.partner->Label(), "barrel");
    EXPECT_EQ(left.GetTransform()->LocalPosition(), Vector3(-1, 0, 0));
    // The placement sets only target, under the full class name, and that merges into the
    // template's Turret instead of adding another or resetting its label.
    EXPECT_EQ(right.Label(), "gun");
    // The override renames Barrel to Long, yet the gun's own @Barrel still leads to the same
    // object.
    EXPECT_EQ(right.partner, &TurretAt(tank, "Right/Long"));
    EXPECT_EQ(right.partner->Label(), "long");
    EXPECT_EQ(right.partner->target, right.GetGameObject());
    EXPECT_EQ(right.target, tank.GetTransform()->Find("Left/Flag")->GetGameObject());
    // The null override removes Flag, so the children are Long at 0 and the added Scope at 1.
    EXPECT_EQ(right.GetTransform()->GetChild(1)->Name(), "Scope");
    EXPECT_EQ(right.table->small, 3);
    // Both guns share one loaded table, since assets are not copied with a template.
    EXPECT_EQ(right.table, left.table);
}

TEST_F(SourceFormat, AFaultIsReportedWithItsFileAndPlace) {
    // Each pair holds a source and a part of the message it must cause. A place reads as file,
    // object path, component and field, so /Bad:Turret.shots[1].element is the second shot of the
    // root's Turret. The number 2147483648 is one more than an int can hold. Removing Barrel is
    // reported against Gun.prefab, because the reference that breaks was written there.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"components": {"Cannon": {}}})", "Bad.prefab: /Bad: unknown class 'Cannon'"},
        {R"({"components": {"Table": {}}})", "'Table' is not a component"},
        {R"({"children": [{"name": "A", "components": {"Turret": {"lable": ""}}}]})",
         "Bad.prefab: /Bad/A:Turret: unknown field 'lable'"},
        {R"({"components": {"Turret": {"shots": [{}, {"element": "Mud"}]}}})",
         "/Bad:Turret.shots[1].element: 'Mud' is none of None, Fire, Ice, Storm"},
        {R"({"components": {"Turret": {"shots": [{"damage": 2147483648}]}}})", "damage: 2147483648 does not fit"},
        {R"({"components": {"Turret": {"label": 5}}})", "/Bad:Turret.label: "},
        {R"({"components": {"Turret": {"partner": "@Nobody"}}})", "partner: there is no object at 'Nobody'"},
        {R"({"components": {"Turret": {"partner": "@A"}}, "children": [{"name": "A"}]})", "partner: 'A' has no Turret"},
        {R"({"components": {"Turret": {"table": "Gone.asset"}}})",
         "Bad.prefab: /Bad:Turret.table: Gone.asset: there is no file"},
        {R"({"components": {"Turret": {"table": "../../etc/passwd"}}})", "there is no file"},
        {R"({"components": {"Turret": {"table": "Notes.txt"}}})", "'Notes.txt' is no Table"},
        {R"({"components": {"Turret": {"table": "builtin:Oak"}}})", "no built-in Table named 'Oak'"},
        {R"({"position": [1, 2]})", "/Bad.position: a"},
        {R"({"layer": "Lava"})", "unknown layer"},
        {R"({"childs": []})", "unknown key 'childs'"},
        {R"({"children": [{"template": "Bad.prefab"}]})", "would contain itself"},
        {R"({"template": "Gun.prefab", "overrides": {"Barrel": null}})", "Gun.prefab: /Gun:Turret.target: the object"},
        {"{\n\"name\": }", "Bad.prefab: "},
    };
    // These two are valid and stay in place for all the cases, so a fault can only come from
    // Bad.prefab or its use of them.
    m_content.Add("Notes.txt", "").Add("Gun.prefab", R"({"components": {"Turret": {"target": "@Barrel"}},
                                                          "children": [{"name": "Barrel"}]})");
    for (const auto& [source, message] : cases) {
        m_content.Add("Bad.prefab", source);
        // Faults surface while packing, before anything is loaded. The source is printed on
        // failure because all the cases share this line.
        EXPECT_THAT([&] { m_content.Pack(); }, testing::ThrowsMessage<std::exception>(HasSubstr(message))) << source;
    }
}

TEST_F(SourceFormat, ImportersChainAndSeeOptionsAndIncludedFiles) {
    // The text of Tent.kit is itself a file name, manual.inc, and the bytes of that file become
    // the payload of Manual. The main asset starts from the merged options.
    Importers::Add(".kit", [](Import& import) {
        import.Add("Manual", "TextAsset").payload = import.ReadFile(import.Locate(import.Source()));
        import.AddMain("Table").fields = import.Options();
    });
    // The extension matches whatever its case, and this importer runs after the first one, whose
    // main asset it extends.
    Importers::Add(".KIT", [](Import& import) { import.Main().fields.Set("text", "#Manual"); });
    const Handle<Table> builtin = CreateObject<Table>();
    // The function hands back the same object, so the test can compare identity and not just
    // content.
    AssetTypes::AddBuiltin<Table>("Default", [builtin] { return builtin.Get(); });
    m_content.Add("folder.options", R"({".kit": {"small": 1, "large": 1, "precise": 1}})")
        .Add("Kits/folder.options", R"({".kit": {"large": 2, "precise": 2}})")
        .Add("Kits/Tent.kit.options", R"({"precise": 3, "next": "builtin:Default"})")
        .Add("Kits/Tent.kit", "manual.inc")
        .Add("Kits/manual.inc", "pegs first");

    const Table& tent = m_content.Load<Table>("Kits/Tent.kit");

    // Options are merged key by key from the outer folder inwards, with the nearest winning: the
    // root gives 1, 1, 1, Kits turns the last two into 2, and the file's own options turn the last
    // into 3.
    EXPECT_EQ(std::tuple(tent.small, tent.large, tent.precise), std::tuple(1, 2, 3));
    EXPECT_EQ(tent.next, builtin);
    EXPECT_EQ(tent.textWhenLoaded, "pegs first");
    EXPECT_EQ(tent.text->Name(), "Manual");
    // The main asset is a Table, so asking the same path for a TextAsset finds Manual.
    EXPECT_EQ(tent.text, &m_content.Load<TextAsset>("Kits/Tent.kit"));
}

TEST_F(SourceFormat, ASceneStepBakesFromPlacedObjects) {
    // The step sees the scene as JSON with its templates already placed, so it finds the Turret
    // that Gun.prefab brought in.
    Importers::AddSceneStep([](Import& import) {
        std::string baked;
        VisitActiveObjects(import.Main(), [&](Json& object, const Matrix4x4& toWorld) {
            if (Json* turret = object.AsObject()["components"].AsObject().TryGet("Turret")) {
                const int small = import.Require((*turret)["table"], "Table").fields.GetInt("small");
                baked += fmt::format("{} at {};", small, toWorld.Position().x);
                // The old table has to be read before this replaces it. The name can be used
                // before the asset is added below, because it is resolved after the step.
                turret->Set("table", "#Baked");
            }
        });
        import.Add("Log", "TextAsset").payload = baked;
        import.Add("Baked", "Table").fields.Set("text", "#Log");
    });
    m_content.Add("Stats.asset", R"({"class": "Table", "small": 3})")
        .Add("Gun.prefab", R"({"position": [1, 0, 0], "components": {"Turret": {"table": "Stats.asset"}}})")
        .Add("Yard.scene", R"({"objects": [
            {"name": "Row", "position": [10, 0, 0], "scale": [2, 2, 2], "children": [{"template": "Gun.prefab"}]},
            {"template": "Gun.prefab", "active": false}]})");
    m_content.Open();

    // The load is asynchronous and needs frames to run before the scene's objects can be found.
    test::RunFramesUntilDone(*SceneManager::LoadSceneAsync("Yard"));

    // The gun sits at 1 inside a row at 10 with scale 2, so its world x is 10 + 2 * 1 = 12. The
    // inactive gun is not visited and adds nothing.
    EXPECT_EQ(GameObject::Find("/Row/Gun")->GetComponent<Turret>()->table->text->Bytes(), "3 at 12;");
}

}  // namespace
