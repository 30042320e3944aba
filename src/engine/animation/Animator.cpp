/*
 * Answers questions about a running controller and passes requests on to it. Calls about layers,
 * states and parameters go through `Run`, which starts the run or brings it up to date, and then
 * through `Layer` or `FindParameter`, where a bad index or key becomes null and the caller gives
 * an empty answer. Bones and IK goals go to the humanoid instead, which is made on first use and
 * needs no controller. A change of avatar drops both, while a change of controller drops the run
 * only if the graph is another one.
 */
#include "engine/animation/Animator.h"

#include <fmt/core.h>

#include "engine/animation/internal/AnimatorRun.h"
#include "engine/animation/internal/Humanoid.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

/// In [0, 1], also for NaN.
float ToWeight(float weight) {
    // NaN fails the comparison and so gives 0. A weight of 1.7 gives 1, and -0.2 gives 0.
    return weight > 0 ? Mathf::Min(weight, 1.0f) : 0;
}

}  // namespace

// Defined here, where `Humanoid` is a complete type, because the `unique_ptr` to it must be able
// to delete it.
Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::SetController(Handle<RuntimeAnimatorController> controller) {
    m_controller = controller;
    // Graphs are compared by address. A controller that shares the graph keeps the run with its
    // states and parameters, and `Run` later makes that run follow the new clips.
    if (m_run && (!controller || controller->Graph().get() != &m_run->Graph())) {
        DropRun();
    }
}

void Animator::SetAvatar(Handle<Avatar> avatar) {
    // `std::exchange` stores the new avatar and returns the old one, so setting the same avatar
    // again does not restart the states.
    if (std::exchange(m_avatar, avatar) != avatar) {
        Rebind();
    }
}

bool Animator::IsInitialized() const {
    return m_controller && GetGameObject()->ActiveInHierarchy();
}

// Nothing is rebuilt here: `Run` and `GetHumanoid` do that when they are next called.
void Animator::Rebind() {
    m_humanoid.reset();
    m_nextRendererSearch = 0;
    DropRun();
}

// There are three cases: a run that is up to date is returned as it is, one that is not only
// follows the controller again, and a missing one is built from the graph first.
AnimatorRun* Animator::Run() {
    if (!m_controller) {
        return nullptr;
    }
    if (m_run && m_run->Follows(*m_controller)) {
        return m_run.get();
    }
    if (!m_run) {
        auto graph = m_controller->Graph();
        if (!graph) {
            return nullptr;
        }
        m_run = std::make_shared<AnimatorRun>(std::move(graph), *GetTransform(),
                                              m_skeleton ? m_skeleton->GetTransform() : nullptr);
        // Each new run has a rig of its own, so the humanoid has to join it here even if it was
        // made earlier.
        GetHumanoid().JoinRig(m_run->GetRig());
    }
    m_run->Follow(*m_controller);
    return m_run.get();
}

// `LayerCount` calls `Run` and is 0 without one, so `m_run` is set whenever the index is in range.
// `kAnyLayer` is -1 and gives null. The player belongs to the run, so the pointer must not be kept
// beyond it.
LayerPlayer* Animator::Layer(int layer) {
    return layer >= 0 && layer < LayerCount() ? &m_run->Layers()[layer] : nullptr;
}

Humanoid& Animator::GetHumanoid() {
    if (!m_humanoid) {
        // Takes the avatar and the transforms of this moment. When one of them changes,
        // `m_humanoid` must be reset before it is used again.
        m_humanoid =
            std::make_unique<Humanoid>(m_avatar, *GetTransform(), m_skeleton ? m_skeleton->GetTransform() : nullptr);
    }
    return *m_humanoid;
}

std::span<const std::shared_ptr<StateMachineBehaviour>> Animator::AllBehaviours() {
    const AnimatorRun* run = Run();
    return run ? run->AllBehaviours() : AnimatorRun::Behaviours();
}

// A fade of length 0, so it shares the path of `CrossFade`. The default NaN is passed on to mean
// that no start time was given.
void Animator::Play(AnimatorKey state, int layer, float normalizedTime) {
    Request(state, layer, 0, normalizedTime, false);
}

void Animator::CrossFade(AnimatorKey state, float duration, int layer, float offset) {
    Request(state, layer, duration, offset, false);
}

void Animator::CrossFadeInFixedTime(AnimatorKey state, float seconds, int layer, float offsetSeconds) {
    Request(state, layer, seconds, offsetSeconds, true);
}

// With `kAnyLayer`, the lowest layer that has the state takes the request and the search ends. If
// layers 1 and 2 both have it, only layer 1 changes.
void Animator::Request(AnimatorKey state, int layer, float duration, float offset, bool inSeconds) {
    for (int index = 0; index < LayerCount(); ++index) {
        if ((layer == kAnyLayer || layer == index) && HasState(index, state)) {
            LayerPlayer& player = *Layer(index);
            player.Request({player.Definition().FindState(state), duration, offset, inSeconds, inSeconds});
            return;
        }
    }
    Log::Warning(fmt::format("The animator of \"{}\" has no state {} on layer {}.", Name(), state.ToString(), layer));
}

bool Animator::HasState(int layer, AnimatorKey state) {
    const LayerPlayer* player = Layer(layer);
    return player && player->Definition().FindState(state) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    const LayerPlayer* player = Layer(layer);
    return player ? player->CurrentInfo() : AnimatorStateInfo();
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
    const LayerPlayer* player = Layer(layer);
    return player ? player->NextInfo() : AnimatorStateInfo();
}

bool Animator::IsInTransition(int layer) {
    const LayerPlayer* player = Layer(layer);
    return player && player->IsInTransition();
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) {
    const LayerPlayer* player = Layer(layer);
    return player ? player->TransitionInfo() : AnimatorTransitionInfo();
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) {
    std::vector<AnimatorClipInfo> clips;
    GetCurrentAnimatorClipInfo(layer, clips);
    return clips;
}

void Animator::GetCurrentAnimatorClipInfo(int layer, std::vector<AnimatorClipInfo>& clips) {
    // Cleared before the lookup, so that a missing layer leaves an empty list and not the clips of
    // an earlier call.
    clips.clear();
    if (const LayerPlayer* player = Layer(layer)) {
        player->CollectCurrentClips(clips);
    }
}

int Animator::LayerCount() {
    AnimatorRun* run = Run();
    return run ? static_cast<int>(run->Layers().size()) : 0;
}

// When two layers share a name, the lower index is returned.
int Animator::GetLayerIndex(std::string_view name) {
    for (int layer = 0; layer < LayerCount(); ++layer) {
        if (Layer(layer)->Definition().name == name) {
            return layer;
        }
    }
    return -1;
}

std::string Animator::GetLayerName(int layer) {
    const LayerPlayer* player = Layer(layer);
    return player ? player->Definition().name : std::string();
}

float Animator::GetLayerWeight(int layer) {
    const LayerPlayer* player = Layer(layer);
    return player ? player->Weight() : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (LayerPlayer* player = Layer(layer)) {
        player->SetWeight(weight);
    } else {
        Log::Warning(fmt::format("The animator of \"{}\" has no layer {}.", Name(), layer));
    }
}

std::vector<AnimatorControllerParameter> Animator::Parameters() {
    const AnimatorRun* run = Run();
    return run ? run->Graph().parameters : std::vector<AnimatorControllerParameter>();
}

double Animator::GetParameter(AnimatorKey parameter) {
    const double* value = FindParameter(parameter);
    return value ? *value : 0;
}

// Values of every kind are kept as doubles, a bool as 0 or 1. An unknown parameter changes nothing
// beyond the warning from `FindParameter`.
void Animator::SetParameter(AnimatorKey parameter, double value) {
    if (double* stored = FindParameter(parameter)) {
        *stored = value;
    }
}

// A parameter has the same index in the graph's list and in the run's values. The pointer leads
// into the run, so use it at once. Without a controller the index is -1 as well, and the same
// warning is logged.
double* Animator::FindParameter(AnimatorKey parameter) {
    AnimatorRun* run = Run();
    const int index = run ? run->Graph().FindParameter(parameter) : -1;
    if (index < 0) {
        Log::Warning(fmt::format("The animator of \"{}\" has no parameter {}.", Name(), parameter.ToString()));
        return nullptr;
    }
    return &run->Context().parameters[index];
}

// Once the motion is applied, the transform contains it, and adding it again would count it twice.
// With the object at x = 2 and a step of 0.5, the answer is 2.5 both before and after.
Vector3 Animator::RootPosition() const {
    return GetTransform()->Position() + (m_hasUnappliedMotion ? m_deltaPosition : Vector3::Zero());
}

Quaternion Animator::RootRotation() const {
    // The turn is multiplied on the right because it is about the object's own axes, while the
    // change of position is in the world.
    return GetTransform()->Rotation() * (m_hasUnappliedMotion ? m_deltaRotation : Quaternion::Identity());
}

void Animator::ApplyBuiltinRootMotion() {
    if (m_hasUnappliedMotion) {
        // The flag must be cleared after this line, since both getters leave out the motion
        // without it. Clearing it also makes a second call do nothing.
        GetTransform()->SetPositionAndRotation(RootPosition(), RootRotation());
        m_hasUnappliedMotion = false;
    }
}

bool Animator::IsHuman() {
    return GetBoneTransform(HumanBodyBones::Hips) != nullptr;
}

Handle<Transform> Animator::GetBoneTransform(HumanBodyBones bone) {
    return GetHumanoid().Bone(bone);
}

Vector3 Animator::BodyPosition() {
    const Handle<Transform> hips = GetBoneTransform(HumanBodyBones::Hips);
    return hips ? hips->Position() : GetTransform()->Position();
}

// Without hips nothing moves, although `BodyPosition` then answers with the object's own position.
void Animator::SetBodyPosition(const Vector3& position) {
    if (const Handle<Transform> hips = GetBoneTransform(HumanBodyBones::Hips)) {
        hips->SetPosition(position);
    }
}

Vector3 Animator::GetIKPosition(AvatarIKGoal goal) {
    return GetHumanoid().GoalOf(goal).position;
}

Quaternion Animator::GetIKRotation(AvatarIKGoal goal) {
    return GetHumanoid().GoalOf(goal).rotation;
}

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
    GetHumanoid().GoalOf(goal).position = position;
}

void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    // Normalized on the way in, so that a rotation whose length has drifted from 1 is not stored
    // that way.
    GetHumanoid().GoalOf(goal).rotation = rotation.Normalized();
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    GetHumanoid().GoalOf(goal).positionWeight = ToWeight(weight);
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    GetHumanoid().GoalOf(goal).rotationWeight = ToWeight(weight);
}

void Animator::SetIKHintPosition(AvatarIKHint hint, const Vector3& position) {
    // A hint has no record of its own: `GoalOf` also accepts a hint and gives the goal that stores
    // it.
    GetHumanoid().GoalOf(hint).hint = position;
}

void Animator::SetIKHintPositionWeight(AvatarIKHint hint, float weight) {
    GetHumanoid().GoalOf(hint).hintWeight = ToWeight(weight);
}

}  // namespace engine
