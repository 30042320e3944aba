#pragma once

#include <gmock/gmock.h>

#include "engine/scene/FrameLoop.h"
#include "tests/engine/timeline/support/Recorder.h"

namespace test {

/// A director on an active object, with an empty timeline of its own whose clips write into `journal`.
class Directing : public ::testing::Test {
protected:
    Directing();
    ~Directing() override;

    std::shared_ptr<engine::TrackAsset> AddTrack(std::string name = "Track");
    engine::TimelineClip& AddClip(engine::TrackAsset& track, std::string label, double start, double duration);
    /// Plays, and runs the frame that shows the start.
    void PlayAndShowStart();
    static void RunFrames(int count, double seconds);

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    engine::Handle<engine::TimelineAsset> timeline;
    engine::Handle<engine::GameObject> object;
    engine::Handle<engine::PlayableDirector> director;
};

}  // namespace test
