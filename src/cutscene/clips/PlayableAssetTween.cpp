/*
 * Starts chosen tweens on a bound object and switches its animator off meanwhile. The factory
 * resolves the object and takes its list of tween components; play picks those whose id is in the
 * clip's name list, and pause turns the animator back on. Both ends go through `PlainAnimatorOf`,
 * so an animator with an avatar is left alone throughout.
 */
#include "cutscene/clips/PlayableAssetTween.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/base/Error.h"
#include "engine/tween/TweenAnimation.h"

using namespace engine;

Handle<Animator> PlainAnimatorOf(GameObject& object) {
    const Handle<Animator> animator = object.GetComponent<Animator>();
    return animator && !animator->GetAvatar() ? animator : nullptr;
}

Playable PlayableAssetTween::CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) {
    const Handle<GameObject> object = pObj.Resolve<GameObject>(graph.GetResolver());
    if (!object) {
        // Thrown before the playable is created, so an unbound clip adds none to the graph.
        throw Error("The Tween clip needs its object \"" + pObj.exposedName + "\" bound.");
    }
    const Playable playable = graph.CreateScriptPlayable<PlayableBehaviourTween>();
    auto& behaviour = *playable.GetBehaviour<PlayableBehaviourTween>();
    behaviour.m_pObj = object;
    // Taken once at build time: tween components added to the object later are not part of the
    // clip.
    behaviour.m_animList = object->GetComponents<TweenAnimation>();
    behaviour.m_animNames = animNames;
    return playable;
}

void PlayableBehaviourTween::OnBehaviourPlay(Playable /*playable*/, const FrameData& /*info*/) {
    bool played = false;
    for (const Handle<TweenAnimation> animation : m_animList) {
        if (!animation || std::ranges::find(m_animNames, animation->settings.id) == m_animNames.end()) {
            continue;
        }
        const TweenPtr& tween = animation->GetCreatedTween();
        if (!tween) {
            continue;
        }
        // A finished tween has nothing left to play forward, so it is restarted; one that is not
        // complete goes on from where it is.
        if (tween->IsComplete()) {
            animation->RestartOwn(true);
        } else {
            animation->PlayForwardOwn();
        }
        played = true;
    }
    if (played && m_pObj) {
        if (const Handle<Animator> animator = PlainAnimatorOf(*m_pObj)) {
            m_isChangeAnim = true;
            animator->SetEnabled(false);
        }
    }
}

void PlayableBehaviourTween::OnBehaviourPause(Playable /*playable*/, const FrameData& /*info*/) {
    // If play started no tween the flag is still unset, and pause leaves the animator's state
    // alone.
    if (m_isChangeAnim && m_pObj) {
        if (const Handle<Animator> animator = PlainAnimatorOf(*m_pObj)) {
            animator->SetEnabled(true);
        }
    }
}

void PlayableAssetTween::Describe(ClassBuilder<PlayableAssetTween>& type) {
    type.Field("pObj", &PlayableAssetTween::pObj, Saved | Scripted)
        .Field("animNames", &PlayableAssetTween::animNames, Saved | Scripted);
}

void PlayableBehaviourTween::Describe(ClassBuilder<PlayableBehaviourTween>& type) {
    using Self = PlayableBehaviourTween;
    type.Field("m_pObj", &Self::m_pObj, Scripted)
        .Field("m_animList", &Self::m_animList, Scripted)
        .Field("m_animNames", &Self::m_animNames, Scripted)
        .Field("m_isChangeAnim", &Self::m_isChangeAnim, Scripted);
}
