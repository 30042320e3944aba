#include "cutscene/clips/PlayableAssetShadowQuality.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Transform.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/cutscene/Stage.h"
#include "world/streaming/SceneLoadManager.h"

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
        Make("Arts");
        streamer = Make("Streamer")->AddComponent<SceneLoadManager>();
        RunFrames(1);
        streamer->LoadSceneConfig("Town");
        assets.Settle();
        RunningAssets::RunFor(0.1);
    }
    ~StreamingClips() override {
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
    checker->Centers = {{0, 0, 200}};
    checker->Radiuses = {5};
    ASSERT_FALSE(streamer->InstanceOf(0));
    Play();
    RunningAssets::RunFor(3);
    EXPECT_TRUE(streamer->InstanceOf(0)) << "the spheres outlive their clip";
}

}  // namespace
}  // namespace test
