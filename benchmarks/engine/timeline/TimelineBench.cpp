/*
 * Shows what clips that are not playing add to the cost of evaluating a timeline. Both sides run
 * EvaluateDirector with twenty tracks and one clip per track under the playhead; one side has a
 * hundred clips on each track, the other only the playing one. Building the timeline and running
 * the first frames happen before the timed loop, which calls UpdateAll alone.
 */
#include "benchmarks/support/Comparison.h"
#include "engine/scene/FrameLoop.h"
#include "engine/timeline/PlayableDirector.h"

namespace {

using namespace engine;

constexpr int kTracks = 20;
constexpr int kClipsPerTrack = 100;
constexpr double kStart = 50.25;  ///< Inside clip 50 of each track.
// Small enough to stay inside clip 50: from 50.25, it would take 7.5 million such steps to reach
// 51.
constexpr double kStep = 1e-7;

/// A script clip that does a little with each frame it sees.
class CountingClip : public PlayableBehaviour {
public:
    void PrepareFrame(Playable /*playable*/, const FrameData& info) override { seconds += info.deltaTime; }
    void ProcessFrame(Playable playable, const FrameData& info, Handle<Object> /*playerData*/) override {
        seconds += playable.GetTime() * info.weight;
    }

    double seconds = 0;
};

class CountingAsset : public PlayableAsset {
public:
    Playable CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) override {
        return graph.CreateScriptPlayable<CountingClip>();
    }
};

/// Each track has one clip a second from `first` to `last`, so that one of each plays at `kStart`.
void EvaluateDirector(benchmark::State& state, int first, int last) {
    const Handle<TimelineAsset> timeline = CreateObject<TimelineAsset>();
    // All clips share this asset, which holds no state; each CreatePlayable call makes a new
    // CountingClip.
    const auto asset = std::make_shared<CountingAsset>();
    for (int index = 0; index < kTracks; ++index) {
        auto track = std::make_shared<PlayableTrack>();
        // `last` is included. Clip n covers n to n + 1, so neighbours meet without overlapping.
        for (int clip = first; clip <= last; ++clip) {
            track->clips.push_back({.start = static_cast<double>(clip), .duration = 1, .asset = asset});
        }
        timeline->tracks.push_back(std::move(track));
    }
    const Handle<PlayableDirector> director = GameObject::Create("Cut")->AddComponent<PlayableDirector>();
    director->SetPlayableAsset(timeline);
    director->SetTime(kStart);
    director->Play();
    FrameLoop::RunFrame(kStep);
    FrameLoop::RunFrame(kStep);
    for (auto _ : state) {
        PlayableDirector::UpdateAll();
    }
    FrameLoop::Shutdown();
}

void EvaluateAllClips(benchmark::State& state) {
    EvaluateDirector(state, 0, kClipsPerTrack - 1);
}

void EvaluateActiveClips(benchmark::State& state) {
    // The cast drops the fraction, so 50.25 gives clip 50 as both first and last.
    EvaluateDirector(state, static_cast<int>(kStart), static_cast<int>(kStart));
}

const bench::Comparison kEvaluate("timeline/evaluate", 1.3, EvaluateAllClips, EvaluateActiveClips);

}  // namespace
