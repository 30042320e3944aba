/*
 * Forwards a clip's settings to Lua: CreatePlayable gives the behaviour a share of its asset, and
 * each play looks up the handler and calls it with the settings as they are at that moment.
 */
#include "cutscene/clips/PlayableAssetCall.h"

#include "lua/LuaScriptMgr.h"

using namespace engine;
using BraskClient::LuaScriptMgr;

Playable PlayableAssetCall::CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) {
    const Playable playable = graph.CreateScriptPlayable<PlayableBehaviourCall>();
    // shared_from_this needs the asset to be owned by a shared_ptr already; otherwise it throws
    // std::bad_weak_ptr.
    playable.GetBehaviour<PlayableBehaviourCall>()->m_callData = shared_from_this();
    return playable;
}

void PlayableBehaviourCall::OnBehaviourPlay(Playable /*playable*/, const FrameData& /*info*/) {
    const LuaScriptMgr* scripts = LuaScriptMgr::Instance();
    if (!m_callData || !scripts) {
        return;
    }
    // Looked up at every play, so a handler replaced in Lua takes effect at the next one. A
    // missing handler drops the call silently.
    const LuaFunction function = scripts->GetFunction("CutsceneManager", "triggerCutsceneParam");
    const LuaTable manager = scripts->GetTable("CutsceneManager");
    if (function) {
        // The table goes first, in the place of a Lua method's self; StartCutsceneNoFinish, for
        // instance, arrives as 2.
        function.Call(manager, static_cast<int>(m_callData->callType), m_callData->Param1, m_callData->Param2,
                      m_callData->SpeedCure);
    }
}

void PlayableAssetCall::Describe(ClassBuilder<PlayableAssetCall>& type) {
    BRASK_ENUM(CutsceneLuaType, FinishCutscene, StartCutsceneNoFinish, FinishMessage, ReplaceLocalplayer,
               OpenCutsceneUI, CloseCutsceneUI, FadeFromBlack, FadeToBlack, CommonEvent, TalkContent, ShowBlackBoard,
               HideBlackBoard, ShowCameraBlur, TriggerEvent, ShowUI, CloseUI, SkipUIBySceneLoad, RemoveSkipUI, CanJump);
    type.Field("callType", &PlayableAssetCall::callType, Saved | Scripted)
        .Field("Param1", &PlayableAssetCall::Param1, Saved | Scripted)
        .Field("Param2", &PlayableAssetCall::Param2, Saved | Scripted)
        .Field("SpeedCure", &PlayableAssetCall::SpeedCure, Saved | Scripted);
}

void PlayableBehaviourCall::Describe(ClassBuilder<PlayableBehaviourCall>& type) {
    type.Field("m_callData", &PlayableBehaviourCall::m_callData, Scripted);
}
