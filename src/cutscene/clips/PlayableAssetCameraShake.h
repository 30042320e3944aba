#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/timeline/TimelineAsset.h"
#include "skill/plugins/camera/CameraShake.h"

/// Shakes a bound camera through its view matrix from the clip's first play in a graph, with the clip's time since
/// then, until each pause puts the view back.
class PlayableAssetCameraShake : public engine::PlayableAsset,
                                 public std::enable_shared_from_this<PlayableAssetCameraShake> {
    BRASK_CLASS(PlayableAssetCameraShake, engine::PlayableAsset)

public:
    engine::Vector3 m_shakeAmount = {0.05f, 0.1f, 0.001f};
    engine::Vector3 m_rotationAmount;
    float m_distance = 0;
    float m_speed = 25;
    float m_guiShakeModifier = 1;
    bool m_timeScale = true;
    engine::ExposedReference cObj;  ///< The camera; must be bound.

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

class PlayableBehaviourCameraShake : public engine::PlayableBehaviour {
    BRASK_CLASS(PlayableBehaviourCameraShake, engine::PlayableBehaviour)

public:
    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
    void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
    void PrepareFrame(engine::Playable playable, const engine::FrameData& info) override;

    std::shared_ptr<PlayableAssetCameraShake> m_Data;
    std::shared_ptr<SkillsEditor::Framework::CameraShake> camerashake;  ///< Made on the first play in the graph.
    engine::Handle<engine::GameObject> target;
    float m_time = 0;
};
