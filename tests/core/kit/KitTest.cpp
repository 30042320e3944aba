/*
 * Checks three helpers: JSON conversion of described records, path strings and folder walks, and
 * component searches through an object tree. Graph, with Piece and Grade inside it, is sample data
 * that passes through JsonUtil by way of the fields its Describe function registers. Marker is an
 * empty component that gives TransformUtil something to find. The path tests that need real files
 * or a project root build them in a temporary folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "core/kit/JsonUtil.h"
#include "core/kit/PathUtil.h"
#include "core/kit/TransformUtil.h"
#include "engine/base/Files.h"
#include "engine/device/Application.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

using namespace engine;
using Morwen::Utils::JsonUtil;
using Morwen::Utils::PathUtil;
using Morwen::Utils::TransformUtil;

// The values differ from the positions 0 and 1, so the 7 expected in the JSON shows that an
// enumerator's value is written and not its index.
enum class Grade { Low = 1, High = 7 };

class Marker : public Component {
    BRASK_CLASS(Marker, Component)
};

// The class macro declares Describe, so a body is needed even though there is no field to
// register.
void Marker::Describe(ClassBuilder<Marker>&) {}

struct Piece {
    BRASK_RECORD(Piece)

    int id = 0;
    std::vector<int> connectNodeIds;
    bool isConnect2Floor = false;
};

// Holds one field for each kind of value the JSON code is tried on: number, list of records, list
// of numbers, map, optional, enumeration, colour and object handle.
struct Graph {
    BRASK_RECORD(Graph)

    int Count = 0;
    std::vector<Piece> infos;
    std::vector<int> floorDebris;
    std::map<std::string, float> weights;
    std::optional<Vector3> centre;
    Grade grade = Grade::Low;
    Color tint;
    Handle<GameObject> owner;  ///< No data: left out.
};

void Piece::Describe(ClassBuilder<Piece>& type) {
    type.Field("id", &Piece::id, Saved)
        .Field("connectNodeIds", &Piece::connectNodeIds, Saved)
        .Field("isConnect2Floor", &Piece::isConnect2Floor, Saved);
}

// The JSON lists the fields in this order, so moving a line here changes the expected text. The
// handle is registered like the rest, which shows that it is left out of the JSON because of its
// type.
void Graph::Describe(ClassBuilder<Graph>& type) {
    BRASK_ENUM(Grade, Low, High);
    type.Field("Count", &Graph::Count, Saved)
        .Field("infos", &Graph::infos, Saved)
        .Field("floorDebris", &Graph::floorDebris, Saved)
        .Field("weights", &Graph::weights, Saved)
        .Field("centre", &Graph::centre, Saved)
        .Field("grade", &Graph::grade, Saved)
        .Field("tint", &Graph::tint, Saved)
        .Field("owner", &Graph::owner, Saved);
}

TEST(JsonUtil, WritesFieldsInDeclarationOrderAndReadsThemBack) {
    const test::FreshScene fresh;
    Graph graph;
    graph.Count = 2;
    graph.infos = {{0, {1}, true}, {1, {0}, false}};
    graph.floorDebris = {0};
    graph.weights = {{"a", 0.5f}};
    graph.centre = Vector3(1, 2, 3);
    graph.grade = Grade::High;
    graph.tint = Color(1, 0, 0, 1);
    const std::string text = JsonUtil::ToJson(graph);
    // Whole floats keep a decimal part, as in 1.0, while integers have none. The text is compared
    // exactly, so spacing and field order count too.
    EXPECT_EQ(text, R"({"Count":2,"infos":[{"id":0,"connectNodeIds":[1],"isConnect2Floor":true},)"
                    R"({"id":1,"connectNodeIds":[0],"isConnect2Floor":false}],"floorDebris":[0],"weights":{"a":0.5},)"
                    R"("centre":{"x":1.0,"y":2.0,"z":3.0},"grade":7,"tint":{"r":1.0,"g":0.0,"b":0.0,"a":1.0}})");

    const Graph back = JsonUtil::FromJson<Graph>(text);
    EXPECT_EQ(back.Count, 2);
    ASSERT_EQ(back.infos.size(), 2u);
    EXPECT_EQ(back.infos[1].connectNodeIds, std::vector<int>{0});
    EXPECT_TRUE(back.infos[0].isConnect2Floor);
    EXPECT_EQ(back.weights.at("a"), 0.5f);
    EXPECT_EQ(back.centre, Vector3(1, 2, 3));
    EXPECT_EQ(back.grade, Grade::High);
    // Writing the result again also covers the fields not compared one by one above, such as
    // floorDebris and tint.
    EXPECT_EQ(JsonUtil::ToJson(back), text);
}

TEST(JsonUtil, ReadingKeepsWhatIsMissingAndNamesTheWrongValue) {
    const test::FreshScene fresh;
    // Fields absent from the text keep their initial values: the list stays empty and the optional
    // stays unset.
    const Graph partial = JsonUtil::FromJson<Graph>(R"({"Count":3})");
    EXPECT_EQ(partial.Count, 3);
    EXPECT_TRUE(partial.infos.empty());
    EXPECT_FALSE(partial.centre);
    try {
        JsonUtil::FromJson<Graph>(R"({"infos":[{"id":0},{"id":"one"}]})");
        // Reached only when the call above did not throw, which would otherwise let the test pass
        // unnoticed.
        ADD_FAILURE() << "a text where an integer belongs was read";
    } catch (const std::exception& error) {
        // The message must give the path to the bad value, with list positions counted from 0: the
        // second piece is infos[1].
        EXPECT_NE(std::string(error.what()).find("$.infos[1].id"), std::string::npos) << error.what();
    }
    EXPECT_THROW(JsonUtil::FromJson<Graph>("{"), std::exception);
}

TEST(PathUtil, GetAbsPathResolvesStepsAndRefusesToClimbOut) {
    const test::FreshScene fresh;
    // A single dot vanishes and a double dot removes the step before it, so a/./b/../c ends as
    // a/c. Empty steps and a trailing separator are kept, and backslashes become slashes.
    const std::pair<const char*, const char*> cases[] = {
        {"a/./b/../c", "a/c"}, {"a//b", "a//b"}, {"a\\b\\..\\c", "a/c"}, {"/x/y/..", "/x"}, {"a/b/", "a/b/"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(PathUtil::GetAbsPath(path), expected) << path;
    }
    const LogCapture log;
    // Nothing stands before the double dot that it could remove, so the path is refused and the
    // log names it.
    EXPECT_THROW(PathUtil::GetAbsPath("../a"), std::exception);
    EXPECT_TRUE(log.Contains("../a climbs above"));
}

TEST(PathUtil, GetParentDirDropsOneTrailingSeparator) {
    const test::FreshScene fresh;
    // The trailing separator goes first, leaving x/y, and then the last step is cut. Without the
    // first cut the answer would be x/y.
    EXPECT_EQ(PathUtil::GetParentDir("x/y/"), "x");
    EXPECT_EQ(PathUtil::GetParentDir("x\\y\\z"), "x/y");
    // A bare name has no separator to cut at, and that is an error and not an empty result.
    EXPECT_THROW(PathUtil::GetParentDir("name"), std::exception);
}

TEST(PathUtil, WalkReportsMatchesPatternByPattern) {
    const test::FreshScene fresh;
    const TempFolder folder;
    folder.Write("a.png", "");
    folder.Write("b.JPG", "");
    folder.Write("c.txt", "");
    folder.Write("sub/d.png", "");
    std::vector<std::string> heard;
    const PathUtil::WalkCallback note = [&](const std::string& path) { heard.push_back(Files::NameOf(path)); };

    PathUtil::Walk(folder.Path(), "*.jpg|*.png", note);
    // The order follows the pattern list and not the names: *.jpg runs first and finds b.JPG,
    // since case is ignored.
    EXPECT_EQ(heard, (std::vector<std::string>{"b.JPG", "a.png"}));
    heard.clear();
    // The last flag makes the walk enter subfolders, which is how d.png is reached.
    PathUtil::Walk(folder.Path(), "*.png", note, false, false, true);
    EXPECT_EQ(heard, (std::vector<std::string>{"a.png", "d.png"}));
    heard.clear();
    // The first flag reports folders as well, so "sub" is heard, but its contents are not.
    PathUtil::Walk(folder.Path(), "*", note, true);
    EXPECT_EQ(heard, (std::vector<std::string>{"a.png", "b.JPG", "c.txt", "sub"}));
    heard.clear();
    // This path is no folder, and no such file was written, so the name itself is matched. The
    // first call reports it once. The second reports it once for each of its two patterns, as
    // duplicates are not removed, which makes three.
    PathUtil::Walk(folder / "Icon.PNG", "*.png", note);
    PathUtil::Walk(folder / "Icon.PNG", "*.png|*.PNG", note);
    EXPECT_EQ(heard, (std::vector<std::string>{"Icon.PNG", "Icon.PNG", "Icon.PNG"}));
}

TEST(PathUtil, PathsUnderTheProjectRootAreToldApartJoinedAndCut) {
    const test::FreshScene fresh;
    // The root is the data folder without its last 7 characters: here "/x/Data".
    const TempFolder folder;
    Application::Configure({.packageFolder = folder / "Game/x"});
    const std::string root = folder / "Game";
    ASSERT_EQ(PathUtil::RelPath(), root);

    std::string backslashed = root + "/Assets/a.png";
    std::ranges::replace(backslashed, '/', '\\');
    // Separators are unified before the comparison with the root, so a path written with
    // backslashes is still recognised.
    EXPECT_TRUE(PathUtil::IsAssetPath(backslashed));
    EXPECT_FALSE(PathUtil::IsAssetPath("/elsewhere/Assets/a.png"));

    EXPECT_EQ(PathUtil::GetFullPath("Assets/a.png"), root + "/Assets/a.png");

    EXPECT_EQ(PathUtil::GetAssetPath(backslashed), "Assets/a.png");
    // A path outside the root keeps its full length and only has its separators changed.
    EXPECT_EQ(PathUtil::GetAssetPath("C:\\other\\b.png"), "C:/other/b.png");

    // A relative folder is created below the project root, with its missing parents, while an
    // absolute one further down is created where it points.
    PathUtil::EnsureDirExist("Assets/New/Deep");
    EXPECT_TRUE(Files::IsFolder(root + "/Assets/New/Deep"));
    const std::string outside = folder / "Out/Here";
    PathUtil::EnsureDirExist(outside);
    EXPECT_TRUE(Files::IsFolder(outside));
    PathUtil::EnsureDirExist(outside);  // Already there: nothing to do, nothing raised.
}

TEST(TransformUtil, RecvGetComponentsGoesBreadthFirstTakingOneAComponentAnObject) {
    const test::FreshScene fresh;
    const Handle<GameObject> root = GameObject::Create("Root");
    const auto add = [](const char* name, Handle<GameObject> parent, int boxes) {
        const Handle<GameObject> object = GameObject::Create(name);
        object->GetTransform()->SetParent(parent->GetTransform());
        for (int box = 0; box < boxes; ++box) {
            object->AddComponent<Marker>();
        }
        return object;
    };
    const Handle<GameObject> child = add("Child", root, 1);
    add("Grandchild", child, 1);
    const Handle<GameObject> second = add("Second", root, 2);
    // The search must still visit inactive objects, so Second stays in the expected list.
    second->SetActive(false);
    // The root gets its marker last, so a result in order of creation would not put it first.
    root->AddComponent<Marker>();

    std::vector<std::string> names;
    for (const Handle<Marker> box : TransformUtil::RecvGetComponents<Marker>(root)) {
        names.emplace_back(box->GetGameObject()->Name());
    }
    // Second comes before Grandchild because a whole level is finished before the next begins. It
    // appears once although it carries two markers.
    EXPECT_EQ(names, (std::vector<std::string>{"Root", "Child", "Second", "Grandchild"}));
    EXPECT_TRUE(TransformUtil::RecvGetComponents<Marker>(Handle<GameObject>()).empty());

    const Handle<Marker> existing = TransformUtil::GetOrAddComponent<Marker>(child);
    EXPECT_EQ(existing, child->GetComponent<Marker>());
    // A component may stand in for its object: the lookup goes to the object it sits on and
    // returns the marker already there.
    EXPECT_TRUE(TransformUtil::GetOrAddComponent<Marker>(Handle<Component>(existing)) == existing);
    // With no object to add to, the result is an empty handle.
    EXPECT_FALSE(TransformUtil::GetOrAddComponent<Marker>(Handle<GameObject>()));
}

}  // namespace
}  // namespace test
