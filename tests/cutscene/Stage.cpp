/*
 * Builds the scene that the cut-scene tests share and takes it down again. The director and its
 * timeline are made once per test, tests then add tracks and clips, and Play and RunFrames move
 * the engine on by fixed steps.
 */
#include "tests/cutscene/Stage.h"

#include "engine/scene/Destroy.h"
#include "engine/scene/Transform.h"

namespace test {

using namespace engine;

Stage::Stage() {
    lua.Record({"CutsceneManager.triggerCutsceneParam", "CutsceneManager.triggerForDialog",
                "CutsceneManager.timeScaleParam", "QTEManager.triggerFromTimeLine"});
    timeline = CreateObject<TimelineAsset>();
    timeline->editorSettings.frameRate = 30;
    yard = GameObject::Create("Yard");
    cut = Make("Cut", yard);
    director = cut->AddComponent<PlayableDirector>();
    director->playOnAwake = false;
    director->SetPlayableAsset(timeline);
}

Stage::~Stage() {
    // A test may have destroyed the director. Otherwise it is stopped first, while its objects and
    // timeline still exist.
    if (director) {
        director->Stop();
    }
    DestroyImmediate(yard);
    DestroyImmediate(timeline);
}

std::shared_ptr<TrackAsset> Stage::AddTrack(std::string name) {
    auto track = std::make_shared<PlayableTrack>();
    track->name = std::move(name);
    timeline->tracks.push_back(track);
    return track;
}

void Stage::Play() {
    director->Play();
    FrameLoop::RunFrame(1.0 / 30);
}

void Stage::RunFrames(int count, double seconds) {
    for (int frame = 0; frame < count; ++frame) {
        FrameLoop::RunFrame(seconds);
    }
}

Handle<GameObject> Stage::Make(const char* name, Handle<GameObject> parent) {
    const Handle<GameObject> object = GameObject::Create(name);
    // Without a parent the object is a scene root, which the destructor does not remove with the
    // yard.
    if (parent) {
        object->GetTransform()->SetParent(parent->GetTransform(), false);
    }
    return object;
}

}  // namespace test
