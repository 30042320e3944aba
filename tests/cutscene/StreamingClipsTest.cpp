/*
 * Checks two clips that make world streaming load things the camera or player is too far away to
 * bring in. Each fixture serves its scene data from in-memory files, builds the streaming objects
 * and lets loading settle, so that a test starts with the distant content absent. The test then
 * plays its clip, runs frames and waits for the assets, since loads finish outside the frame that
 * asks for them.
 */
#include "core/CoroutineManager.h"
#include "cutscene/TimelineUtil.h"
#include "cutscene/clips/PlayableAssetShadowQuality.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Transform.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/cutscene/Stage.h"
#include "world/streaming/SceneLoadManager.h"
#include "world/streaming/chunks/ChunkManager.h"
#include "world/streaming/chunks/ZONAR_Chunk.h"
#include "world/streaming/chunks/ZONAR_RegionLoader.h"
#include "world/streaming/sectors/Sector.h"

namespace test {
namespace {

using namespace engine;

/// A streamed scene with one rock 200 m ahead of the camera, too far to be made.
class StreamingClips : public Stage {
protected:
    StreamingClips() {
        Screen::SetDisplaySize(64, 64);
        const Handle<GameObject> lens = Make("Camera");
        lens->SetTag("MainCamera");
        lens->AddComponent<Camera>();
        // The scene config gives "Arts" as the rock's path, so this object has to exist under that
        // name.
        Make("Arts");
        streamer = Make("Streamer")->AddComponent<SceneLoadManager>();
        // Gives the new loader a frame to start in before it is handed a scene.
        RunFrames(1);
        streamer->LoadSceneConfig("Town");
        assets.Settle();
        RunningAssets::RunFor(0.1);
    }
    ~StreamingClips() override {
        // These objects were made without a parent, so they are not under the yard and have to be
        // removed by hand.
        DestroyImmediate(GameObject::Find("Camera"));
        DestroyImmediate(GameObject::Find("Arts"));
        DestroyImmediate(streamer->GetGameObject());
    }

    RunningAssets assets{{"Town_conf.asset", R"({"class": "SceneObject", "AllObjectArray": [
        {"path": "Arts", "name": "Rock", "Center": [0, 0, 200], "Radius": 1, "trans": [], "lights": []}]})"},
                         {"Rock.prefab", R"({"components": {}})"}};
    Handle<SceneLoadManager> streamer;
};

TEST_F(StreamingClips, ASceneNodeCheckerFillsItsSpheresWhereverTheCameraIs) {
    auto checker = AddClip<PlayableAssetTimelineSceneNodeChecker>(*AddTrack(), 0.1, 0.1);
    // A sphere of radius 5 around the rock's own centre, so the rock with its radius of 1 lies
    // wholly inside.
    checker->Centers = {{0, 0, 200}};
    checker->Radiuses = {5};
    // Without this check the rock might have been made by the camera alone, and the test would
    // prove nothing. Index 0 is the config's single object.
    ASSERT_FALSE(streamer->InstanceOf(0));
    Play();
    RunningAssets::RunFor(3);
    // Loads take real time within each frame's budget, which a busy machine spends sooner.
    assets.Settle();
    RunningAssets::RunFor(0.2);
    EXPECT_TRUE(streamer->InstanceOf(0)) << "the spheres outlive their clip";
}

/// A streamed map of two chunks, one beside the region loader and one far away.
class ChunkClips : public Stage {
protected:
    ChunkClips() {
        CoroutineManager::Init(Make("Host")->AddComponent<CoroutineBehaviour>());
        assets.Settle();
        for (const auto& [name, x] : {std::pair{"Near", 0.0f}, std::pair{"Far", 500.0f}}) {
            const Handle<GameObject> sector = Make(name);
            // Inactive until the position, scene path and node name are set, so the chunk does not
            // start half configured. The names must match the files below: "Near" gives ChunkNear
            // and NearRoot.
            sector->SetActive(false);
            sector->GetTransform()->SetPosition({x, 0, 0});
            sector->AddComponent<Sector>()->Frozen = true;
            const Handle<ZONAR_Chunk> chunk = sector->AddComponent<ZONAR_Chunk>();
            chunk->ScenePath = std::string("Chunk") + name;
            chunk->NodeName = std::string(name) + "Root";
            sector->SetActive(true);
        }
        const Handle<GameObject> player = Make("Player");
        // The region loader sits on the player at the origin, 0 m from the near chunk and 500 m
        // from the far one.
        Make("Chunks")->AddComponent<ChunkManager>()->RegionLoader = player->AddComponent<ZONAR_RegionLoader>();
        Settle();
    }
    ~ChunkClips() override {
        for (const char* name : {"Near", "Far", "Player", "Chunks"}) {
            DestroyImmediate(GameObject::Find(name));
        }
    }

    void Settle() {
        // One round lets a frame ask for loads, waits for them, then runs frames that use the
        // result. It repeats because a finished load can lead to another request.
        for (int round = 0; round < 3; ++round) {
            RunFrames(1);
            assets.Settle();
            RunningAssets::RunFor(0.1);
        }
    }

    RunningAssets assets{{"ChunkNear.scene", R"({"objects": [{"name": "NearRoot"}]})"},
                         {"ChunkFar.scene", R"({"objects": [{"name": "FarRoot", "position": [500, 0, 0]}]})"}};
};

TEST_F(ChunkClips, ARequiredChunkHoldsTheDirectorUntilItIsActive) {
    auto require = AddClip<PlayableAssetRequireChunk>(*AddTrack(), 0.1, 1);
    require->SceneNames = {"ChunkNear", "ChunkFar"};
    // One required chunk is already active and the other is not, so the wait below is for
    // ChunkFar.
    ASSERT_TRUE(ChunkManager::Instance->IsChunkActive("ChunkNear"));
    ASSERT_FALSE(ChunkManager::Instance->IsChunkActive("ChunkFar"));
    Play();
    RunFrames(5);
    // Five frames pass the clip's start at 0.1 s, and the director is held at speed 0 while the
    // far chunk loads. Once that chunk is active, the speed returns to 1.
    EXPECT_EQ(TimelineUtil::getSpeed(director), 0);
    Settle();
    EXPECT_TRUE(ChunkManager::Instance->IsChunkActive("ChunkFar"));
    EXPECT_EQ(TimelineUtil::getSpeed(director), 1);
}

}  // namespace
}  // namespace test
