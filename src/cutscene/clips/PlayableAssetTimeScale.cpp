/*
 * Changes a timeline's speed once, when its clip starts to play. With no condition the behaviour
 * sets the speed itself; with one it passes the decision to a Lua function and does nothing
 * further. The behaviour reads its settings through the shared asset at play time, so values
 * changed after the graph was built still count.
 */
#include "cutscene/clips/PlayableAssetTimeScale.h"

#include "cutscene/TimelineUtil.h"
#include "engine/timeline/PlayableDirector.h"
#include "lua/LuaScriptMgr.h"

using namespace engine;
using BraskClient::LuaScriptMgr;

Playable PlayableAssetTimeScale::CreatePlayable(PlayableGraph& graph, GameObject& owner) {
    const Playable playable = graph.CreateScriptPlayable<PlayableBehaviourTimeScale>();
    auto& behaviour = *playable.GetBehaviour<PlayableBehaviourTimeScale>();
    // Needs the asset to be owned by a `shared_ptr` already; otherwise `shared_from_this` throws.
    behaviour.m_data = shared_from_this();
    behaviour.m_timeline = owner.GetComponent<PlayableDirector>();
    return playable;
}

void PlayableBehaviourTimeScale::OnBehaviourPlay(Playable /*playable*/, const FrameData& /*info*/) {
    if (!m_data) {
        return;
    }
    if (m_data->m_conditionType == TimeScaleConditionLuaType::None) {
        TimelineUtil::setTimeScale(m_timeline, m_data->m_timeScale, false);
        return;
    }
    const LuaScriptMgr* scripts = LuaScriptMgr::Instance();
    // A missing script manager gives an empty function, which skips the call and leaves the speed
    // alone.
    if (const LuaFunction function =
            scripts ? scripts->GetFunction("CutsceneManager", "timeScaleParam") : LuaFunction()) {
        // The condition crosses to Lua as its number: `NotSameScene` arrives as 1.
        function.Call(static_cast<int>(m_data->m_conditionType), m_data->m_timeScale, m_data->m_param);
    }
}

void PlayableAssetTimeScale::Describe(ClassBuilder<PlayableAssetTimeScale>& type) {
    BRASK_ENUM(TimeScaleConditionLuaType, None, NotSameScene);
    using Self = PlayableAssetTimeScale;
    type.Field("m_timeScale", &Self::m_timeScale, Saved | Scripted)
        .Field("m_conditionType", &Self::m_conditionType, Saved | Scripted)
        .Field("m_param", &Self::m_param, Saved | Scripted);
}

void PlayableBehaviourTimeScale::Describe(ClassBuilder<PlayableBehaviourTimeScale>& type) {
    type.Field("m_data", &PlayableBehaviourTimeScale::m_data, Scripted)
        .Field("m_timeline", &PlayableBehaviourTimeScale::m_timeline, Scripted);
}
