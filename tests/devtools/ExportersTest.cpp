/*
 * Checks the level exporters against expected text and coordinates worked out by hand. Meshes and
 * terrain are appended to one OBJ string, and each export takes the number of vertices already
 * written and returns the new total, which the next export needs for its face indices. Other tests
 * cover the layered node chains of the navigation mesh, the floor corners of box markers, and the
 * same calls made from Lua.
 */
#include "devtools/export/ExportMarkers.h"
#include "devtools/export/Exporter.h"
#include "devtools/export/ExporterNavMeshLayer.h"

#include "engine/base/Error.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Terrain.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

using namespace engine;
using LevelExport::Exporter;
using LevelExport::ExporterNavMeshLayer;
using LevelExport::NodeData;

namespace {

// Builds one triangle in the z = 0 plane. Its normals point along x on purpose, not out of the
// plane, so that the negated x and the effect of the scale show up in the exported normals.
Handle<Mesh> Triangle() {
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    const std::vector<Vector3> vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::vector<Vector3> normals(3, Vector3(1, 0, 0));
    const std::vector<Vector2> uvs = {{0, 0}, {1, 0}, {0, 1}};
    const std::vector<int> triangles = {0, 1, 2};
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUVs(0, uvs);
    mesh->SetTriangles(triangles);
    return mesh;
}

class ExportersTest : public test::FreshSceneTest {
protected:
    Handle<GameObject> object = GameObject::Create("Rock");
    // Initialised from object, so it must stay declared after it.
    Exporter& exporter = *object->AddComponent<Exporter>();

    // Runs before the base fixture's destructor, so the object goes while the fresh scene still
    // exists.
    ~ExportersTest() override { DestroyImmediate(object); }
};

TEST_F(ExportersTest, TwoMeshesInOneFileAsWrittenByHand) {
    // The second vertex lands at 10 + 2 · 1 = 12 and is written as -12. The normal (1, 0, 0)
    // becomes the scale (2, 1, 1) at unit length, whose x is 2 / √6 = 0.8164966.
    object->GetTransform()->SetLocalPose({10, 0, 0}, {}, {2, 1, 1});
    const Handle<Mesh> mesh = Triangle();
    std::string file;
    const int first = exporter.ExportObj(file, *mesh, *object->GetTransform(), "tri", 0);
    // Passing the first result, 3, as the offset makes the second mesh's faces use indices 4 to 6.
    // Without it they would point at the first mesh's vertices.
    EXPECT_EQ(exporter.ExportObj(file, *mesh, *object->GetTransform(), "tri", first), 3);
    // x is negated; a normal takes the scale's direction only; faces turn, as the scale does not mirror.
    const std::string one =
        "\nv -10 0 0\nv -12 0 0\nv -10 1 0\n"
        "vn -0.8164966 0 0\nvn -0.8164966 0 0\nvn -0.8164966 0 0\n"
        "vt 0 0\nvt 1 0\nvt 0 1\n"
        "usemtl tri_sm0\n";
    EXPECT_EQ(file, "g tri_0\n" + one + "f 3/3/3 2/2/2 1/1/1\n\ng tri_1\n" + one + "f 6/6/6 5/5/5 4/4/4\n\n");
}

TEST_F(ExportersTest, AMirroringScaleKeepsTheFacesInTheirOrder) {
    // Only the sign of the product of the three scales counts. One negative axis mirrors and keeps
    // the order 1, 2, 3; none or two give the turned order 3, 2, 1. The -0.5 row shows that the
    // size of the factor does not matter.
    const struct {
        Vector3 scale;
        const char* face;
    } rows[] = {{{-1, 1, 1}, "f 1/1/1 2/2/2 3/3/3"},
                {{-0.5f, 1, 1}, "f 1/1/1 2/2/2 3/3/3"},
                {{1, 1, 1}, "f 3/3/3 2/2/2 1/1/1"},
                {{-1, 1, -1}, "f 3/3/3 2/2/2 1/1/1"}};
    const Handle<Mesh> mesh = Triangle();
    for (const auto& row : rows) {
        object->GetTransform()->SetLocalScale(row.scale);
        std::string file;
        exporter.ExportObj(file, *mesh, *object->GetTransform(), "m", 0);
        EXPECT_THAT(file, testing::HasSubstr(std::string(row.face) + "\n")) << row.scale.x;
    }
}

TEST_F(ExportersTest, ATwoByTwoTerrainAsWrittenByHand) {
    const Handle<TerrainData> data = CreateObject<TerrainData>();
    data->SetResolution(2, 2);
    // Heights run along x first, then z, as shares of size.y. The second one, 0.5, belongs to x =
    // 10 and z = 0 and is exported at 2 + 0.5 · 4 = 4.
    data->SetHeights({0, 0.5f, 0.25f, 1});
    data->size = {10, 4, 20};
    Terrain& terrain = *object->AddComponent<Terrain>();
    terrain.terrainData = data;
    object->GetTransform()->SetPosition({1, 2, 3});
    std::string file;
    // Five vertices come before this terrain, so its own are 6 to 9 and the returned total is 9.
    EXPECT_EQ(exporter.ExportTerrain(file, terrain, *object->GetTransform(), "ground", 5), 9);
    EXPECT_EQ(file,
              "v 1 2 3\nv 11 4 3\nv 1 3 23\nv 11 6 23\n"
              "vt 0 0\nvt 1 0\nvt 0 1\nvt 1 1\n"
              "f 6/6 8/8 7/7\nf 8/8 9/9 7/7\n");
    // The point lies in the middle of the single cell: (6 - 1) / 10 and (13 - 3) / 20 are both
    // 0.5. The height share is the mean of all four corners, 1.75 / 4 = 0.4375.
    EXPECT_NEAR(terrain.SampleHeight({6, 0, 13}), 2 + 0.4375f * 4, 1e-5);

    const test::LogCapture log;
    terrain.terrainData = nullptr;
    // Without terrain data the failure is logged and the offset comes back unchanged, so a
    // following export would still number its vertices correctly.
    EXPECT_EQ(exporter.ExportTerrain(file, terrain, *object->GetTransform(), "ground", 5), 5);
    EXPECT_TRUE(log.Contains("Error saving file: "));
    // A height share of 2 is out of range and is refused with an exception.
    EXPECT_THROW(data->SetHeights({0, 2, 0, 0}), Error);
}

TEST_F(ExportersTest, HelpersAndLayerNamesInAnyCase) {
    EXPECT_EQ(Exporter::ConstructOBJString(12), "12/12/12");
    EXPECT_EQ(Exporter::MultiplyVec3s({1, 2, 3}, {4, 5, -6}), Vector3(4, 10, -18));
    // The offset from the pivot is (1, 0, 0). A quarter turn about y makes it (0, 0, -1), and
    // adding the pivot (1, 0, 1) gives (1, 0, 0).
    EXPECT_EQ(Exporter::RotateAroundPoint({2, 0, 1}, {1, 0, 1}, Quaternion::Euler(0, 90, 0)), Vector3(1, 0, 0));
    exporter.layers = {{.layerName = "Layer"}, {.layerName = "LAYER"}, {}};
    // The result is the number of layers whose name matches with case ignored, here "Layer" and
    // "LAYER".
    EXPECT_EQ(exporter.ExistingName("layer"), 2);
    EXPECT_EQ(exporter.layers[2].layerName, "YourObjHere");
}

TEST(NavMeshChains, LayersOfNodesCloseIntoLoopsAndGo) {
    const test::FreshScene fresh;
    const Handle<GameObject> owner = GameObject::Create("Chains");
    ExporterNavMeshLayer& chains = *owner->AddComponent<ExporterNavMeshLayer>();
    const test::LogCapture log;
    // With no layer open, the node is dropped with a log message and no layer is created for it.
    chains.AddNode(std::make_shared<NodeData>());
    EXPECT_TRUE(log.Contains("还没有新建层"));
    EXPECT_TRUE(chains.nodes.empty());

    chains.NewLayer();
    const auto lone = std::make_shared<NodeData>();
    chains.AddNode(lone);
    // Closing a layer of one node must not make that node its own parent.
    chains.End();
    EXPECT_FALSE(lone->GetParent());

    chains.NewLayer();
    EXPECT_EQ(chains.GetCurLayerId(), 1);
    std::vector<std::shared_ptr<NodeData>> nodes;
    for (int i = 0; i < 3; ++i) {
        nodes.push_back(std::make_shared<NodeData>());
        nodes.back()->nodeObject = GameObject::Create("Node");
        chains.AddNode(nodes.back());
    }
    // Node ids start again at 0 in each layer, so the third node here has id 2 although the
    // earlier layer also holds a node.
    EXPECT_EQ(nodes[2]->mId, 2);
    EXPECT_EQ(nodes[2]->mLayerId, 1);
    EXPECT_EQ(nodes[2]->GetParent(), nodes[1]);
    chains.End();
    // End links the first node to the last, which turns the chain 0, 1, 2 into a loop.
    EXPECT_EQ(nodes[0]->GetParent(), nodes[2]);

    const Handle<GameObject> marker = nodes[0]->nodeObject;
    chains.DelLayer();
    // Deleting the layer also destroys its nodes' scene objects, so the handle turns false. The
    // current layer falls back to 0.
    EXPECT_FALSE(marker);
    EXPECT_EQ(chains.GetCurLayerId(), 0);
    DestroyImmediate(owner);
}

TEST_F(ExportersTest, ScriptsWriteAMeshAndChainNodes) {
    const test::LuaSnippets lua;
    lua.SetGlobal("exporter", Handle<Exporter>(&exporter));
    lua.SetGlobal("mesh", Triangle());
    // Lua strings cannot be changed in place, so ExportObj returns the extended text as a second
    // result. The outer list of layers is indexed from 0, but each layer arrives as a Lua table
    // counted from 1.
    lua.Run(R"(
        local count, text = exporter:ExportObj("", mesh, exporter.transform, "tri", 0)
        assert(count == 3, tostring(count))
        local head = "g tri_0\n\nv 0 0 0\nv -1 0 0\n"
        assert(text:sub(1, #head) == head and text:find("f 3/3/3 2/2/2 1/1/1\n", 1, true), text)

        local chains = exporter.gameObject:AddComponent(LevelExport.ExporterNavMeshLayer)
        chains:NewLayer()
        local first, second = LevelExport.NodeData.New(), LevelExport.NodeData.New()
        chains:AddNode(first)
        chains:AddNode(second)
        assert(second.parent == first and second.mId == 1 and first.parent == nil)
        assert(#chains.nodes[0] == 2 and chains.nodes[0][2] == second)
    )");
}

TEST(ExportBoxMarker, FloorCornersAndHeightFromTheBoxBounds) {
    const test::FreshScene fresh;
    const Handle<GameObject> box = GameObject::Create("Crate");
    // The box spans the scale around its centre: x from 0 to 2, y from 0 to 4 and z from 0 to 6.
    // Four corners go round the floor at y = 0, and the fifth vector carries the height 4.
    box->GetTransform()->SetLocalPose({1, 2, 3}, {}, {2, 4, 6});
    box->AddComponent<BoxCollider>();
    const auto marker = box->AddComponent<BraskClient::ExportBox>();
    EXPECT_THAT(marker->GetVertexs(), testing::ElementsAre(Vector3(0, 0, 0), Vector3(0, 0, 6), Vector3(2, 0, 6),
                                                           Vector3(2, 0, 0), Vector3(0, 4, 0)));
    DestroyImmediate(box);
}

}  // namespace
