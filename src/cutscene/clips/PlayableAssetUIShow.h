#pragma once

#include <memory>
#include <string>

#include "engine/timeline/TimelineAsset.h"

namespace engine {
class Transform;
}

/// Moves a UI object that the cut-scene carries under the timeline UI node while the clip plays. The object is
/// hidden from the moment the graph is built.
class PlayableAssetUIShow : public engine::PlayableAsset, public std::enable_shared_from_this<PlayableAssetUIShow> {
    BRASK_CLASS(PlayableAssetUIShow, engine::PlayableAsset)

public:
    engine::Handle<engine::Transform> m_orgionParentTrans;
    engine::Handle<engine::GameObject> m_obj;
    std::string m_UIName;  ///< Name or path below the cut-scene object's parent.
    float m_speed = 1;     ///< Of the object's animator while shown.
    int m_order = 0;
    /// In units of the 1080-unit reference height.
    float m_posX = 0;
    float m_posY = 0;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

class PlayableBehaviourUIShow : public engine::PlayableBehaviour {
    BRASK_CLASS(PlayableBehaviourUIShow, engine::PlayableBehaviour)

public:
    std::shared_ptr<PlayableAssetUIShow> m_data;
    engine::Handle<engine::Transform> m_UIParentObj;

    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
    void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
};
