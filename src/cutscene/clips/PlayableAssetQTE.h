#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {
class PlayableDirector;
}

enum class QTEHandleType { Click = 1, RightDrag = 2, MousePress = 3, LeftDrag = 4, TestMiss = 5, Click2 = 6 };

/// Slows the director to `timeScale` and starts a quick-time event in Lua's `QTEManager` when the clip plays
/// forwards. The director stays slow until Lua sets its speed again.
class PlayableAssetQTE : public engine::PlayableAsset, public std::enable_shared_from_this<PlayableAssetQTE> {
    BRASK_CLASS(PlayableAssetQTE, engine::PlayableAsset)

public:
    QTEHandleType optType = QTEHandleType::Click;
    engine::Vector2 pos;
    int failFrame = 0;
    float pressTime = 0;  ///< Seconds; for `MousePress`, no longer than the clip.
    float timeScale = 0.1f;
    std::string Param1;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

class PlayableBehaviourQTE : public engine::PlayableBehaviour {
    BRASK_CLASS(PlayableBehaviourQTE, engine::PlayableBehaviour)

public:
    std::shared_ptr<PlayableAssetQTE> m_qteData;
    engine::Handle<engine::PlayableDirector> m_timeline;

    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
};
