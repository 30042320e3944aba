/*
 * Moves a timeline's director to a set frame, either at the clip's start or on a mouse press while
 * the clip runs. The asset copies its settings and the owner's director into a new behaviour. Both
 * triggers then go through the same two helpers, where `ReadFrameRate` must come before `Jump`, as
 * `Jump` does nothing until a positive rate is known.
 */
#include "cutscene/clips/PlayableAssetSkip.h"

#include "cutscene/TimelineUtil.h"
#include "engine/device/Input.h"
#include "engine/timeline/PlayableDirector.h"

using namespace engine;

Playable PlayableAssetSkip::CreatePlayable(PlayableGraph& graph, GameObject& owner) {
    const Playable playable = graph.CreateScriptPlayable<PlayableBehaviourSkip>();
    auto& behaviour = *playable.GetBehaviour<PlayableBehaviourSkip>();
    behaviour.m_jumpFrame = jumpFrame;
    behaviour.m_isStartSkip = isStartSkip;
    behaviour.m_timeline = owner.GetComponent<PlayableDirector>();
    return playable;
}

void PlayableBehaviourSkip::ReadFrameRate() {
    if (m_frameRate < 0) {
        m_frameRate = TimelineUtil::getFrameRate(m_timeline);
    }
}

void PlayableBehaviourSkip::Jump() {
    if (m_frameRate > 0 && m_timeline) {
        // Frames over frames per second gives seconds: frame 90 at a rate of 30 sets the time to
        // 3.
        m_timeline->SetTime(m_jumpFrame / m_frameRate);
    }
}

void PlayableBehaviourSkip::OnBehaviourPlay(Playable /*playable*/, const FrameData& /*info*/) {
    if (!m_isStartSkip) {
        return;
    }
    ReadFrameRate();
    Jump();
}

void PlayableBehaviourSkip::PrepareFrame(Playable /*playable*/, const FrameData& /*info*/) {
    if (!m_timeline) {
        return;
    }
    ReadFrameRate();
    // Not tied to `m_isStartSkip`, so a press also jumps in a clip that already jumped at its
    // start.
    if (Input::GetMouseButtonDown(0)) {
        Jump();
    }
}

void PlayableAssetSkip::Describe(ClassBuilder<PlayableAssetSkip>& type) {
    type.Field("jumpFrame", &PlayableAssetSkip::jumpFrame, Saved | Scripted)
        .Field("isStartSkip", &PlayableAssetSkip::isStartSkip, Saved | Scripted);
}

void PlayableBehaviourSkip::Describe(ClassBuilder<PlayableBehaviourSkip>& type) {
    using Self = PlayableBehaviourSkip;
    type.Field("m_jumpFrame", &Self::m_jumpFrame, Scripted)
        .Field("m_isStartSkip", &Self::m_isStartSkip, Scripted)
        .Field("m_timeline", &Self::m_timeline, Scripted)
        .Field("m_frameRate", &Self::m_frameRate, Scripted);
}
