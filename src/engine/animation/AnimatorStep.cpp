/*
 * Drives the animators through each frame. EvaluateAll visits the running ones, EvaluateFrame
 * decides from culling whether to advance and whether to write a pose, and Step does the work:
 * play the layers, write the pose, notify states, send events, move the root and run the IK
 * passes. User callbacks run inside a step and may replace the run or destroy the animator, so the
 * code holds the run by shared pointer and asks StillRuns again before going on. An Evaluate made
 * from within a step is put off until that step is done.
 */
#include <algorithm>
#include <functional>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipMixer.h"
#include "engine/animation/internal/AnimatorRun.h"
#include "engine/animation/internal/Humanoid.h"
#include "engine/animation/internal/RunningList.h"
#include "engine/graphics/Renderer.h"

namespace engine {
namespace {

/// An unseen animator looks this often for renderers that it has been given since.
constexpr int kFramesBetweenSearches = 16;

// Animators join in OnEnable, and EvaluateAll goes through the list once per call.
RunningList<Animator> s_running;

void NotifyDisabled(const AnimatorRun& run) {
    for (const std::shared_ptr<StateMachineBehaviour>& behaviour : run.AllBehaviours()) {
        Guarded("OnDisable", [&] { behaviour->OnDisable(); });
    }
}

/// Calls each enabled component beside the animator that implements the interface. False when there is none.
template <class Interface, class Call>
bool CallComponents(const Animator& animator, std::string_view name, Call call) {
    bool isCalled = false;
    const GameObject& object = *animator.GetGameObject();
    // By index, as a call may add or destroy components. The first is the transform.
    for (size_t index = 1; object.IsAlive() && index < object.Components().size(); ++index) {
        Component* component = object.Components()[index];
        // The animator itself is passed over, and so are components that are disabled or on an
        // inactive object.
        const bool mayReceive = component != &animator && component->IsActiveAndEnabled();
        if (Interface* receiver = mayReceive ? component->As<Interface>() : nullptr) {
            Guarded(name, [&] { call(*receiver); });
            isCalled = true;
        }
    }
    return isCalled;
}

/// Visits the behaviours of the states that play on a layer, each with its state's info.
template <class Visitor>
void ForEachPlayingBehaviour(AnimatorRun& run, int layer, Visitor visit) {
    // The current state comes first, then the next one, so during a transition the behaviours of
    // both are visited.
    const LayerPlayer& player = run.Layers()[layer];
    for (const auto& behaviour : run.BehavioursOf(layer, player.CurrentState())) {
        visit(*behaviour, player.CurrentInfo());
    }
    for (const auto& behaviour : run.BehavioursOf(layer, player.NextState())) {
        visit(*behaviour, player.NextInfo());
    }
}

auto CallbackFor(MachineContext::Signal::Kind kind) {
    using enum MachineContext::Signal::Kind;
    // Any kind other than Enter and Update is taken as an exit. The three callbacks need the same
    // signature, as one return type has to fit them all.
    return kind == Enter    ? &StateMachineBehaviour::OnStateEnter
           : kind == Update ? &StateMachineBehaviour::OnStateUpdate
                            : &StateMachineBehaviour::OnStateExit;
}

}  // namespace

void Animator::EvaluateAll() {
    s_running.ForEach(&Animator::EvaluateFrame);
}

void Animator::OnEnable() {
    s_running.Add(*this);
    // Makes the next check look for renderers at once if none of the known ones is visible.
    m_nextRendererSearch = 0;
}

void Animator::OnDisable() {
    // The local pointer keeps the run alive even if a behaviour's OnDisable drops it.
    if (const std::shared_ptr<AnimatorRun> run = m_run) {
        // The states start over only when the object itself has become inactive. Switching off
        // just the component leaves them where they are.
        if (!m_keepAnimatorStateOnDisable && !GetGameObject()->ActiveInHierarchy()) {
            run->Reset();
        }
        NotifyDisabled(*run);
    }
}

void Animator::DropRun() {
    // Empties m_run before anything else, so the behaviours called below no longer find this run
    // on the animator.
    if (const std::shared_ptr<AnimatorRun> run = std::exchange(m_run, nullptr)) {
        // The next run takes what it finds for the pose at rest.
        run->GetRig().WriteBones(run->GetRig().Rest());
        run->GetRig().WriteValues(run->GetRig().Rest());
        NotifyDisabled(*run);
    }
}

void Animator::EvaluateFrame() {
    // With AlwaysAnimate the visibility check is skipped, and with it the search for renderers. An
    // unseen animator in another mode either stands still (CullCompletely) or advances without
    // writing a pose.
    const bool poses = m_cullingMode == AnimatorCullingMode::AlwaysAnimate || IsSeen();
    if (poses || m_cullingMode != AnimatorCullingMode::CullCompletely) {
        Advance(m_updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime(),
                poses);
    }
}

bool Animator::IsSeen() {
    const auto isSeen = [this] {
        return std::ranges::any_of(m_renderers,
                                   [](const Renderer* renderer) { return renderer && renderer->IsVisible(); });
    };
    // Searches only while nothing known is visible, and at most once per interval: after a search
    // in frame 100, the next may come in frame 116.
    if (!isSeen() && Time::FrameCount() >= m_nextRendererSearch) {
        m_renderers = GetComponentsInChildren<Renderer>(true);
        m_nextRendererSearch = Time::FrameCount() + kFramesBetweenSearches;
    }
    return isSeen();
}

void Animator::Evaluate(float deltaTime) {
    // Stepping again from inside a callback would change the run while it is in use. The requests
    // add up instead: calls with 0.1 and 0.2 make one following step of 0.3.
    if (m_isStepping) {
        m_followingStep = m_followingStep.value_or(0) + deltaTime;
    } else {
        // A call by hand writes the pose even for an unseen animator.
        Advance(deltaTime, true);
    }
}

void Animator::Advance(float deltaTime, bool poses) {
    m_isStepping = true;
    Guarded("Animator", [&] {
        Step(deltaTime, poses);
        // Only one follows: a callback that asks for a step in every step would never let the frame end.
        if (m_followingStep && IsAlive()) {
            Step(*m_followingStep, true);
        }
    });
    // Also discards what callbacks asked for during the following step, so it does not spill into
    // the next frame.
    m_followingStep.reset();
    m_isStepping = false;
}

void Animator::Step(float deltaTime, bool poses) {
    if (!Run()) {
        return;
    }
    const std::shared_ptr<AnimatorRun> run = m_run;
    const float seconds = deltaTime * m_speed;
    // A NaN or infinite time becomes 0, so that it cannot get into the states' times. Negative
    // time is passed on.
    run->Step(std::isfinite(seconds) ? seconds : 0);
    if (poses) {
        // The hidden skeleton has to stand where the model stands before the bones are written
        // below it.
        FollowModel();
        run->WritePose();
        // The override goes on top of the finished pose, so it must come after WritePose.
        if (const std::shared_ptr<ClipMixer> mixer = m_poseOverride.lock()) {
            mixer->ApplyOverCurrent();
        }
    }
    // States, events and root motion are handled even when no pose is written, so an animator that
    // is out of sight still acts on the game.
    NotifyStates(*run);
    SendEvents(*run);
    MoveRoot(*run);
    for (int layer = 0; poses && layer < std::ssize(run->Layers()); ++layer) {
        RunIKPass(*run, layer);
    }
    if (poses) {
        // Comes last, as the steps above may still move the bones that the exposed objects copy.
        PlaceExposedBones();
    }
}

void Animator::NotifyStates(AnimatorRun& run) {
    for (const MachineContext::Signal& signal : run.Context().signals) {
        for (const auto& behaviour : run.BehavioursOf(signal.layer, signal.state)) {
            // Checked before every call, as the behaviour before it may have ended this run.
            if (StillRuns(run)) {
                Guarded("StateMachineBehaviour",
                        [&] { std::invoke(CallbackFor(signal.kind), behaviour, *this, signal.info, signal.layer); });
            }
        }
    }
}

void Animator::SendEvents(AnimatorRun& run) {
    for (const MachineContext::PlayedClip& played : run.Context().played) {
        // The events of a clip are gathered before the first is sent, so a receiver cannot disturb
        // the collecting. Each then carries the clip and state it came from.
        std::vector<AnimationEvent> events;
        if (const AnimationClip* clip = played.clip.clip) {
            clip->CollectEvents(played.span, clip->GetWrapMode(), events);
        }
        for (AnimationEvent& event : events) {
            event.animatorClipInfo = played.clip;
            event.animatorStateInfo = played.state;
            if (StillRuns(run)) {
                event.SendTo(*GetGameObject());
            }
        }
    }
}

void Animator::MoveRoot(AnimatorRun& run) {
    if (!StillRuns(run)) {
        return;
    }
    const BonePose motion = run.RootMotion();
    // Set only while the receivers below and the built-in motion have their turn, and cleared at
    // the end.
    m_hasUnappliedMotion = !motion.position.Equals({}) || !motion.rotation.Equals({});
    // Turns the motion from the model's space into the world's, scale included. The rotation is
    // passed on as it is.
    m_deltaPosition = m_hasUnappliedMotion ? GetTransform()->TransformVector(motion.position) : Vector3::Zero();
    m_deltaRotation = motion.rotation;

    bool isTakenOver =
        CallComponents<IAnimatorMove>(*this, "OnAnimatorMove", std::mem_fn(&IAnimatorMove::OnAnimatorMove));
    for (int layer = 0; layer < std::ssize(run.Layers()); ++layer) {
        ForEachPlayingBehaviour(run, layer, [&](StateMachineBehaviour& behaviour, const AnimatorStateInfo& state) {
            // Most behaviours do not handle movement; the cast picks out those that do. A single
            // one is enough to replace the built-in root motion, just like a component with
            // OnAnimatorMove.
            if (auto* mover = dynamic_cast<IStateMove*>(&behaviour); mover && StillRuns(run)) {
                Guarded("OnStateMove", [&] { mover->OnStateMove(*this, state, layer); });
                isTakenOver = true;
            }
        });
    }
    if (m_applyRootMotion && !isTakenOver && StillRuns(run)) {
        ApplyBuiltinRootMotion();
    }
    m_hasUnappliedMotion = false;
}

namespace {

/// Whether anything may set goals in the IK pass of `layer`: a component that hears of it, or a behaviour of a
/// state that plays there.
bool HasIKReceivers(const Animator& animator, AnimatorRun& run, int layer) {
    const GameObject& object = *animator.GetGameObject();
    for (size_t index = 1; index < object.Components().size(); ++index) {
        const Component* component = object.Components()[index];
        if (component != &animator && component->IsActiveAndEnabled() && component->As<IAnimatorIK>()) {
            return true;
        }
    }
    bool hasBehaviour = false;
    // Every behaviour counts, as OnStateIK belongs to the base class and there is no telling from
    // outside whether it does anything.
    ForEachPlayingBehaviour(run, layer, [&](StateMachineBehaviour&, const AnimatorStateInfo&) { hasBehaviour = true; });
    return hasBehaviour;
}

}  // namespace

void Animator::RunIKPass(AnimatorRun& run, int layer) {
    const LayerPlayer& player = run.Layers()[layer];
    // A layer without weight is left out, as is a model that is not human.
    if (!player.Definition().ikPass || player.Weight() == 0 || !StillRuns(run) || !IsHuman()) {
        return;
    }
    // The goals lose their weights as the pass begins, so that without a receiver to give them some it would move
    // nothing. A crowd of such models pays for none of it.
    if (!HasIKReceivers(*this, run, layer)) {
        return;
    }
    // The order matters: goals are cleared, then receivers set them, then the limbs reach for
    // them. Each layer thus starts with no goals left over from the one before.
    GetHumanoid().ResetGoals();
    CallComponents<IAnimatorIK>(*this, "OnAnimatorIK",
                                [layer](IAnimatorIK& receiver) { receiver.OnAnimatorIK(layer); });
    ForEachPlayingBehaviour(run, layer, [&](StateMachineBehaviour& behaviour, const AnimatorStateInfo& state) {
        if (StillRuns(run)) {
            Guarded("OnStateIK", [&] { behaviour.OnStateIK(*this, state, layer); });
        }
    });
    // A receiver may have ended the run, in which case its goals are dropped.
    if (StillRuns(run)) {
        GetHumanoid().ReachGoals();
    }
}

}  // namespace engine
