#include "cutscene/clips/PlayableAssetCameraShake.h"

#include "engine/base/Error.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Time.h"

using namespace engine;

Playable PlayableAssetCameraShake::CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) {
    const Handle<Camera> camera = cObj.Resolve<Camera>(graph.GetResolver());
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
    if (m_hasShake) {
        return;
    }
    m_time = 0;
    m_hasShake = true;
    // TODO(skill): camerashake = a CameraShake of target, CameraMatrix and m_Data's settings; ShakeStart(0)
}

void PlayableBehaviourCameraShake::PrepareFrame(Playable /*playable*/, const FrameData& /*info*/) {
    m_time += Time::DeltaTime();
    // TODO(skill): camerashake.ShakeUpdate(m_time) while the shake exists
}

void PlayableBehaviourCameraShake::OnBehaviourPause(Playable /*playable*/, const FrameData& /*info*/) {
    // TODO(skill): camerashake.ShakeEnd() while the shake exists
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
        .Field("target", &Self::target, Scripted)
        .Field("m_time", &Self::m_time, Scripted);
}
