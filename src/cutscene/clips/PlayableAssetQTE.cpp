/*
 * Starts a quick-time event in Lua when its clip begins. CreatePlayable gives the behaviour the
 * asset itself and the owner's director; OnBehaviourPlay then checks the settings, slows the
 * director and passes the event's data to the Lua function.
 */
#include "cutscene/clips/PlayableAssetQTE.h"

#include "core/Debugger.h"
#include "cutscene/TimelineUtil.h"
#include "engine/base/Log.h"
#include "engine/timeline/PlayableDirector.h"
#include "lua/LuaScriptMgr.h"

using namespace engine;
using BraskClient::LuaScriptMgr;

Playable PlayableAssetQTE::CreatePlayable(PlayableGraph& graph, GameObject& owner) {
    const Playable playable = graph.CreateScriptPlayable<PlayableBehaviourQTE>();
    auto& behaviour = *playable.GetBehaviour<PlayableBehaviourQTE>();
    // The behaviour shares the asset instead of copying its fields. shared_from_this needs the
    // asset to be owned by a shared_ptr already.
    behaviour.m_qteData = shared_from_this();
    behaviour.m_timeline = owner.GetComponent<PlayableDirector>();
    return playable;
}

void PlayableBehaviourQTE::OnBehaviourPlay(Playable playable, const FrameData& /*info*/) {
    // A negative speed means the timeline runs backwards, and the event must not start again on
    // the way back.
    if (!m_qteData || TimelineUtil::getSpeed(m_timeline) < 0) {
        return;
    }
    const LuaScriptMgr* scripts = LuaScriptMgr::Instance();
    const LuaFunction function = scripts ? scripts->GetFunction("QTEManager", "triggerFromTimeLine") : LuaFunction();
    if (!function) {
        Log::Error("luaFunction is null");
        return;
    }
    const double duration = playable.GetDuration();
    // A press longer than the clip could not be finished: a pressTime of 2 in a clip of 1.5
    // seconds is refused here, before the director is slowed.
    if (m_qteData->optType == QTEHandleType::MousePress && duration < m_qteData->pressTime) {
        Log::Error("pressTime config is error");
        return;
    }
    TimelineUtil::setTimeScale(m_timeline, m_qteData->timeScale, false);
    const float frameRate = TimelineUtil::getFrameRate(m_timeline);
    // The rate is a divisor in the call below.
    if (frameRate == 0) {
        Debugger::LogError("frameRate == 0");
        return;
    }
    // Lua gets optType as its number, so MousePress arrives as 3, and the enum's values must match
    // what the Lua side expects. failFrame becomes seconds: frame 15 at 30 frames per second is
    // passed as 0.5.
    function.Call(static_cast<int>(m_qteData->optType), m_qteData->pos, m_qteData->Param1, duration,
                  static_cast<float>(m_qteData->failFrame) / frameRate, m_qteData->pressTime);
}

void PlayableAssetQTE::Describe(ClassBuilder<PlayableAssetQTE>& type) {
    BRASK_ENUM(QTEHandleType, Click, RightDrag, MousePress, LeftDrag, TestMiss, Click2);
    using Self = PlayableAssetQTE;
    type.Field("optType", &Self::optType, Saved | Scripted)
        .Field("pos", &Self::pos, Saved | Scripted)
        .Field("failFrame", &Self::failFrame, Saved | Scripted)
        .Field("pressTime", &Self::pressTime, Saved | Scripted)
        .Field("timeScale", &Self::timeScale, Saved | Scripted)
        .Field("Param1", &Self::Param1, Saved | Scripted);
}

// Both fields are set by CreatePlayable and are not marked Saved.
void PlayableBehaviourQTE::Describe(ClassBuilder<PlayableBehaviourQTE>& type) {
    type.Field("m_qteData", &PlayableBehaviourQTE::m_qteData, Scripted)
        .Field("m_timeline", &PlayableBehaviourQTE::m_timeline, Scripted);
}
