/*
 * Checks which pieces of a broken object lose their support, and how the touch graph behind that
 * answer is baked. The first tests fill a detector's graph by hand, report destroyed pieces with
 * OnBreakDestroy, run CheckConnection and read CurFloatingDebris. The Bake fixture stacks real
 * cubes on a floor and lets DoEditorInit either find the graph over several frames or load it from
 * the saved file. Throughout, a piece's id is also its index in the graph.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/kit/JsonUtil.h"
#include "engine/base/Files.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/Folders.h"
#include "world/features/collection/CollectionConnectionDetect.h"

namespace {

using namespace engine;
using namespace BraskClient::Collection;

struct Graph {
    std::vector<std::vector<int>> neighbours;
    std::vector<int> floor;
};

// Builds a detector on an inactive box and activates it only when the graph and the search flag
// are in place, so its start-up and the first frame see finished data. The isConnect2Floor flags
// stay false even for floor pieces: the search has to get its starting points from floorDebris.
Handle<CollectionConnectionDetect> DetectorOf(const Graph& graph, bool searches = true) {
    const Handle<GameObject> box = GameObject::Create("Box");
    box->SetActive(false);
    const Handle<CollectionConnectionDetect> detector = box->AddComponent<CollectionConnectionDetect>();
    for (size_t id = 0; id < graph.neighbours.size(); ++id) {
        detector->debrisInfo.infos.push_back({static_cast<int>(id), graph.neighbours[id], false});
    }
    detector->debrisInfo.floorDebris = graph.floor;
    detector->isCheckConnection = searches;
    box->SetActive(true);
    FrameLoop::RunFrame(0.02);
    return detector;
}

struct SupportCase {
    const char* name;
    Graph graph;
    std::vector<int> destroyed;
    std::vector<int> floating;
};

TEST(RelicSupport, APieceFallsOnceNoChainOfPiecesHoldsItToTheFloor) {
    const test::FreshScene fresh;
    // Pieces 0, 1 and 2 form a line with just 0 on the floor, so losing 1 drops 2. In twoRoutes,
    // piece 2 touches 0 and 1, which both stand on the floor, so it falls when both are gone and
    // not before.
    const Graph chain = {{{1}, {0, 2}, {1}}, {0}};
    const Graph twoRoutes = {{{2}, {2}, {0, 1}}, {0, 1}};
    const std::vector<SupportCase> cases = {
        {"nothing broken", chain, {}, {}},
        {"the middle of a chain", chain, {1}, {2}},
        {"the floor piece of a chain", chain, {0}, {1, 2}},
        {"one of two routes", twoRoutes, {0}, {}},
        {"both routes", twoRoutes, {0, 1}, {2}},
        {"a piece that touches nothing", {{{1}, {0}, {}}, {0}}, {}, {2}},
        {"every floor piece", {{{1}, {0, 2}, {1}}, {0, 2}}, {0, 2}, {1}},
    };
    for (const SupportCase& row : cases) {
        const Handle<CollectionConnectionDetect> detector = DetectorOf(row.graph);
        for (size_t id = 0; id < row.graph.neighbours.size(); ++id) {
            const Handle<GameObject> piece = GameObject::Create("piece");
            const Handle<CollectionDebrisRuntimeInfo> info = piece->AddComponent<CollectionDebrisRuntimeInfo>();
            info->id = static_cast<int>(id);
            detector->debris.push_back(info);
        }
        for (const int id : row.destroyed) {
            detector->OnBreakDestroy(id);
        }
        // The second search runs with nothing changed and must give the same list, so results of
        // the first may not pile up or be lost.
        for (int round = 0; round < 2; ++round) {
            detector->CheckConnection();
            std::vector<int> floating;
            for (const Handle<CollectionDebrisRuntimeInfo> piece : detector->CurFloatingDebris()) {
                floating.push_back(piece->id);
            }
            EXPECT_EQ(floating, row.floating) << row.name << ", search " << round + 1;
        }
    }
}

TEST(RelicSupport, TheSearchIsOffUntilAskedAndSkipsIdsOutsideTheGraph) {
    const test::FreshScene fresh;
    const Handle<CollectionConnectionDetect> detector = DetectorOf({{{1, 7}, {0}, {}}, {0, -3}}, false);
    detector->debris = {{}, {}, {}};
    detector->CheckConnection();
    EXPECT_TRUE(detector->CurFloatingDebris().empty()) << "a new detector that does not search has nothing floating";

    const test::GameLog log;
    detector->isCheckConnection = true;
    // Three ids lie outside the graph of pieces 0 to 2: neighbour 7, floor piece -3 and this
    // destroyed 3, one past the end. Two searches follow, and each id must be logged once in
    // total, not once per search.
    detector->OnBreakDestroy(3);
    detector->CheckConnection();
    detector->CheckConnection();
    EXPECT_EQ(detector->CurFloatingDebris().size(), 1u) << "piece 2 touches nothing";
    EXPECT_EQ(log.Count("piece 7 is not in the graph"), 1);
    EXPECT_EQ(log.Count("piece -3 is not in the graph"), 1);
    EXPECT_EQ(log.Count("piece 3 is not in the graph"), 1);
}

/// Unit cubes on a floor, two rows of three, whose touch graph the bake finds.
class Bake : public test::FreshSceneTest {
protected:
    static constexpr int kColumns = 3;
    static constexpr int kRows = 2;

    Bake() {
        // The path is a static member of the detector, so it is set to the temporary folder before
        // a bake or a load uses it.
        CollectionConnectionDetect::savePath = m_folder / "graph.json";
        m_floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
        m_floor->GetTransform()->SetPosition({0, -0.5f, 0});
        m_floor->SetActive(false);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const Handle<GameObject> piece =
                    GameObject::Create("mesh_item_cangpincho_" + std::to_string(m_pieces.size()));
                piece->GetTransform()->SetParent(m_box->GetTransform());
                // The floor's top is at y 0 and the cubes' centres start at 0.5, so cubes and
                // floor meet face to face without overlap. Ids run along the rows: 0 to 2 at the
                // bottom, 3 to 5 above.
                piece->GetTransform()->SetPosition({static_cast<float>(column), row + 0.5f, 0});
                piece->AddComponent<MeshFilter>()->SetSharedMesh(&Mesh::Primitive(PrimitiveType::Cube));
                piece->AddComponent<MeshRenderer>();
                piece->AddComponent<BoxCollider>();
                m_pieces.push_back(piece);
            }
        }
        // A child without a renderer is no piece.
        GameObject::Create("Anchor")->GetTransform()->SetParent(m_box->GetTransform());
        m_detector->brokenBox = m_box;
        m_detector->floor = m_floor;
        FrameLoop::RunFrame(0.02);
    }

    /// The pieces that an enlarged piece reaches: the neighbours across a face, an edge or a corner.
    static std::vector<int> TouchingByGeometry(int id) {
        // The id gives the column as id % 3 and the row as id / 3. Piece 4 is column 1, row 1, and
        // reaches 0, 1, 2, 3 and 5; piece 0 reaches 1, 3 and 4. The ascending loop fixes the order
        // that the baked list must have.
        std::vector<int> found;
        for (int other = 0; other < kColumns * kRows; ++other) {
            const int dx = std::abs(other % kColumns - id % kColumns);
            const int dy = std::abs(other / kColumns - id / kColumns);
            if (other != id && dx <= 1 && dy <= 1) {
                found.push_back(other);
            }
        }
        return found;
    }

    test::TempFolder m_folder;
    Handle<GameObject> m_floor = GameObject::Create("Floor");
    Handle<GameObject> m_box = GameObject::Create("BrokenBox");
    Handle<CollectionConnectionDetect> m_detector = m_box->AddComponent<CollectionConnectionDetect>();
    std::vector<Handle<GameObject>> m_pieces;
};

TEST_F(Bake, EnlargedPiecesFindTheirNeighboursAndTheFloorAndTheGraphIsWritten) {
    m_detector->DoEditorInit(false);
    EXPECT_TRUE(m_floor->ActiveSelf());
    // The bake works across frames, so its result is not checked right after DoEditorInit(false).
    // Six pieces get 3 * 6 + 2 = 20 frames.
    for (int frame = 0; frame < 3 * kColumns * kRows + 2; ++frame) {
        FrameLoop::RunFrame(0.02);
    }
    const CollectionDebrisInfo& graph = m_detector->debrisInfo;
    ASSERT_EQ(graph.Count(), kColumns * kRows);
    for (int id = 0; id < graph.Count(); ++id) {
        EXPECT_EQ(graph.infos[id].id, id);
        EXPECT_EQ(graph.infos[id].connectNodeIds, TouchingByGeometry(id)) << "piece " << id;
        EXPECT_EQ(graph.infos[id].isConnect2Floor, id < kColumns) << "piece " << id;
        EXPECT_EQ(m_pieces[id]->GetComponent<CollectionDebrisRuntimeInfo>()->id, id);
        EXPECT_FALSE(m_pieces[id]->GetComponent<Rigidbody>()) << "the bake's bodies stay behind";
        EXPECT_FALSE(m_pieces[id]->GetComponent<CollectionEditorTrigger>());
        EXPECT_TRUE(m_pieces[id]->GetComponent<BoxCollider>()->IsTrigger());
        EXPECT_EQ(m_pieces[id]->GetTransform()->LocalScale(), Vector3::One());
    }
    EXPECT_EQ(graph.floorDebris, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(m_floor->ActiveSelf());
    EXPECT_EQ(Files::ReadText(CollectionConnectionDetect::savePath), graph.ToBakeJson());
    EXPECT_EQ(Files::ReadText(CollectionConnectionDetect::savePath).substr(0, 11), "{\"Count\":6,");
}

TEST_F(Bake, ALoadReadsTheFileBackAtOnce) {
    CollectionDebrisInfo written;
    for (int id = 0; id < kColumns * kRows; ++id) {
        // Each piece points to the next in a ring, 5 back to 0, and just 4 is on the floor. The
        // cubes' geometry would not give this graph, so finding it in the detector shows that it
        // came from the file.
        written.infos.push_back({id, {(id + 1) % (kColumns * kRows)}, id == 4});
    }
    written.floorDebris = {4};
    Files::Replace(CollectionConnectionDetect::savePath, written.ToBakeJson());

    m_detector->DoEditorInit(true);
    EXPECT_EQ(m_detector->debrisInfo.infos[2].connectNodeIds, std::vector<int>{3});
    EXPECT_EQ(m_detector->debrisInfo.floorDebris, std::vector<int>{4});
    ASSERT_EQ(m_detector->debris.size(), 6u);
    m_detector->isCheckConnection = true;
    m_detector->OnBreakDestroy(4);
    m_detector->CheckConnection();
    // Piece 4 was the sole support, so the other five float.
    EXPECT_EQ(m_detector->CurFloatingDebris().size(), 5u);
}

}  // namespace
