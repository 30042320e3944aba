/*
 * Moves a player around two small packed scenes and checks what each chunk leaves in the world as
 * it loads and unloads. The fixture builds chunks East and West, each tied to one scene, and a
 * loader whose boxes follow the player. A test moves the player or takes references directly, then
 * settles: frames drive the loader and the chunks' states, and the asset support completes the
 * reads. Assertions made before settling see a load still in progress.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "assets/AssetDepot.h"
#include "core/CoroutineManager.h"
#include "engine/content/Resources.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "world/streaming/chunks/ChunkManager.h"
#include "world/streaming/chunks/ZONAR_Chunk.h"
#include "world/streaming/chunks/ZONAR_RegionLoader.h"
#include "world/streaming/sectors/Sector.h"
#include "world/streaming/sectors/SectorMember.h"

namespace {

using namespace engine;
using State = ZONAR_Chunk::LoadState;

/// Chunk East's content, which lies in its sector: a house with a lightmap past the two that the streamed map lacks,
/// and one below them.
constexpr std::string_view kEast =
    R"({"objects": [{"name": "EastRoot", "position": [14, 0, 0], "components": {"ZONAR_LightmapTempFix": {}},
  "children": [{"name": "House", "components": {"MeshRenderer": {"lightmapIndex": 3}}},
               {"name": "Shed", "components": {"MeshRenderer": {"lightmapIndex": 1}}}]}]})";
constexpr std::string_view kWest = R"({"objects": [{"name": "WestRoot", "position": [-30, 0, 0]}]})";

/// Two sectors of 10 m, East centred 14 m along +x and West 30 m along -x, and a loader at the origin that carries a
/// collider.
class ChunkStreaming : public test::FreshSceneTest {
protected:
    ChunkStreaming() {
        CoroutineManager::Init(GameObject::Create("Host")->AddComponent<CoroutineBehaviour>());
        m_assets.Settle();
        m_east = MakeChunk("East", {14, 0, 0}, "ChunkEast", "EastRoot");
        m_west = MakeChunk("West", {-30, 0, 0}, "ChunkWest", "WestRoot");
        m_player = GameObject::Create("Player");
        m_collider = m_player->AddComponent<BoxCollider>();
        m_loader = m_player->AddComponent<ZONAR_RegionLoader>();
        m_east->Changed += [this](Handle<ZONAR_Chunk>, State state) { m_states.push_back(state); };
    }
    // The chunks tell this fixture as they go, so they go while it still stands.
    ~ChunkStreaming() override { test::ClearScenes(); }

    static Handle<ZONAR_Chunk> MakeChunk(const std::string& name, Vector3 position, const std::string& scene,
                                         const std::string& root) {
        const Handle<GameObject> object = GameObject::Create(name);
        // The object stays inactive while the scene, root name, proxy mesh and terrain are filled
        // in, so the chunk first becomes active with all of them set. The first test finds the
        // proxy before it settles anything.
        object->SetActive(false);
        object->GetTransform()->SetPosition(position);
        object->AddComponent<Sector>()->Frozen = true;
        const Handle<ZONAR_Chunk> chunk = object->AddComponent<ZONAR_Chunk>();
        chunk->ScenePath = scene;
        chunk->NodeName = root;
        chunk->ProxyMesh = &Mesh::Primitive(PrimitiveType::Cube);
        chunk->LodTerrain = GameObject::Create(name + "Terrain");
        object->SetActive(true);
        return chunk;
    }

    // Settling is part of the move, so a call with the current x still runs the loader. One test
    // relies on that to let a changed setting take effect.
    void MoveTo(float x) {
        m_player->GetTransform()->SetPosition({x, 0, 0});
        Settle();
    }
    /// Bundles are read on workers, so frames alone do not bring a scene: each request is settled in turn.
    void Settle() {
        for (int round = 0; round < 3; ++round) {
            FrameLoop::RunFrame(1.0 / 60);
            m_assets.Settle();
            test::RunningAssets::RunFor(0.1);
        }
    }

    // Declared first, so it is constructed before the constructor body needs it and destroyed
    // after the members below.
    test::RunningAssets m_assets{{"ChunkEast.scene", kEast}, {"ChunkWest.scene", kWest}};
    Handle<ZONAR_Chunk> m_east;
    Handle<ZONAR_Chunk> m_west;
    Handle<GameObject> m_player;
    Handle<BoxCollider> m_collider;
    Handle<ZONAR_RegionLoader> m_loader;
    std::vector<State> m_states;
};

TEST_F(ChunkStreaming, AChunkLoadsInsideTheBoxAndGoesOnlyOnceItLeavesTheLargerOne) {
    EXPECT_TRUE(m_east->Proxy());
    EXPECT_TRUE(m_east->LodTerrain->ActiveSelf());
    Settle();
    ASSERT_EQ(m_east->State(), State::Active);
    EXPECT_TRUE(GameObject::Find("EastRoot"));
    EXPECT_EQ(m_east->LoadProgress(), 1);
    EXPECT_FALSE(m_east->Sector()->Frozen);
    EXPECT_FALSE(m_east->Proxy());
    EXPECT_FALSE(m_east->LodTerrain->ActiveSelf());
    EXPECT_TRUE(m_west->IsUnloaded());
    EXPECT_TRUE(m_loader->Loaded());
    EXPECT_THAT(m_states, testing::ElementsAre(State::Loading, State::Loaded, State::Active));

    // The sector's near face is at 9 m: the load box reaches 8 m from -2, the unload box 9 m.
    MoveTo(-2);
    EXPECT_EQ(m_east->State(), State::Active);
    // The unload box now ends at 8 m, short of the face at 9 m. At -2 the load box already fell
    // short, yet the chunk stayed: between the two edges it keeps the state it had, so small
    // movements there do not reload it.
    MoveTo(-3);
    EXPECT_TRUE(m_east->IsUnloaded());
    EXPECT_TRUE(m_east->Sector()->Frozen);
    EXPECT_FALSE(GameObject::Find("EastRoot"));
    EXPECT_TRUE(m_east->LodTerrain->ActiveSelf());
    ASSERT_TRUE(m_east->Proxy());
    EXPECT_EQ(m_east->Proxy()->Name(), "East Proxy");
    EXPECT_EQ(m_east->Proxy()->GetTransform()->Position(), Vector3(14, 0, 0));
    EXPECT_EQ(BraskEngine::AssetDepot::LoadedBundleCount(), 0);
}

TEST_F(ChunkStreaming, AChunkTakesTheRootOfItsOwnSceneOverANamesakeElsewhere) {
    // Made before the chunk loads, so a lookup by name alone over all scenes could return this
    // object.
    const Handle<GameObject> namesake = GameObject::Create("EastRoot");
    Settle();
    ASSERT_EQ(m_east->State(), State::Active);
    ASSERT_TRUE(m_east->ChunkRoot());
    EXPECT_NE(m_east->ChunkRoot(), namesake);
    EXPECT_EQ(m_east->ChunkRoot()->GetScene()->Name(), "ChunkEast");
    DestroyImmediate(namesake);
}

TEST_F(ChunkStreaming, TheSweepAfterAChunkGoesFreesWhatOnlyItsSceneHeld) {
    Settle();
    const Handle<GameObject> house = GameObject::Find("EastRoot/House");
    ASSERT_TRUE(house);
    const Handle<Material> stone = CreateObject<Material>();
    // The house's renderer becomes the material's one user. The local handle does not count as
    // one: stone is still in scope when it tests false at the end.
    Resources::UnloadWhenUnused(stone);
    house->GetComponent<MeshRenderer>()->SetSharedMaterial(stone);
    MoveTo(-3);
    ASSERT_TRUE(m_east->IsUnloaded());
    Settle();
    EXPECT_FALSE(stone) << "swept only after the chunk's scene had gone";
}

TEST_F(ChunkStreaming, TheLoaderIsLockedUntilWhatItHoldsIsActive) {
    // One frame without settling the assets stops the load part-way, the state in which the loader
    // must stay locked.
    FrameLoop::RunFrame(1.0 / 60);
    EXPECT_TRUE(m_loader->locked);
    EXPECT_FALSE(m_collider->IsEnabled());
    EXPECT_FALSE(m_loader->Loaded());
    EXPECT_EQ(m_east->LoadProgress(), 0.5f);  // the game's loader has no engine operation yet
    Settle();
    EXPECT_FALSE(m_loader->locked);
    EXPECT_TRUE(m_collider->IsEnabled());
}

TEST_F(ChunkStreaming, ForbidUnloadAndManualLoadsHoldChunksOutsideTheBoxes) {
    GameObject::Create("Chunks")->AddComponent<ChunkManager>()->RegionLoader = m_loader;
    const Handle<ChunkManager> manager = ChunkManager::Instance;
    ASSERT_TRUE(manager);
    Settle();
    manager->SetForbidUnload(true);
    // At -20 even the larger box ends at -9, far short of East's face at 9, so only the ban keeps
    // the chunk.
    MoveTo(-20);
    EXPECT_TRUE(m_east->IsLoaded());
    manager->SetForbidUnload(false);
    MoveTo(-20);
    EXPECT_TRUE(m_east->IsUnloaded());

    // A manual load holds a chunk outside the boxes until the load box has reached it and left it again.
    manager->LoadManually("ChunkEast");
    manager->LoadManually("Nowhere");
    Settle();
    // The lookup goes by scene path, not by the object name East, and it counts case. Asking for
    // an unknown scene leaves nothing active under that name.
    EXPECT_TRUE(manager->IsChunkActive("ChunkEast"));
    EXPECT_FALSE(manager->IsChunkActive("Nowhere"));
    EXPECT_FALSE(manager->IsChunkActive("chunkeast"));
    // At 0 the load box takes East over from the manual request, so going back to -20 releases it
    // like a chunk loaded by position.
    MoveTo(0);
    MoveTo(-20);
    EXPECT_TRUE(m_east->IsUnloaded());

    // One on a chunk that the box holds adds a reference that the box never gives back.
    manager->LoadManually("ChunkWest");
    Settle();
    // One reference is the box's, since West's face at -25 is within reach from -20, and one is
    // the manual load's. Going to 0 returns only the first.
    EXPECT_EQ(m_west->RefCount(), 2);
    MoveTo(0);
    EXPECT_TRUE(m_west->IsLoaded());
    EXPECT_EQ(m_west->RefCount(), 1);
    EXPECT_FALSE(manager->IsChunkActive("ChunkWest"));  // no longer held by this loader
}

TEST_F(ChunkStreaming, AReferenceTakenWhileUnloadingResumesTheLoad) {
    // With the loader off, the references taken here are the only ones, so each state follows from
    // these calls alone.
    m_loader->SetEnabled(false);
    m_east->AddReference();
    m_east->RemoveReference();
    EXPECT_EQ(m_east->State(), State::Unloading);
    m_east->AddReference();
    EXPECT_EQ(m_east->State(), State::Loading);
    Settle();
    EXPECT_TRUE(m_east->IsLoaded());
    // A single member shows that the content joined its sector once; a second load beside the
    // resumed one would add another.
    EXPECT_EQ(FindObjectsOfType<SectorMember>().size(), 1u);
    m_east->RemoveReference();
    Settle();
    EXPECT_TRUE(m_east->IsUnloaded());
    EXPECT_FALSE(GameObject::Find("EastRoot"));
}

TEST_F(ChunkStreaming, ChunkContentLosesTheTwoMissingLightmaps) {
    Settle();
    // House goes from 3 to 3 - 2 = 1, since two lightmaps before it are absent. Shed at 1 lies
    // below the gap and keeps its index.
    EXPECT_EQ(GameObject::Find("House")->GetComponent<MeshRenderer>()->LightmapIndex(), 1);
    EXPECT_EQ(GameObject::Find("Shed")->GetComponent<MeshRenderer>()->LightmapIndex(), 1);
}

TEST_F(ChunkStreaming, AChunkDisabledWhileLoadedDropsItsContentWithoutAProxy) {
    const test::GameLog log;
    Settle();
    // An unload by distance brings the proxy back, but a disabled chunk must not leave one
    // standing.
    m_east->SetEnabled(false);
    Settle();
    EXPECT_FALSE(GameObject::Find("EastRoot"));
    EXPECT_FALSE(m_east->Proxy());
    EXPECT_TRUE(m_east->IsUnloaded());
    EXPECT_FALSE(log.HasErrors());
}

}  // namespace
