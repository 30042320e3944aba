#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/timeline/TimelineAsset.h"

namespace engine {
class Animator;
}
class TimelineRole;

/// Sets a face parameter and plays its face state "biaoqing_" + parameter on a named animator while the clip plays,
/// and the idle face after it.
class PlayableAssetExpression : public engine::PlayableAsset,
                                public std::enable_shared_from_this<PlayableAssetExpression> {
    BRASK_CLASS(PlayableAssetExpression, engine::PlayableAsset)

public:
    /// Finds `m_Ani` from `m_AniObjName` below the cut-scene object's parent.
    void Lookup();

    std::string m_AniObjName;
    engine::Handle<engine::Animator> m_Ani;
    int m_SelectIndex = 0;
    float m_TransitionDuration = 0;       ///< In lengths of the state.
    float m_FixedTransitionDuration = 0;  ///< In seconds.
    float m_Value = 1;
    std::vector<std::string> m_ParametersArray;
    engine::Handle<engine::GameObject> m_Obj;
    bool m_bPlayingExpression = false;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

class PlayableBehaviourExpression : public engine::PlayableBehaviour {
    BRASK_CLASS(PlayableBehaviourExpression, engine::PlayableBehaviour)

public:
    void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
    void PrepareFrame(engine::Playable playable, const engine::FrameData& info) override;

    std::shared_ptr<PlayableAssetExpression> m_data;

private:
    void PlayIdle();
};

/// Plays a face state on the cut-scene role while the clip plays, and may forbid its mouth meanwhile.
class PlayableAssetExpressionRole : public engine::PlayableAsset,
                                    public std::enable_shared_from_this<PlayableAssetExpressionRole> {
    BRASK_CLASS(PlayableAssetExpressionRole, engine::PlayableAsset)

public:
    bool m_bPlayingExpression = false;
    engine::Handle<TimelineRole> timeRole;
    bool m_allowPlayMouthAni = false;
    std::string m_playAni;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

class PlayableBehaviourExpressionRole : public engine::PlayableBehaviour {
    BRASK_CLASS(PlayableBehaviourExpressionRole, engine::PlayableBehaviour)

public:
    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
    void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
    void PrepareFrame(engine::Playable playable, const engine::FrameData& info) override;

    std::shared_ptr<PlayableAssetExpressionRole> m_data;

private:
    bool CanPlay() const;
};
