/*
 * Builds and runs three kinds of clip that start something when they play: an animator trigger, an
 * audio source and a video player. In each, the asset's CreatePlayable resolves its exposed
 * reference through the graph's resolver and stores the result in a new behaviour, and
 * OnBehaviourPlay later acts on it. A reference that resolves to nothing makes the clip do
 * nothing, without an error.
 */
#include "cutscene/clips/PlayableAssetAction.h"

#include "cutscene/TimelineUtil.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/sound/AudioSource.h"
#include "engine/video/VideoPlayer.h"

using namespace engine;

Playable PlayableAssetAction::CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) {
    const Playable playable = graph.CreateScriptPlayable<PlayableBehaviourAction>();
    // The behaviour gets the resolved object and its own copy of actName, so a later change to the
    // asset's name reaches only graphs built afterwards.
    playable.GetBehaviour<PlayableBehaviourAction>()->initData(pObj.Resolve<GameObject>(graph.GetResolver()), actName);
    return playable;
}

void PlayableBehaviourAction::initData(Handle<GameObject> pObj, std::string actName) {
    m_parentObj = pObj;
    m_actName = std::move(actName);
}

void PlayableBehaviourAction::OnBehaviourPlay(Playable /*playable*/, const FrameData& /*info*/) {
    // The model is looked for at play time, so a first child added after the graph was built is
    // still found; once found, the animator is kept for later plays.
    if (!m_anim) {
        m_anim = TimelineUtil::getChildAnimator(m_parentObj);
    }
    if (m_anim) {
        m_anim->SetTrigger(m_actName);
    }
}

Playable PlayableAssetAudio::CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) {
    const Playable playable = graph.CreateScriptPlayable<PlayableBehaviourAudio>();
    playable.GetBehaviour<PlayableBehaviourAudio>()->m_audio = vObj.Resolve<AudioSource>(graph.GetResolver());
    return playable;
}

void PlayableBehaviourAudio::OnBehaviourPlay(Playable /*playable*/, const FrameData& /*info*/) {
    // The field is typed as Object, so it is narrowed back before use; an empty one plays nothing.
    if (const Handle<AudioSource> source = m_audio.As<AudioSource>()) {
        source->Play();
    }
}

Playable PlayableAssetVideo::CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) {
    const Playable playable = graph.CreateScriptPlayable<PlayableBehaviourVideo>();
    const Handle<VideoPlayer> video = vObj.Resolve<VideoPlayer>(graph.GetResolver());
    playable.GetBehaviour<PlayableBehaviourVideo>()->m_video = video;
    // Only a bound video gets a camera. If there is no UICamera object with a Camera on it, the
    // player keeps the target it already has.
    if (video) {
        if (const Handle<GameObject> uiCamera = GameObject::Find("UICamera")) {
            if (const Handle<Camera> camera = uiCamera->GetComponent<Camera>()) {
                video->SetTargetCamera(camera);
            }
        }
    }
    return playable;
}

void PlayableBehaviourVideo::OnBehaviourPlay(Playable /*playable*/, const FrameData& /*info*/) {
    if (const Handle<VideoPlayer> video = m_video.As<VideoPlayer>()) {
        video->Play();
    }
}

void PlayableAssetAction::Describe(ClassBuilder<PlayableAssetAction>& type) {
    type.Field("pObj", &PlayableAssetAction::pObj, Saved | Scripted)
        .Field("actName", &PlayableAssetAction::actName, Saved | Scripted);
}

void PlayableBehaviourAction::Describe(ClassBuilder<PlayableBehaviourAction>& type) {
    using Self = PlayableBehaviourAction;
    type.Field("m_parentObj", &Self::m_parentObj, Scripted)
        .Field("m_actName", &Self::m_actName, Scripted)
        .Field("m_anim", &Self::m_anim, Scripted)
        .Method("initData", &Self::initData, Scripted);
}

void PlayableAssetAudio::Describe(ClassBuilder<PlayableAssetAudio>& type) {
    type.Field("vObj", &PlayableAssetAudio::vObj, Saved | Scripted);
}

void PlayableBehaviourAudio::Describe(ClassBuilder<PlayableBehaviourAudio>& type) {
    type.Field("m_audio", &PlayableBehaviourAudio::m_audio, Scripted);
}

void PlayableAssetVideo::Describe(ClassBuilder<PlayableAssetVideo>& type) {
    type.Field("vObj", &PlayableAssetVideo::vObj, Saved | Scripted);
}

void PlayableBehaviourVideo::Describe(ClassBuilder<PlayableBehaviourVideo>& type) {
    type.Field("m_video", &PlayableBehaviourVideo::m_video, Scripted);
}
