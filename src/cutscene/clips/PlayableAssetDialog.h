#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {
class PlayableDirector;
}

/// One line of a Dialog clip. Lua receives the rows themselves, and reads and writes them field by field.
class PlayableAssetDialogData {
    BRASK_CLASS(PlayableAssetDialogData)

public:
    std::string text;
    engine::Vector2 pos;
    bool isDefault = false;
    int targetFrame = 0;
    float targetTime = 0;  ///< Seconds, worked out from `targetFrame` at each clip play.
};

/// Hands its lines, timed in seconds, to `CutsceneManager.triggerForDialog` when the clip plays forwards. The times
/// are written into the asset and its rows, where every later play and Lua see them.
class PlayableAssetDialog : public engine::PlayableAsset, public std::enable_shared_from_this<PlayableAssetDialog> {
    BRASK_CLASS(PlayableAssetDialog, engine::PlayableAsset)

public:
    std::vector<std::shared_ptr<PlayableAssetDialogData>> dialogs;
    int endFrame = 0;
    float endTime = 0;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

class PlayableBehaviourDialog : public engine::PlayableBehaviour {
    BRASK_CLASS(PlayableBehaviourDialog, engine::PlayableBehaviour)

public:
    std::shared_ptr<PlayableAssetDialog> m_data;
    engine::Handle<engine::PlayableDirector> m_timeline;

    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
};
