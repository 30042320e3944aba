/*
 * Drives the singleton tile and portal data by viewer position and checks which tiles, portals and
 * cells then count as visible. The fixture fills that singleton with hand-made rectangles, and the
 * tests replace or extend them through portal XML or a packed asset. Update picks the current tile
 * and portal, and CheckVisible and the HLod components answer from that state. The data outlives a
 * single call, so the order of Update calls within a test matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Error.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "world/streaming/lod/HVLODGroup.h"
#include "world/streaming/pvs/HLod.h"
#include "world/streaming/pvs/PoteniallyVisibleSetData.h"
#include "world/streaming/pvs/PvsDemo.h"

namespace {

using namespace engine;

/// Two tiles of 100 side by side along x, and a third that overlaps the second.
class VisibleSet : public test::FreshSceneTest {
protected:
    VisibleSet() {
        PoteniallyVisibleSetData& data = PoteniallyVisibleSetData::Instance();
        data.tileList = {Rect(0, 0, 100, 100), Rect(100, 0, 100, 100), Rect(150, 0, 100, 100)};
        m_tile.portalSize = 10;
        data.currentMapTile = &m_tile;
    }
    // This body runs before m_tile is destroyed, so the singleton is released while its
    // currentMapTile pointer still has a live target.
    ~VisibleSet() override { PoteniallyVisibleSetData::Release(); }

    static PoteniallyVisibleSetData& Data() { return PoteniallyVisibleSetData::Instance(); }

    MapTile m_tile;
};

TEST_F(VisibleSet, TheFirstTileThatHoldsTheViewerCounts) {
    EXPECT_FALSE(Data().CheckVisible(std::vector<int>{1, 2}));
    const struct {
        Vector2 position;
        int tile;
    } rows[] = {{{-50, 50}, 0}, {{50, 50}, 1}, {{160, 50}, 2}, {{220, 50}, 3}, {{-50, -50}, 3}};
    for (const auto& row : rows) {
        Data().Update(row.position);
        EXPECT_EQ(Data().currentTileIndex, row.tile) << row.position.x;
    }
    EXPECT_TRUE(Data().CheckVisible(std::vector<int>{3}));
    EXPECT_FALSE(Data().CheckVisible(std::vector<int>{1, 2}));
}

TEST_F(VisibleSet, CellIdsOfEachSizeStayApart) {
    const struct {
        MapItemSize size;
        // The size adds an offset to the plain id: nothing for Big, 1000 for Middle and 10000 for
        // Small, so 7 becomes 7, 1007 and 10007.
        int id;
    } rows[] = {{MapItemSize::Big, 7}, {MapItemSize::Middle, 1007}, {MapItemSize::Small, 10007}};
    for (const auto& row : rows) {
        Cell cell;
        cell.size = row.size;
        cell.SetId(7);
        EXPECT_EQ(cell.Id(), row.id);
    }
}

TEST_F(VisibleSet, PortalsComeFromTheTilesXml) {
    Data().ParsePortals(R"(<root><tile><portal x="20" z="30"><cell id="4"/><cell id="1005"/></portal>
                           <portal x="abc" z="0"><cell id="9"/></portal></tile><tile><portal x="1" z="1"/></tile></root>)");
    // Three portals are in the text but two are kept: those of the second tile element are left
    // out.
    ASSERT_EQ(Data().currentTilePortalMap.size(), 2u);
    // The unreadable x counts as 0, and the side of 10 comes from the portalSize of the current
    // map tile.
    EXPECT_EQ(Data().currentTilePortalMap[1].first, Rect(0, 0, 10, 10));
    // The first portal covers 20 to 30 in x and 30 to 40 in z, so (25, 35) falls inside it and its
    // two cells become the visible ones.
    Data().Update(Vector2(25, 35));
    EXPECT_THAT(Data().currentTilePortalVisibleCellList, testing::ElementsAre(4, 1005));
    EXPECT_TRUE(Data().CheckVisible(1005));
    EXPECT_FALSE(Data().CheckVisible(9));
    // Two portals at the same place within one tile are an error, not a silent overwrite.
    EXPECT_THROW(Data().ParsePortals(R"(<root><tile><portal x="1" z="1"/><portal x="1" z="1"/></tile></root>)"), Error);
}

TEST_F(VisibleSet, SettingTheTilesUpAgainKeepsOneCopyOfThem) {
    test::PackedContent content;
    content
        .Add("Resources/TileGroup.asset", R"({"class": "TileGroup", "tileList": [{"x": 0, "z": 0, "tileSize": 60,
                                               "portalSize": 10}, {"x": 0, "z": 60, "tileSize": 60}]})")
        .Add("Resources/1.txt", R"(<root><tile><portal x="0" z="0"><cell id="4"/></portal></tile></root>)");
    content.Open();
    const auto copies = [] { return FindAllObjects(ClassOf<TileGroup>()).size(); };
    Data().InitializePVSData();
    // The count is taken only after a frame has run, so that a copy replaced by a later set-up has
    // had a frame in which to go.
    FrameLoop::RunFrame(1.0 / 60);
    const size_t once = copies();
    for (int visit = 0; visit < 3; ++visit) {
        Data().InitializePVSData();
        FrameLoop::RunFrame(1.0 / 60);
    }
    EXPECT_EQ(copies(), once);
    EXPECT_EQ(Data().tileList, (std::vector<Rect>{Rect(0, 0, 60, 60), Rect(0, 60, 60, 60)}));
    // The portals of a tile are read from the copy that lives.
    Data().LoadCellItemVisibleSetMapXml(1);
    ASSERT_EQ(Data().currentTilePortalMap.size(), 1u);
    EXPECT_EQ(Data().currentTilePortalMap[0].first, Rect(0, 0, 10, 10));
}

TEST_F(VisibleSet, AnHLodShowsItsPartsOnlyFromItsTiles) {
    const Handle<GameObject> manager = GameObject::Create("HLods");
    // The manager stays off while its children are built, so its components wake at the
    // SetActive(true) below with the whole hierarchy in place.
    manager->SetActive(false);
    const Handle<GameObject> tower = GameObject::Create("Tower");
    tower->GetTransform()->SetParent(manager->GetTransform());
    const Handle<Renderer> body = tower->AddComponent<MeshRenderer>();
    const Handle<Halvar::LOD::HVLODGroup> group = tower->AddComponent<Halvar::LOD::HVLODGroup>();
    group->_LOD0Renderers = {body};
    tower->AddComponent<PoteniallyVisibleSetItem>()->ownerTileIdList = {2};
    const Handle<HLod> hlod = tower->AddComponent<HLod>();
    manager->AddComponent<HLodManager>();
    const Handle<GameObject> lonely = GameObject::Create("Lonely");
    lonely->GetTransform()->SetParent(manager->GetTransform());
    lonely->AddComponent<HLod>();
    manager->SetActive(true);

    const test::GameLog log;
    Data().Update(Vector2(50, 50));
    FrameLoop::RunFrame(1.0 / 60);
    EXPECT_FALSE(body->IsEnabled());
    // x = 150 is inside the second rectangle and on the edge of the third. The first match wins,
    // so the tile is 2, which is the tower's owner tile.
    Data().Update(Vector2(150, 50));
    FrameLoop::RunFrame(1.0 / 60);
    EXPECT_TRUE(body->IsEnabled());
    EXPECT_TRUE(log.Contains("no pvs Lonely"));
    // The test never assigns LodGroup; the HLod has to find the group by itself.
    EXPECT_EQ(hlod->LodGroup, group);
}

}  // namespace
