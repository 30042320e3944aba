/*
 * Runs a camera shake from a timeline clip. CreatePlayable resolves the camera and ties the
 * behaviour to its asset; the first OnBehaviourPlay builds the CameraShake from the asset's
 * settings, PrepareFrame feeds it the elapsed time, and OnBehaviourPause ends it. The CameraShake
 * is made once per behaviour, so its settings are those the asset had at the first play.
 */
#include "cutscene/clips/PlayableAssetCameraShake.h"

#include "engine/base/Error.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Time.h"

using namespace engine;
using SkillsEditor::Framework::CameraShake;
using SkillsEditor::Framework::ShakeType;

Playable PlayableAssetCameraShake::CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) {
    const Handle<Camera> camera = cObj.Resolve<Camera>(graph.GetResolver());
    // Checked before the playable is made, so an unbound camera leaves no half-filled behaviour,
    // and the message names the reference to bind.
    if (!camera) {
        throw Error("The CameraShake clip needs its camera \"" + cObj.exposedName + "\" bound.");
    }
    const Playable playable = graph.CreateScriptPlayable<PlayableBehaviourCameraShake>();
    auto& behaviour = *playable.GetBehaviour<PlayableBehaviourCameraShake>();
    behaviour.m_Data = shared_from_this();
    behaviour.target = camera->GetGameObject();
    return playable;
}

void PlayableBehaviourCameraShake::OnBehaviourPlay(Playable /*playable*/, const FrameData& /*info*/) {
    // A later play keeps the existing shake and its running time; neither is started over.
    if (camerashake) {
        return;
    }
    m_time = 0;
    camerashake = std::make_shared<CameraShake>();
    camerashake->target = target;
    camerashake->shaketype = ShakeType::CameraMatrix;
    camerashake->shakeAmount = m_Data->m_shakeAmount;
    camerashake->rotationAmount = m_Data->m_rotationAmount;
    camerashake->distance = m_Data->m_distance;
    camerashake->speed = m_Data->m_speed;
    camerashake->guiShakeModifier = m_Data->m_guiShakeModifier;
    camerashake->multiplyByTimeScale = m_Data->m_timeScale;
    // Started last, once the target and all amounts are in place.
    camerashake->ShakeStart(0);
}

void PlayableBehaviourCameraShake::PrepareFrame(Playable /*playable*/, const FrameData& /*info*/) {
    // Time adds up from frame deltas, not from the playable's time: after the first play, three
    // frames of 0.02 s pass 0.02, 0.04 and 0.06. Seeking the timeline therefore does not move the
    // shake along.
    m_time += Time::DeltaTime();
    if (camerashake) {
        camerashake->ShakeUpdate(m_time);
    }
}

void PlayableBehaviourCameraShake::OnBehaviourPause(Playable /*playable*/, const FrameData& /*info*/) {
    if (camerashake) {
        camerashake->ShakeEnd();
    }
}

void PlayableAssetCameraShake::Describe(ClassBuilder<PlayableAssetCameraShake>& type) {
    using Self = PlayableAssetCameraShake;
    type.Field("m_shakeAmount", &Self::m_shakeAmount, Saved | Scripted)
        .Field("m_rotationAmount", &Self::m_rotationAmount, Saved | Scripted)
        .Field("m_distance", &Self::m_distance, Saved | Scripted)
        .Field("m_speed", &Self::m_speed, Saved | Scripted)
        .Field("m_guiShakeModifier", &Self::m_guiShakeModifier, Saved | Scripted)
        .Field("m_timeScale", &Self::m_timeScale, Saved | Scripted)
        .Field("cObj", &Self::cObj, Saved | Scripted);
}

void PlayableBehaviourCameraShake::Describe(ClassBuilder<PlayableBehaviourCameraShake>& type) {
    using Self = PlayableBehaviourCameraShake;
    type.Field("m_Data", &Self::m_Data, Scripted)
        .Field("camerashake", &Self::camerashake, Scripted)
        .Field("target", &Self::target, Scripted)
        .Field("m_time", &Self::m_time, Scripted);
}
