/*
 * Builds and runs a clip that moves one bound object, either by a straight tween or along a
 * NavMesh route. CreatePlayable resolves the object, readies a tween or a disabled agent, and
 * copies the settings into the behaviour. When the clip starts, OnBehaviourPlay switches off the
 * object's own Animator, starts SlideOver or Navigate, and fires the run trigger on the child
 * Animator. OnBehaviourPause switches the own Animator back on and fires the stop trigger, relying
 * on m_isChangeAnim and m_actAnim as play left them.
 */
#include "cutscene/clips/PlayableAssetMove.h"

#include "cutscene/TimelineUtil.h"
#include "cutscene/clips/PlayableAssetTween.h"
#include "engine/animation/Animator.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenAnimation.h"

using namespace engine;

namespace {

constexpr std::string_view kRun = "unarm_run";
constexpr std::string_view kStand = "unarm_stand";

}  // namespace

// Reuses the first Move or LocalMove tween whose id equals animName, or simply the first of either
// kind when animName is empty. If none fits, a LocalMove tween is added and takes animName as its
// id, so a later call finds it again.
Handle<TweenAnimation> PlayableAssetMove::PrepareLine(GameObject& object) const {
    using Kind = TweenSettings::Kind;
    Handle<TweenAnimation> tween;
    for (const Handle<TweenAnimation> candidate : object.GetComponents<TweenAnimation>()) {
        const Kind kind = candidate->settings.kind;
        if ((kind == Kind::Move || kind == Kind::LocalMove) &&
            (animName.empty() || candidate->settings.id == animName)) {
            tween = candidate;
            break;
        }
    }
    if (!tween) {
        tween = object.AddComponent<TweenAnimation>();
        tween->settings.kind = Kind::LocalMove;
        if (!animName.empty()) {
            tween->settings.id = animName;
        }
    }
    // Removed at once, so that an agent does not steer the object while the tween moves it.
    if (const Handle<NavMeshAgent> agent = object.GetComponent<NavMeshAgent>()) {
        DestroyImmediate(agent);
    }
    tween->settings.ease = Ease::Linear;
    // The tween must wait for SlideOver, which first gives it the clip's length.
    tween->autoPlay = false;
    const Transform& transform = *object.GetTransform();
    // Start, rotation and end must share one space: local for LocalMove, world for Move. The end
    // is fixed from the pose at graph creation, not at play; with no rotation and a distance of 5
    // it lies 5 units along Vector3::Forward() from the start.
    const bool local = tween->settings.kind == Kind::LocalMove;
    const Vector3 start = local ? transform.LocalPosition() : transform.Position();
    const Quaternion rotation = local ? transform.LocalRotation() : transform.Rotation();
    tween->settings.endVector = start + rotation * Vector3::Forward() * distance;
    return tween;
}

Playable PlayableAssetMove::CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) {
    const Handle<GameObject> object = pObj.Resolve<GameObject>(graph.GetResolver());
    // Fails before the playable is created, so no behaviour starts out without its object.
    if (!object) {
        throw Error("The Move clip needs its object \"" + pObj.exposedName + "\" bound.");
    }
    const Playable playable = graph.CreateScriptPlayable<PlayableBehaviourMove>();
    auto& behaviour = *playable.GetBehaviour<PlayableBehaviourMove>();
    if (isLine) {
        behaviour.m_anim = PrepareLine(*object);
    } else {
        // Guarantees the agent that OnBehaviourPlay looks for, and keeps it off until Navigate
        // enables it.
        object->GetOrAddComponent<NavMeshAgent>()->SetEnabled(false);
        behaviour.m_endV3 = v3;
    }
    behaviour.m_pObj = object;
    behaviour.m_isLine = isLine;
    behaviour.m_actionName = actionName;
    behaviour.m_stopActionName = stopActionName;
    return playable;
}

void PlayableBehaviourMove::OnBehaviourPlay(Playable playable, const FrameData& /*info*/) {
    if (!m_pObj) {
        return;
    }
    if (const Handle<Animator> own = PlainAnimatorOf(*m_pObj)) {
        // Tells OnBehaviourPause that this clip did the switching off, so an Animator it never
        // touched is not enabled there.
        m_isChangeAnim = true;
        own->SetEnabled(false);
    }
    if (m_isLine) {
        SlideOver(playable.GetDuration());
    } else {
        // Navigate uses the agent without a null check, so this test has to come first.
        if (!m_pObj->GetComponent<NavMeshAgent>()) {
            return;
        }
        Navigate();
    }
    if (!m_actAnim) {
        m_actAnim = TimelineUtil::getChildAnimator(m_pObj);
    }
    if (!m_actAnim) {
        return;
    }
    if (m_actionName.empty()) {
        m_actionName = kRun;
    }
    m_actAnim->SetTrigger(m_actionName);
}

void PlayableBehaviourMove::Navigate() {
    const Handle<NavMeshAgent> agent = m_pObj->GetComponent<NavMeshAgent>();
    agent->SetEnabled(true);
    // An agent that is off the mesh is disabled again and gets no path.
    if (!agent->IsOnNavMesh()) {
        agent->SetEnabled(false);
        return;
    }
    agent->ResetPath();
    NavMeshPath path;
    // The path starts at the feet: with the transform at height 1.5 and a baseOffset of 0.5, it
    // starts at height 1.
    const Vector3 feet = agent->GetTransform()->Position() - Vector3(0, agent->baseOffset, 0);
    // Only a path that reaches m_endV3 counts; a partial one leaves the agent without a
    // destination and logs the warning.
    if (NavMesh::CalculatePath(feet, m_endV3, NavMesh::kAllAreas, path) &&
        path.status == NavMeshPathStatus::PathComplete) {
        agent->SetDestination(m_endV3);
    } else {
        Log::Warning("navAgent.CalculatePath  error");
    }
}

void PlayableBehaviourMove::SlideOver(double seconds) {
    if (!m_anim) {
        return;
    }
    // The duration has to be set before RecreateTween, so that the rebuilt tween spans the whole
    // clip.
    m_anim->settings.duration = static_cast<float>(seconds);
    const TweenPtr tween = m_anim->RecreateTween();
    if (!tween) {
        return;
    }
    // A tween that already counts as complete has nothing left to play forward, so it is
    // restarted.
    if (tween->IsComplete()) {
        m_anim->RestartOwn();
    } else {
        m_anim->PlayForwardOwn();
    }
}

void PlayableBehaviourMove::OnBehaviourPause(Playable /*playable*/, const FrameData& /*info*/) {
    if (m_isChangeAnim && m_pObj) {
        if (const Handle<Animator> own = PlainAnimatorOf(*m_pObj)) {
            own->SetEnabled(true);
        }
    }
    if (m_actAnim) {
        if (m_stopActionName.empty()) {
            // The fallback is stored in the member, so later pauses of this behaviour reuse it.
            m_stopActionName = kStand;
        }
        m_actAnim->SetTrigger(m_stopActionName);
    }
}

void PlayableAssetMove::Describe(ClassBuilder<PlayableAssetMove>& type) {
    using Self = PlayableAssetMove;
    type.Field("pObj", &Self::pObj, Saved | Scripted)
        .Field("isLine", &Self::isLine, Saved | Scripted)
        .Field("distance", &Self::distance, Saved | Scripted)
        .Field("animName", &Self::animName, Saved | Scripted)
        .Field("v3", &Self::v3, Saved | Scripted)
        .Field("actionName", &Self::actionName, Saved | Scripted)
        .Field("stopActionName", &Self::stopActionName, Saved | Scripted);
}

// None of these fields is marked Saved: CreatePlayable and OnBehaviourPlay fill them for each
// graph.
void PlayableBehaviourMove::Describe(ClassBuilder<PlayableBehaviourMove>& type) {
    using Self = PlayableBehaviourMove;
    type.Field("m_anim", &Self::m_anim, Scripted)
        .Field("m_pObj", &Self::m_pObj, Scripted)
        .Field("m_actAnim", &Self::m_actAnim, Scripted)
        .Field("m_endV3", &Self::m_endV3, Scripted)
        .Field("m_isLine", &Self::m_isLine, Scripted)
        .Field("m_actionName", &Self::m_actionName, Scripted)
        .Field("m_stopActionName", &Self::m_stopActionName, Scripted)
        .Field("m_isChangeAnim", &Self::m_isChangeAnim, Scripted);
}
