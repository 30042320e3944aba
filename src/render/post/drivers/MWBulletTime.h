#pragma once

#include <memory>

#include "engine/timeline/TimelineAsset.h"

/// A cut-scene track that sets the game's time scale from the speeds of its clips, weighted by the clips' weights:
/// 1 where no clip plays, and back to 1 when the cut-scene stops.
class MWBulletTimeTrack : public engine::TrackAsset {
    BRASK_CLASS(MWBulletTimeTrack, engine::TrackAsset)

public:
    engine::Playable CreateTrackMixer(engine::PlayableGraph& graph, engine::GameObject& owner, int inputCount) override;
};

/// One clip of a bullet-time track.
class MWBulletTimeClipAsset : public engine::PlayableAsset {
    BRASK_CLASS(MWBulletTimeClipAsset, engine::PlayableAsset)

public:
    float speed = 0.5f;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

/// A clip's speed, copied from its asset when the graph is built.
class MWBulletTimePlayable : public engine::PlayableBehaviour {
    BRASK_CLASS(MWBulletTimePlayable, engine::PlayableBehaviour)

public:
    float speed = 0.5f;
};

/// The track's mixer: the time scale is the sum of weight times speed over the clips that play.
class MWTimelineBulletTime : public engine::PlayableBehaviour {
    BRASK_CLASS(MWTimelineBulletTime, engine::PlayableBehaviour)

public:
    /// Weights at or below this count as none.
    static constexpr float k_MinWeight = 0.0001f;

    void PrepareFrame(engine::Playable playable, const engine::FrameData& info) override;
    void ProcessFrame(engine::Playable playable, const engine::FrameData& info,
                      engine::Handle<engine::Object> playerData) override;
    void OnGraphStop(engine::Playable playable) override;
};
