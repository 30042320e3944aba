/*
 * Drives the global time scale from a curve spread over the clip's length. Play records the
 * duration, a prepared frame adds its delta and applies the curve's value, and the stop of the
 * graph puts the scale back to 1.
 */
#include "cutscene/clips/PlayableAssetTime.h"

#include "core/Debugger.h"
#include "engine/scene/Time.h"

using namespace engine;

Playable PlayableAssetTime::CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) {
    const Playable playable = graph.CreateScriptPlayable<PlayableBehaviourTime>();
    playable.GetBehaviour<PlayableBehaviourTime>()->m_curve = mCurve;
    return playable;
}

void PlayableBehaviourTime::OnGraphStop(Playable /*playable*/) {
    Time::SetTimeScale(1);
}

void PlayableBehaviourTime::OnBehaviourPlay(Playable playable, const FrameData& /*info*/) {
    m_maxTime = static_cast<float>(playable.GetDuration());
}

void PlayableBehaviourTime::PrepareFrame(Playable /*playable*/, const FrameData& info) {
    m_curTime += static_cast<float>(info.deltaTime);
    // Guards the division below; the time scale is then left as it was.
    if (m_maxTime == 0) {
        Debugger::LogError("m_maxTime == 0");
        return;
    }
    // With a 2 s clip, 0.5 s of play reads the curve at 0.25.
    Time::SetTimeScale(m_curve.Evaluate(m_curTime / m_maxTime));
}

void PlayableAssetTime::Describe(ClassBuilder<PlayableAssetTime>& type) {
    type.Field("mCurve", &PlayableAssetTime::mCurve, Saved | Scripted);
}

void PlayableBehaviourTime::Describe(ClassBuilder<PlayableBehaviourTime>& type) {
    type.Field("m_curve", &PlayableBehaviourTime::m_curve, Scripted)
        .Field("m_curTime", &PlayableBehaviourTime::m_curTime, Scripted)
        .Field("m_maxTime", &PlayableBehaviourTime::m_maxTime, Scripted);
}
