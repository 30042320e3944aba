/*
 * Loads a small scene description and checks which of its nodes have instances as the camera
 * moves, a checker sphere is set or the scene is cleared. The fixture first builds the camera and
 * the parent objects that the nodes' paths name, then the streamer. Load asks for the description
 * and waits until it has arrived; instances are looked for after RunFor has let frames pass. Nodes
 * are addressed by their index in AllObjectArray.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Files.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/Folders.h"
#include "world/streaming/DynamicLoadObjectMgr.h"
#include "world/streaming/SceneLoadManager.h"

namespace {

using namespace engine;

/// Node 0 stands 10 m ahead of a camera at the origin that looks along +z, node 1 200 m ahead, node 2 behind it; node
/// 3 is an effect 20 m ahead; node 4 hangs under a path that does not exist.
constexpr std::string_view kConfig = R"({"class": "SceneObject", "AllObjectArray": [
  {"path": "Arts/Props", "name": "Rock", "Center": [0, 0, 10], "Radius": 1,
   "trans": [{"pX": 1, "pY": 0, "pZ": 10, "rX": 0, "rY": 90, "rZ": 0, "sX": 2, "sY": 2, "sZ": 2, "bShow": true},
             {"pX": 1, "pY": 5, "pZ": 10, "sX": 1, "sY": 1, "sZ": 1, "bShow": false}],
   "lights": [{"lightIndex": 3, "lightOffsetX": 0.5, "lightOffsetY": 0.5, "lightOffsetZ": 0.25, "lightOffsetW": 0},
              {"lightIndex": 4, "lightOffsetX": 1, "lightOffsetY": 1, "lightOffsetZ": 0, "lightOffsetW": 0}]},
  {"path": "Arts", "name": "Rock", "Center": [0, 0, 200], "Radius": 1, "trans": [], "lights": []},
  {"path": "Arts", "name": "Rock", "Center": [0, 0, -10], "Radius": 1, "trans": [], "lights": []},
  {"path": "Arts/Effect", "name": "Rock", "Center": [0, 0, 20], "Radius": 1, "trans": [],
   "lights": [{"lightIndex": 5, "lightOffsetX": 1, "lightOffsetY": 1, "lightOffsetZ": 0, "lightOffsetW": 0}]},
  {"path": "Nowhere/Else", "name": "Rock", "Center": [0, 0, 30], "Radius": 1, "trans": [], "lights": []}
]})";

// Root and child make two objects, matching the two trans records of node 0: the first places the
// root, the second the moss.
constexpr std::string_view kRock = R"({"components": {"MeshRenderer": {}},
  "children": [{"name": "Moss", "components": {"MeshRenderer": {}}}]})";

class Streamer : public test::FreshSceneTest {
protected:
    Streamer() {
        // A fixed square display gives the camera a known aspect, on which the set of visible
        // nodes depends.
        Screen::SetDisplaySize(64, 64);
        const Handle<GameObject> lens = GameObject::Create("Camera");
        lens->SetTag("MainCamera");
        m_camera = lens->AddComponent<Camera>();
        // Arts/Props and Arts/Effect have to exist for nodes to be hung there; Nowhere/Else is
        // left out on purpose.
        const Handle<GameObject> arts = GameObject::Create("Arts");
        GameObject::Create("Props")->GetTransform()->SetParent(arts->GetTransform());
        GameObject::Create("Effect")->GetTransform()->SetParent(arts->GetTransform());
        m_streamer = GameObject::Create("Streamer")->AddComponent<SceneLoadManager>();
        FrameLoop::RunFrame(1.0 / 60);
    }

    void Load() {
        // Set before the load starts, so the callback cannot be missed.
        m_streamer->SetOnScenePreLoaded([this](const std::string& scene) { m_preloaded.push_back(scene); });
        m_streamer->LoadSceneConfig("Town");
        m_assets.Settle();
    }

    static void RunFor(double seconds) { test::RunningAssets::RunFor(seconds); }

    test::RunningAssets m_assets{{"Town_conf.asset", kConfig}, {"Rock.prefab", kRock}};
    Handle<Camera> m_camera;
    Handle<SceneLoadManager> m_streamer;
    std::vector<std::string> m_preloaded;
};

TEST_F(Streamer, NearVisibleNodesArePreloadedPlacedAndLit) {
    const test::GameLog log;
    Load();
    RunFor(0.1);
    EXPECT_THAT(m_preloaded, testing::ElementsAre("Town"));
    ASSERT_TRUE(m_streamer->sceneObject());
    const Handle<GameObject> rock = m_streamer->InstanceOf(0);
    ASSERT_TRUE(rock);
    EXPECT_EQ(rock->GetTransform()->Parent()->GetGameObject()->Name(), "Props");
    EXPECT_EQ(rock->GetTransform()->Position(), Vector3(1, 0, 10));
    EXPECT_NEAR(rock->GetTransform()->LocalEulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(rock->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    const Handle<GameObject> moss = rock->GetTransform()->GetChild(0)->GetGameObject();
    // The second record has bShow false, which deactivates the child and leaves the root showing.
    EXPECT_FALSE(moss->ActiveSelf());
    // The root's renderer takes the first record and is then walked again; the hidden moss is not.
    EXPECT_EQ(rock->GetComponent<Renderer>()->LightmapIndex(), 4);
    EXPECT_FALSE(rock->GetComponent<Renderer>()->ReceiveShadows());

    // Node 1 lies straight ahead, so its distance keeps it out; node 2 is near, but behind the
    // camera.
    EXPECT_FALSE(m_streamer->InstanceOf(1));
    EXPECT_TRUE(m_streamer->IsOutOfSight(1));
    EXPECT_FALSE(m_streamer->InstanceOf(2));
    ASSERT_TRUE(m_streamer->InstanceOf(3));
    // Node 3 has a light record with index 5, yet as an effect it keeps -1.
    EXPECT_EQ(m_streamer->InstanceOf(3)->GetComponent<Renderer>()->LightmapIndex(), -1);
    EXPECT_FALSE(m_streamer->InstanceOf(4));
    EXPECT_TRUE(log.Contains("Nowhere/Else"));
}

TEST_F(Streamer, ObjectsFollowTheCameraWithADelayOnDestruction) {
    Load();
    RunFor(0.1);
    // From 185 node 1 is 15 m ahead, while nodes 0 and 3, at 10 and 20, fall behind.
    m_camera->GetTransform()->SetPosition({0, 0, 185});
    RunFor(0.1);
    EXPECT_TRUE(m_streamer->InstanceOf(1));
    // Nodes 0 and 3 are behind now, and go 2 s later.
    EXPECT_TRUE(m_streamer->InstanceOf(0));
    EXPECT_TRUE(m_streamer->IsPendingDestroy(0));
    // 1.6 s have passed since the move after this run, short of the 2 s delay; the next run brings
    // it to 2.2 s.
    RunFor(1.5);
    EXPECT_TRUE(m_streamer->InstanceOf(0));
    RunFor(0.6);
    EXPECT_FALSE(m_streamer->InstanceOf(0));
    EXPECT_FALSE(m_streamer->InstanceOf(3));
    EXPECT_EQ(m_streamer->InstanceCount(), 1);

    // A checker sphere keeps a distant node near.
    m_camera->GetTransform()->SetPosition({0, 0, 100});
    m_camera->GetTransform()->SetEulerAngles({0, 0, 0});
    // A sphere of radius 5 around node 1, which is 100 m from the camera and too far to stay by
    // itself.
    m_streamer->SetTimelineSceneNodeChecker({{0, 0, 200}}, {5});
    // Longer than the 2 s delay, so an instance still there is held by the sphere and not merely
    // waiting to go.
    RunFor(3);
    EXPECT_TRUE(m_streamer->InstanceOf(1));
    m_streamer->ClearTimelineSceneNodeChecker();
    RunFor(3);
    EXPECT_FALSE(m_streamer->InstanceOf(1));
}

TEST_F(Streamer, ClearingTheSceneDropsEverythingButOnlyForItsName) {
    Load();
    RunFor(0.1);
    m_streamer->ClearAllScene("Elsewhere");
    EXPECT_TRUE(m_streamer->sceneObject());
    // Clearing does not wait for the 2 s delay: the instances are gone when the call returns, and
    // the culling group with them.
    m_streamer->ClearAllScene("Town");
    EXPECT_FALSE(m_streamer->sceneObject());
    EXPECT_EQ(m_streamer->InstanceCount(), 0);
    EXPECT_FALSE(DynamicLoadObjectMgr::Instance().HasCullingGroup());
    EXPECT_EQ(m_streamer->mSceneName(), "");
}

TEST_F(Streamer, AConfigurationClearedBeforeItArrivesIsDropped) {
    m_streamer->LoadSceneConfig("Town");
    // The description is still on its way here. When it arrives during Settle it must not bring
    // the cleared scene back.
    m_streamer->ClearAllScene("Town");
    m_assets.Settle();
    EXPECT_FALSE(m_streamer->sceneObject());
}

TEST_F(Streamer, TheCheckReportHasAHeaderAndALineForEachPath) {
    // The map keeps the order of insertion, so Town is written before Port although Port sorts
    // first.
    OrderedMap<std::string, std::vector<std::string>> report;
    report["Town"] = {"Arts/A", "Arts/B"};
    report["Port"] = {"Arts/C", "Arts/D"};
    const test::TempFolder folder;
    const std::string path = folder / "SceneInfo.csv";
    SceneLoadManager::OutPutCSV(report, path, "场景名,有问题的节点路径");
    // The file starts with the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding of the Chinese header. A scene's name stands on its first row; its further rows
    // begin with an empty field.
    EXPECT_EQ(Files::Read(path), "\xEF\xBB\xBF场景名,有问题的节点路径\nTown,Arts/A\n,Arts/B\nPort,Arts/C\n,Arts/D\n");
    // GetHierarchy turns an object back into the path by which Find reached it.
    EXPECT_EQ(SceneLoadManager::GetHierarchy(GameObject::Find("Arts/Props")), "Arts/Props");
}

}  // namespace
