#pragma once

#include <memory>
#include <string>

#include "engine/timeline/TimelineAsset.h"

namespace engine {
class PlayableDirector;
}

enum class TimeScaleConditionLuaType { None = 0, NotSameScene = 1 };

/// Sets the director's speed when the clip plays, or leaves that to `CutsceneManager.timeScaleParam` under a
/// condition. Nothing puts the speed back when the clip ends.
class PlayableAssetTimeScale : public engine::PlayableAsset,
                               public std::enable_shared_from_this<PlayableAssetTimeScale> {
    BRASK_CLASS(PlayableAssetTimeScale, engine::PlayableAsset)

public:
    float m_timeScale = 0.1f;
    TimeScaleConditionLuaType m_conditionType = TimeScaleConditionLuaType::None;
    std::string m_param;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

class PlayableBehaviourTimeScale : public engine::PlayableBehaviour {
    BRASK_CLASS(PlayableBehaviourTimeScale, engine::PlayableBehaviour)

public:
    std::shared_ptr<PlayableAssetTimeScale> m_data;
    engine::Handle<engine::PlayableDirector> m_timeline;

    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
};
