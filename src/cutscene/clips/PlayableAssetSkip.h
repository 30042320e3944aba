#pragma once

#include "engine/timeline/TimelineAsset.h"

namespace engine {
class PlayableDirector;
}

/// Jumps the director to `jumpFrame` as soon as the clip plays, or when the player taps during the clip.
class PlayableAssetSkip : public engine::PlayableAsset {
    BRASK_CLASS(PlayableAssetSkip, engine::PlayableAsset)

public:
    float jumpFrame = 0;
    bool isStartSkip = false;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

class PlayableBehaviourSkip : public engine::PlayableBehaviour {
    BRASK_CLASS(PlayableBehaviourSkip, engine::PlayableBehaviour)

public:
    float m_jumpFrame = 0;
    bool m_isStartSkip = false;
    engine::Handle<engine::PlayableDirector> m_timeline;
    float m_frameRate = -1;  ///< Below 0 until read; read once.

    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
    void PrepareFrame(engine::Playable playable, const engine::FrameData& info) override;

private:
    void ReadFrameRate();
    void Jump();
};
