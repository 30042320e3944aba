#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/timeline/PlayableGraph.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {

struct PlayableGraph::Node {
    struct Input {
        int node = -1;  ///< -1 for an empty slot.
        float weight = 0;
    };

    std::shared_ptr<PlayableBehaviour> behaviour;
    double time = 0;
    double duration = std::numeric_limits<double>::infinity();
    double speed = 1;
    PlayState state = PlayState::Playing;
    std::vector<Input> inputs;
};

/// A clip that made a playable, with the times it had when the graph was built.
struct PlayableGraph::ClipRun {
    int node = -1;
    int input = -1;  ///< In its mixer: the clip's place on its track.
    double start = 0;
    double end = 0;
    double clipIn = 0;
    double timeScale = 1;
    double easeIn = 0;
    double easeOut = 0;
    /// The last callback that it heard was `OnBehaviourPlay`.
    bool isPlaying = false;
    uint64_t pausedInFrame = 0;  ///< The evaluation that last made it leave.
};

struct PlayableGraph::TrackRun {
    int mixer = -1;
    int output = -1;  ///< The track's place among the timeline's outputs.
    std::shared_ptr<TrackAsset> track;
    std::vector<ClipRun> clips;     ///< By start, so that an evaluation visits only the clips near its time.
    std::vector<double> latestEnd;  ///< By clip: the latest end of it and the clips before it.
    std::vector<int> playing;       ///< Clips that are playing, in order.
    std::vector<int> shown;         ///< Clips that the present time lies inside, in order.
    std::vector<int> visits;        ///< Reused by each evaluation.
    /// The clips that the last evaluation looked at, from `first` up to `last`: where the next one begins to look.
    int first = 0;
    int last = 0;
};

/// What one evaluation does: where it lands, and what it went over on the way.
struct PlayableGraph::Pass {
    struct Span {
        double from = 0;
        double to = 0;
    };

    double time = 0;
    double timelineDuration = 0;
    double deltaTime = 0;
    FrameData::EvaluationType type = FrameData::EvaluationType::Playback;
    bool isPlaying = true;
    bool seekOccurred = false;
    bool timeLooped = false;
    std::vector<Span> spans;  ///< Advances of the clock; a clip lying wholly inside one was passed over.
};

}  // namespace engine
