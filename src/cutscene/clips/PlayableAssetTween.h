#pragma once

#include <string>
#include <vector>

#include "engine/timeline/TimelineAsset.h"

namespace engine {
class Animator;
class TweenAnimation;
}  // namespace engine

/// Plays the tween animations of a bound object whose ids it names, while its animator is switched off.
class PlayableAssetTween : public engine::PlayableAsset {
    BRASK_CLASS(PlayableAssetTween, engine::PlayableAsset)

public:
    engine::ExposedReference pObj;  ///< Must be bound.
    std::vector<std::string> animNames;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

class PlayableBehaviourTween : public engine::PlayableBehaviour {
    BRASK_CLASS(PlayableBehaviourTween, engine::PlayableBehaviour)

public:
    engine::Handle<engine::GameObject> m_pObj;
    std::vector<engine::Handle<engine::TweenAnimation>> m_animList;
    std::vector<std::string> m_animNames;
    bool m_isChangeAnim = false;

    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
    void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
};

/// The animator of the object itself when it has no avatar: the one that cut-scene clips switch off while they move
/// the object.
engine::Handle<engine::Animator> PlainAnimatorOf(engine::GameObject& object);
