/*
 * Checks that baked lightmap settings are put back on objects and terrain at run time. A set
 * blanks its children's lightmaps in its first frame, and a list of records handed to
 * `FetchSettingAndSet` then gives each matching child its index and scale offset. The terrain test
 * runs one frame over several helper components and reads what they left on the terrain, then asks
 * the manager for its sectors.
 */
#include <gtest/gtest.h>

#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Terrain.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "world/lighting/DynamicLightmapSet.h"
#include "world/lighting/TerrainLightMap.h"
#include "world/streaming/sectors/Sector.h"

namespace {

using namespace engine;

// Index 7 and this scale offset occur in no record below, so a value seen later cannot be a
// leftover from here.
Handle<GameObject> Baked(const std::string& name, Handle<GameObject> holder) {
    const Handle<GameObject> object = GameObject::Create(name);
    object->GetTransform()->SetParent(holder->GetTransform());
    const Handle<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
    renderer->SetLightmapIndex(7);
    renderer->SetLightmapScaleOffset({1, 1, 0, 0});
    return object;
}

TEST(DynamicLightmapSet, BakedChildrenTakeTheirRecordsByNameIndexAndHolderWithoutClone) {
    const test::FreshScene fresh;
    const Handle<GameObject> holder = GameObject::Create("Props(Clone)");
    const Handle<DynamicLightmapSet> set = holder->AddComponent<DynamicLightmapSet>();
    set->BakedGameObjects = {Baked("Lamp", holder), Baked("Lamp", holder), Baked("Post", holder)};
    // The frame lets the set wake: it drops the suffix from the holder's name and puts the 7 of
    // each child to 0.
    FrameLoop::RunFrame(0.02);
    EXPECT_EQ(holder->Name(), "Props");
    for (const Handle<GameObject>& baked : set->BakedGameObjects) {
        EXPECT_EQ(baked->GetComponent<MeshRenderer>()->LightmapIndex(), 0) << "shows a lightmap before its record";
    }
    EXPECT_TRUE(set->IsEnabled()) << "without a streamer the set waits";

    // Two of the three records fit. The first belongs to another holder, so its 5 must never show;
    // the second fits once `(Clone)` is taken off its parent name; the third reaches the other
    // `Lamp` through its index.
    std::vector<DynamicObject> records = {
        {.parentName = "Other", .bakedObjectName = "Lamp", .bakedObjectIndex = 0, .lightmapIndex = 5},
        {.parentName = "Props(Clone)",
         .bakedObjectName = "Lamp",
         .bakedObjectIndex = 0,
         .lightmapIndex = 3,
         .lightmapScaleOffset = {0.5f, 0.5f, 0, 0}},
        {.parentName = "Props",
         .bakedObjectName = "Lamp",
         .bakedObjectIndex = 1,
         .lightmapIndex = 4,
         .lightmapScaleOffset = {0.5f, 0.5f, 0.5f, 0}},
    };
    const struct {
        int index;
        int lightmap;
        Vector4 scaleOffset;
    } kExpected[] = {{0, 3, {0.5f, 0.5f, 0, 0}}, {1, 4, {0.5f, 0.5f, 0.5f, 0}}, {2, 0, {0, 0, 0, 0}}};

    // `Post` has no record, so it alone shows what the second argument does: 6 survives the
    // `false` call, and the `true` call puts it to 0 with a zero scale offset. A child without a
    // record makes neither call fail.
    set->BakedGameObjects[2]->GetComponent<MeshRenderer>()->SetLightmapIndex(6);
    ASSERT_TRUE(set->FetchSettingAndSet(records, false));
    EXPECT_EQ(set->BakedGameObjects[2]->GetComponent<MeshRenderer>()->LightmapIndex(), 6)
        << "without the guard an object without a record keeps its lightmap";
    ASSERT_TRUE(set->FetchSettingAndSet(records, true));
    for (const auto& row : kExpected) {
        const Handle<MeshRenderer> renderer =
            set->BakedGameObjects[static_cast<size_t>(row.index)]->GetComponent<MeshRenderer>();
        EXPECT_EQ(renderer->LightmapIndex(), row.lightmap) << row.index;
        EXPECT_EQ(renderer->LightmapScaleOffset(), row.scaleOffset) << row.index;
    }
    EXPECT_EQ(records[1].parentName, "Props") << "the stored record loses its (Clone)";

    std::vector<DynamicObject> none;
    // With no records at all there is nothing to apply, and the caller is told so.
    EXPECT_FALSE(set->FetchSettingAndSet(none, true));
}

TEST(TerrainHelpers, TheTerrainTakesItsLightmapAndDistancesAndTheManagerFindsSectors) {
    const test::FreshScene fresh;
    const Handle<GameObject> ground = GameObject::Create("Ground");
    const Handle<Terrain> terrain = ground->AddComponent<Terrain>();
    const Handle<TerrainLightMap> lightmap = ground->AddComponent<TerrainLightMap>();
    // `terr` is left unset on purpose of the check below: the component has to find the terrain on
    // its own object during the frame and hand it these two values.
    lightmap->lightIndex = 2;
    lightmap->scaleOffset = {0.5f, 0.25f, 0.5f, 0};
    ground->AddComponent<TerrainTest>();
    const Handle<Sector> near = GameObject::Create("Near")->AddComponent<Sector>();
    const Handle<GameObject> far = GameObject::Create("Far");
    // `Near` stays at the origin, while this sector, 100 units along x, has to be missing from the
    // manager's list.
    far->GetTransform()->SetPosition({100, 0, 0});
    far->AddComponent<Sector>();
    const Handle<TerrainManager> manager = GameObject::Create("Terrains")->AddComponent<TerrainManager>();
    FrameLoop::RunFrame(0.02);

    EXPECT_EQ(lightmap->terr, terrain);
    EXPECT_EQ(terrain->LightmapIndex(), 2);
    EXPECT_EQ(terrain->LightmapScaleOffset(), Vector4(0.5f, 0.25f, 0.5f, 0));
    EXPECT_EQ(terrain->detailObjectDistance, 70);
    EXPECT_EQ(terrain->basemapDistance, 800);
    manager->GetCurrentTerrainChunk();
    EXPECT_EQ(manager->_terrainSectors, std::vector<Handle<Sector>>{near});
}

}  // namespace
