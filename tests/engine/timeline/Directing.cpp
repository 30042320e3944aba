/*
 * Builds the small stage that the timeline tests share: an object with a director, and a timeline
 * to fill with recording clips.
 */
#include "tests/engine/timeline/Directing.h"

#include "engine/scene/Destroy.h"

namespace test {

using namespace engine;

Directing::Directing() {
    Register<RecordingAsset>();
    timeline = CreateObject<TimelineAsset>();
    object = GameObject::Create("Cut");
    director = object->AddComponent<PlayableDirector>();
    director->SetPlayableAsset(timeline);
}

Directing::~Directing() {
    // The object goes first, so the director is torn down while its timeline still exists.
    DestroyImmediate(object);
    DestroyImmediate(timeline);
}

std::shared_ptr<TrackAsset> Directing::AddTrack(std::string name) {
    auto track = std::make_shared<PlayableTrack>();
    track->name = std::move(name);
    timeline->tracks.push_back(track);
    return track;
}

TimelineClip& Directing::AddClip(TrackAsset& track, std::string label, double start, double duration) {
    auto asset = std::make_shared<RecordingAsset>();
    // Copied here, because the label is moved into the display name below.
    asset->label = label;
    asset->journal = journal;
    return track.clips.emplace_back(
        TimelineClip{.start = start, .duration = duration, .displayName = std::move(label), .asset = std::move(asset)});
}

void Directing::PlayAndShowStart() {
    director->Play();
    // The first frame after Play shows the start time and does not advance by its 0.5 s.
    FrameLoop::RunFrame(0.5);
}

void Directing::RunFrames(int count, double seconds) {
    for (int frame = 0; frame < count; ++frame) {
        FrameLoop::RunFrame(seconds);
    }
}

}  // namespace test
