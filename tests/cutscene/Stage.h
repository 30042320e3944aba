#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "engine/scene/FrameLoop.h"
#include "engine/timeline/PlayableDirector.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"

namespace test {

/// A cut-scene object "Cut" under "Yard", with a director on an empty timeline of 30 frames a second, and a Lua host
/// whose `CutsceneManager` and `QTEManager` note their calls.
class Stage : public test::FreshSceneTest {
protected:
    Stage();
    ~Stage() override;

    std::shared_ptr<engine::TrackAsset> AddTrack(std::string name = "Track");
    /// A clip of `Asset` on `track`, from `start` for `duration` seconds.
    template <class Asset>
    std::shared_ptr<Asset> AddClip(engine::TrackAsset& track, double start, double duration) {
        auto asset = std::make_shared<Asset>();
        track.clips.push_back(engine::TimelineClip{.start = start, .duration = duration, .asset = asset});
        return asset;
    }
    void Play();
    static void RunFrames(int count, double seconds = 1.0 / 30);
    engine::Handle<engine::GameObject> Make(const char* name, engine::Handle<engine::GameObject> parent = {});

    LuaHost lua;
    engine::Handle<engine::TimelineAsset> timeline;
    engine::Handle<engine::GameObject> yard;
    engine::Handle<engine::GameObject> cut;
    engine::Handle<engine::PlayableDirector> director;
};

}  // namespace test
