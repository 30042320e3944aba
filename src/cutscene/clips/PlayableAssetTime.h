#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/timeline/TimelineAsset.h"

/// Bends the game's global time scale by a curve over the clip's normalised time, until the graph stops.
class PlayableAssetTime : public engine::PlayableAsset {
    BRASK_CLASS(PlayableAssetTime, engine::PlayableAsset)

public:
    engine::AnimationCurve mCurve;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

class PlayableBehaviourTime : public engine::PlayableBehaviour {
    BRASK_CLASS(PlayableBehaviourTime, engine::PlayableBehaviour)

public:
    engine::AnimationCurve m_curve;
    float m_curTime = 0;  ///< Seconds of clip play, counted for the behaviour's whole life.
    float m_maxTime = 0;

    void OnGraphStop(engine::Playable playable) override;
    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
    void PrepareFrame(engine::Playable playable, const engine::FrameData& info) override;
};
