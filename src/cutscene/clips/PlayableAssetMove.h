#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {
class Animator;
class TweenAnimation;
}  // namespace engine

/// Moves a bound object over the clip: straight along its facing by a tween, or to a point by navigation, with run
/// and stop triggers on its model.
class PlayableAssetMove : public engine::PlayableAsset {
    BRASK_CLASS(PlayableAssetMove, engine::PlayableAsset)

public:
    engine::ExposedReference pObj;  ///< Must be bound.
    bool isLine = false;
    float distance = 0;
    std::string animName;
    engine::Vector3 v3;
    std::string actionName;      ///< "unarm_run" when empty.
    std::string stopActionName;  ///< "unarm_stand" when empty.

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;

private:
    engine::Handle<engine::TweenAnimation> PrepareLine(engine::GameObject& object) const;
};

class PlayableBehaviourMove : public engine::PlayableBehaviour {
    BRASK_CLASS(PlayableBehaviourMove, engine::PlayableBehaviour)

public:
    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
    void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;

    engine::Handle<engine::TweenAnimation> m_anim;
    engine::Handle<engine::GameObject> m_pObj;
    engine::Handle<engine::Animator> m_actAnim;
    engine::Vector3 m_endV3;
    bool m_isLine = false;
    std::string m_actionName;
    std::string m_stopActionName;
    bool m_isChangeAnim = false;

private:
    void Navigate();
    void SlideOver(double seconds);
};
