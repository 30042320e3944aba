/*
 * Plays expressions from two kinds of clip. The first drives an Animator on an object found by
 * name, the second asks a TimelineRole to play the expression. Both apply it from PrepareFrame and
 * end it in OnBehaviourPause, with m_bPlayingExpression keeping PrepareFrame from starting it
 * again on each frame. That flag and the target found live in the asset, not in the behaviour, so
 * all playables made from one asset share them.
 */
#include "cutscene/clips/PlayableAssetExpression.h"

#include "core/Debugger.h"
#include "cutscene/roles/TimelineRole.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "platform/Global.h"

using namespace engine;
using BraskEngine::Global;

namespace {

constexpr std::string_view kFacePrefix = "biaoqing_";
constexpr std::string_view kIdleFace = "biaoqing_idle";

}  // namespace

Playable PlayableAssetExpression::CreatePlayable(PlayableGraph& graph, GameObject& owner) {
    m_Obj = &owner;
    Lookup();
    const Playable playable = graph.CreateScriptPlayable<PlayableBehaviourExpression>();
    playable.GetBehaviour<PlayableBehaviourExpression>()->m_data = shared_from_this();
    return playable;
}

void PlayableAssetExpression::Lookup() {
    // Nothing to do without a name or owner, or once an animator is held; a found animator is thus
    // reused by later graphs.
    if (m_AniObjName.empty() || !m_Obj || m_Ani) {
        return;
    }
    const Handle<Transform> parent = m_Obj->GetTransform()->Parent();
    const Handle<GameObject> found =
        Global::Control(m_AniObjName, parent ? Handle<GameObject>(parent->GetGameObject()) : nullptr);
    if (!found) {
        Log::Error("PlayableAssetExpression 找不到物件（名字=" + m_AniObjName + "）请检查名字是否有误");
        return;
    }
    m_Ani = found->GetComponent<Animator>();
    if (!m_Ani) {
        Log::Error("PlayableAssetExpression所需的物件（名字=" + m_AniObjName + "没有Animator组件，请检查名字是否有误");
    }
}

void PlayableBehaviourExpression::PrepareFrame(Playable /*playable*/, const FrameData& /*info*/) {
    PlayableAssetExpression& data = *m_data;
    // The sign is tested before the cast, since -1 as size_t would be a huge index. With two
    // parameters, only 0 and 1 pass.
    if (data.m_SelectIndex < 0 || static_cast<size_t>(data.m_SelectIndex) >= data.m_ParametersArray.size() ||
        data.m_bPlayingExpression) {
        return;
    }
    if (!data.m_Ani) {
        // The target may not have existed when the graph was built, so the search is repeated on
        // each prepared frame until it succeeds.
        data.Lookup();
        if (!data.m_Ani) {
            return;
        }
    }
    // Set only once there is an animator; set earlier, it would stop the retries above.
    data.m_bPlayingExpression = true;
    const std::string& parameter = data.m_ParametersArray[static_cast<size_t>(data.m_SelectIndex)];
    data.m_Ani->SetFloat(parameter, data.m_Value);
    // A parameter smile gives the state biaoqing_smile, so each parameter needs a state of that
    // name.
    const std::string state = std::string(kFacePrefix) + parameter;
    if (data.m_Ani->GetCurrentAnimatorStateInfo(0).IsName(state)) {
        // The face is already showing, so it goes to idle first; PlayIdle clears the flag, and the
        // next PrepareFrame tries the expression again.
        PlayIdle();
    } else if (data.m_FixedTransitionDuration > 0) {
        // Takes precedence over m_TransitionDuration when both are above 0.
        data.m_Ani->CrossFadeInFixedTime(state, data.m_FixedTransitionDuration);
    } else if (data.m_TransitionDuration > 0) {
        data.m_Ani->CrossFade(state, data.m_TransitionDuration);
    } else {
        data.m_Ani->Play(state);
    }
}

void PlayableBehaviourExpression::OnBehaviourPause(Playable /*playable*/, const FrameData& /*info*/) {
    PlayIdle();
}

void PlayableBehaviourExpression::PlayIdle() {
    if (m_data && m_data->m_Ani) {
        // Cleared so that the next prepared frame may start the expression anew.
        m_data->m_bPlayingExpression = false;
        m_data->m_Ani->Play(kIdleFace);
    }
}

Playable PlayableAssetExpressionRole::CreatePlayable(PlayableGraph& graph, GameObject& owner) {
    const Handle<Transform> parent = owner.GetTransform()->Parent();
    // Searched from the owner's parent, so the role may sit on a sibling; each new graph replaces
    // the asset's previous result.
    timeRole = parent ? parent->GetComponentInChildren<TimelineRole>() : nullptr;
    const Playable playable = graph.CreateScriptPlayable<PlayableBehaviourExpressionRole>();
    playable.GetBehaviour<PlayableBehaviourExpressionRole>()->m_data = shared_from_this();
    return playable;
}

void PlayableBehaviourExpressionRole::OnBehaviourPlay(Playable /*playable*/, const FrameData& /*info*/) {
    // OnBehaviourPause leaves the flag set, so it is cleared here to let the first PrepareFrame of
    // this play act.
    m_data->m_bPlayingExpression = false;
}

bool PlayableBehaviourExpressionRole::CanPlay() const {
    if (m_data->m_playAni.empty()) {
        Debugger::LogError("PlayableAssetExpressionRole  当前动画为空");
        return false;
    }
    if (!m_data->timeRole) {
        Debugger::LogError("PlayableAssetExpressionRole  TimelineRole  is  null");
        return false;
    }
    return true;
}

void PlayableBehaviourExpressionRole::PrepareFrame(Playable /*playable*/, const FrameData& /*info*/) {
    if (m_data->m_bPlayingExpression) {
        return;
    }
    // Set before the check, so a clip that cannot play logs its error once per play and not on
    // every frame.
    m_data->m_bPlayingExpression = true;
    if (!CanPlay()) {
        return;
    }
    m_data->timeRole->PlayExpression(m_data->m_playAni);
    // A ban set here holds until OnBehaviourPause lifts it.
    m_data->timeRole->m_banPlayMouthAni = !m_data->m_allowPlayMouthAni;
}

void PlayableBehaviourExpressionRole::OnBehaviourPause(Playable /*playable*/, const FrameData& /*info*/) {
    if (!CanPlay()) {
        return;
    }
    // Skipped when no frame was prepared since the play; otherwise an expression smile is ended by
    // playing smilestop.
    if (m_data->m_bPlayingExpression) {
        m_data->timeRole->PlayExpression(m_data->m_playAni + "stop");
        m_data->timeRole->m_banPlayMouthAni = false;
    }
}

void PlayableAssetExpression::Describe(ClassBuilder<PlayableAssetExpression>& type) {
    using Self = PlayableAssetExpression;
    // m_Ani, m_Obj and m_bPlayingExpression go without Saved: they are found or set at run time.
    type.Field("m_AniObjName", &Self::m_AniObjName, Saved | Scripted)
        .Field("m_Ani", &Self::m_Ani, Scripted)
        .Field("m_SelectIndex", &Self::m_SelectIndex, Saved | Scripted)
        .Field("m_TransitionDuration", &Self::m_TransitionDuration, Saved | Scripted)
        .Field("m_FixedTransitionDuration", &Self::m_FixedTransitionDuration, Saved | Scripted)
        .Field("m_Value", &Self::m_Value, Saved | Scripted)
        .Field("m_ParametersArray", &Self::m_ParametersArray, Saved | Scripted)
        .Field("m_Obj", &Self::m_Obj, Scripted)
        .Field("m_bPlayingExpression", &Self::m_bPlayingExpression, Scripted);
}

void PlayableBehaviourExpression::Describe(ClassBuilder<PlayableBehaviourExpression>& type) {
    type.Field("m_data", &PlayableBehaviourExpression::m_data, Scripted);
}

void PlayableAssetExpressionRole::Describe(ClassBuilder<PlayableAssetExpressionRole>& type) {
    using Self = PlayableAssetExpressionRole;
    type.Field("m_bPlayingExpression", &Self::m_bPlayingExpression, Scripted)
        .Field("timeRole", &Self::timeRole, Scripted)
        .Field("m_allowPlayMouthAni", &Self::m_allowPlayMouthAni, Saved | Scripted)
        .Field("m_playAni", &Self::m_playAni, Saved | Scripted);
}

void PlayableBehaviourExpressionRole::Describe(ClassBuilder<PlayableBehaviourExpressionRole>& type) {
    type.Field("m_data", &PlayableBehaviourExpressionRole::m_data, Scripted);
}
