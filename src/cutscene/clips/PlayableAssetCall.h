/*
 * Defines the request codes and the clip that carries one of them to Lua with two strings and a
 * curve, which this side passes on without reading.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/timeline/TimelineAsset.h"

/// What a Call clip asks of Lua's `CutsceneManager`; Lua receives the number.
enum class CutsceneLuaType {
    // The numbers are passed to Lua and saved in clips, so an existing one must keep its value.
    FinishCutscene = 1,
    StartCutsceneNoFinish = 2,
    FinishMessage = 3,
    ReplaceLocalplayer = 4,
    OpenCutsceneUI = 5,
    CloseCutsceneUI = 6,
    FadeFromBlack = 7,
    FadeToBlack = 8,
    CommonEvent = 9,
    TalkContent = 10,
    ShowBlackBoard = 11,
    HideBlackBoard = 12,
    ShowCameraBlur = 13,
    TriggerEvent = 14,
    ShowUI = 15,
    CloseUI = 16,
    SkipUIBySceneLoad = 17,
    RemoveSkipUI = 18,
    CanJump = 19,
};

/// Hands its settings to `CutsceneManager.triggerCutsceneParam` when the clip plays, in either direction.
class PlayableAssetCall : public engine::PlayableAsset, public std::enable_shared_from_this<PlayableAssetCall> {
    BRASK_CLASS(PlayableAssetCall, engine::PlayableAsset)

public:
    // 0 matches no enumerator, so a clip whose type was never set sends a code that names no
    // request.
    CutsceneLuaType callType = static_cast<CutsceneLuaType>(0);
    std::string Param1;
    std::string Param2;
    engine::AnimationCurve SpeedCure;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

class PlayableBehaviourCall : public engine::PlayableBehaviour {
    BRASK_CLASS(PlayableBehaviourCall, engine::PlayableBehaviour)

public:
    // Shared ownership keeps the settings alive as long as the behaviour.
    std::shared_ptr<PlayableAssetCall> m_callData;

    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
};
