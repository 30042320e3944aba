/*
 * Drives a head and a body animator as a pair, switching between a shared idle state and named
 * states. Most entry points check that both animators are usable, look at the state now playing on
 * layer 0, and then go either to Start, which turns the overlay off and plays the named state, or
 * to IdleBoth, which turns the overlay on and returns to idle. No record of the current motion is
 * kept here: the animators' own state is the only memory. The editor's head, its voice and the
 * line-of-sight flag are shared statics of other classes.
 */
#include "customise/editor/PlayAnimation.h"

#include "customise/editor/IMorphItem.h"
#include "customise/editor/OriginModelData.h"
#include "customise/editor/ViewDirection.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/sound/AudioSource.h"

namespace CharacterCustomize {

using namespace engine;

// Hashed once during static initialisation, so the later SetBool calls pass a number instead of
// the name.
const int PlayAnimation::disableEyeJiterBool = Animator::StringToHash("NoEyeBlink");

namespace {

constexpr int kBaseLayer = 0;
constexpr int kOverlayLayer = 1;
// Already a full state name: passed through StateOf it would become "action.action.idle". A bare
// name such as "wave" has to go through StateOf to become "action.wave".
constexpr std::string_view kIdleState = "action.idle";
constexpr std::string_view kStatePrefix = "action.";

// The null test comes first, so that the animator is not called through an empty handle.
bool Usable(const Handle<Animator>& animator) {
    return animator && animator->IsActiveAndEnabled();
}

bool BothUsable(const Handle<Animator>& head, const Handle<Animator>& body) {
    return Usable(head) && Usable(body);
}

bool IsIn(const Handle<Animator>& animator, std::string_view state) {
    return animator->GetCurrentAnimatorStateInfo(kBaseLayer).IsName(state);
}

std::string StateOf(const std::string& name) {
    return std::string(kStatePrefix) + name;
}

void SetNoEyeBlink(const Handle<Animator>& animator, bool value) {
    if (Usable(animator)) {
        animator->SetBool(PlayAnimation::disableEyeJiterBool, value);
    }
}

/// The overlay off and the state playing on the body, then on the head. Without a layer the state plays on the first
/// layer that has it, from where it is.
void Start(const Handle<Animator>& head, const Handle<Animator>& body, const std::string& name, bool fromStart) {
    // Both animators are enabled and have their overlay off before either one plays, so neither
    // starts while the other is still being set up.
    const Handle<Animator> order[] = {body, head};
    for (const Handle<Animator>& animator : order) {
        animator->SetEnabled(true);
        animator->SetLayerWeight(kOverlayLayer, 0);
    }
    for (const Handle<Animator>& animator : order) {
        if (fromStart) {
            // The last argument is the normalized start time: 0 begins the state from its first
            // frame, even if it was already playing.
            animator->Play(StateOf(name), kBaseLayer, 0);
        } else {
            animator->Play(StateOf(name));
        }
    }
}

// Stopping alone keeps the clip, so a later Play can sound it again. With clearClip the source is
// left empty until a clip is assigned.
void StopVoice(bool clearClip) {
    if (const Handle<AudioSource> voice = OriginModelData::audioSource) {
        voice->Stop();
        if (clearClip) {
            voice->clip = nullptr;
        }
    }
}

}  // namespace

// Callers must have checked both handles, because nothing is tested here. The overlay weight is
// raised to 1, undoing the 0 that Start sets.
void PlayAnimation::IdleBoth(Handle<Animator> head, Handle<Animator> body) {
    head->SetLayerWeight(kOverlayLayer, 1);
    body->SetLayerWeight(kOverlayLayer, 1);
    body->Play(kIdleState, kBaseLayer, 0);
    head->Play(kIdleState, kBaseLayer, 0);
}

bool PlayAnimation::Play(Handle<Animator> bodyAnimator, const std::string& motionName, bool isChangeAnima) {
    const Handle<Animator> head = OriginModelData::_animator;
    if (!BothUsable(head, bodyAnimator)) {
        return false;
    }
    // Only the body's state is looked at; the head is taken to follow. A call during another
    // motion therefore works as a stop: the voice is halted and both return to idle.
    if (isChangeAnima && IsIn(bodyAnimator, kIdleState)) {
        if (const Handle<AudioSource> voice = OriginModelData::audioSource) {
            voice->Play();
        }
        Start(head, bodyAnimator, motionName, false);
    } else {
        StopVoice(false);
        IdleBoth(head, bodyAnimator);
    }
    return false;
}

bool PlayAnimation::PlayAction(Handle<Animator> bodyAnimator, const std::string& actionName, bool isChangeAnima) {
    const Handle<Animator> head = OriginModelData::_animator;
    if (!BothUsable(head, bodyAnimator)) {
        return false;
    }
    if (!isChangeAnima) {
        // Unlike Play, the action methods never touch the voice.
        IdleBoth(head, bodyAnimator);
        return false;
    }
    if (IsIn(bodyAnimator, kIdleState)) {
        Start(head, bodyAnimator, actionName, true);
    } else {
        IdleBoth(head, bodyAnimator);
    }
    return true;
}

bool PlayAnimation::PlayForLow(Handle<Animator> headAnimator, Handle<Animator> bodyAnimator,
                               const std::string& motionName) {
    if (!BothUsable(headAnimator, bodyAnimator)) {
        return false;
    }
    // The same toggle as in Play, but on the caller's head: a first call starts the motion, and a
    // second call while it runs returns both to idle.
    if (IsIn(bodyAnimator, kIdleState)) {
        Start(headAnimator, bodyAnimator, motionName, false);
    } else {
        IdleBoth(headAnimator, bodyAnimator);
    }
    return false;
}

bool PlayAnimation::PlayActionForLow(Handle<Animator> headAnimator, Handle<Animator> bodyAnimator,
                                     const std::string& actionName) {
    if (!BothUsable(headAnimator, bodyAnimator)) {
        return false;
    }
    if (IsIn(bodyAnimator, kIdleState)) {
        Start(headAnimator, bodyAnimator, actionName, true);
    } else {
        IdleBoth(headAnimator, bodyAnimator);
    }
    return true;
}

void PlayAnimation::PlayMorphMotion(std::shared_ptr<IMorphItem> preview, const std::string& motionName) {
    const Handle<Animator> head = OriginModelData::_animator;
    // Anything but idle on the head ends the call, so a running motion is not restarted by
    // repeated calls.
    if (!head || !IsIn(head, kIdleState)) {
        return;
    }
    Handle<Animator> body;
    if (preview) {
        const std::vector<Handle<Animator>> bodies = preview->GetAnimators();
        const int index = preview->GetIndex();
        // An index outside the list, such as -1 or 3 in a list of three, gives an empty body, and
        // the motion then plays on the head alone.
        body = index >= 0 && index < std::ssize(bodies) ? bodies[index] : nullptr;
    }
    // The flag is cleared together with the animator's boolean, so that blinking is on again
    // before the motion begins.
    if (ViewDirection::enableViewDir) {
        ViewDirection::enableViewDir = false;
        EnableEyeJiter(head);
    }
    for (const Handle<Animator>& animator : {head, body}) {
        if (animator) {
            animator->SetEnabled(true);
            animator->SetLayerWeight(kOverlayLayer, 0);
        }
    }
    for (const Handle<Animator>& animator : {head, body}) {
        if (animator) {
            animator->Play(StateOf(motionName), kBaseLayer, 0);
        }
    }
}

void PlayAnimation::PlayIdleAnimation(Handle<Animator> headAnimator, Handle<Animator> bodyAnimator) {
    if (!BothUsable(headAnimator, bodyAnimator)) {
        return;
    }
    // The clip is dropped too, not just stopped. With an unusable animator the method has already
    // returned and the voice goes on.
    StopVoice(true);
    IdleBoth(headAnimator, bodyAnimator);
    // Evaluating with a zero time step applies the idle pose now, without waiting for the next
    // frame and without moving the animation forward.
    headAnimator->Evaluate(0);
    bodyAnimator->Evaluate(0);
}

bool PlayAnimation::PlayStandby(Handle<Animator> headAnimator, Handle<Animator> bodyAnimator) {
    // Picks the index into the two standbyNames. It is drawn before the checks, so each call uses
    // up a random number even when nothing is played.
    const int variation = Random::Range(0, 2);
    if (!BothUsable(headAnimator, bodyAnimator)) {
        return false;
    }
    // Being busy with another state still counts as success; false is kept for unusable animators.
    if (!IsIn(headAnimator, kIdleState)) {
        return true;
    }
    if (ViewDirection::enableViewDir) {
        ViewDirection::enableViewDir = false;
        EnableEyeJiter(headAnimator);
    }
    Start(headAnimator, bodyAnimator, standbyNames[variation], true);
    return true;
}

bool PlayAnimation::StopStandby(Handle<Animator> headAnimator, Handle<Animator> bodyAnimator) {
    if (!BothUsable(headAnimator, bodyAnimator)) {
        return false;
    }
    // Testing for "action.standby1" and "action.standby2" by name leaves other motions and actions
    // running.
    if (IsIn(headAnimator, StateOf(standbyNames[0])) || IsIn(headAnimator, StateOf(standbyNames[1]))) {
        IdleBoth(headAnimator, bodyAnimator);
    }
    return false;
}

void PlayAnimation::ResetAnimator(Handle<Animator> animator) {
    if (!Usable(animator)) {
        return;
    }
    animator->SetEnabled(true);
    // The overlay weight is left as it is, unlike in IdleBoth.
    animator->Play(kIdleState, kBaseLayer, 0);
    animator->Evaluate(0);
}

void PlayAnimation::DisableEyeJiter(Handle<Animator> animator) {
    SetNoEyeBlink(animator, true);
}

void PlayAnimation::EnableEyeJiter(Handle<Animator> animator) {
    SetNoEyeBlink(animator, false);
}

void PlayAnimation::Describe(ClassBuilder<PlayAnimation>& type) {
    type.Field("disableEyeJiterBool", &disableEyeJiterBool, Scripted)
        .Method("Play", &PlayAnimation::Play, Scripted)
        .Method("PlayAction", &PlayAnimation::PlayAction, Scripted)
        .Method("PlayForLow", &PlayAnimation::PlayForLow, Scripted)
        .Method("PlayActionForLow", &PlayAnimation::PlayActionForLow, Scripted)
        .Method("PlayMorphMotion", &PlayAnimation::PlayMorphMotion, Scripted)
        .Method("PlayIdleAnimation", &PlayAnimation::PlayIdleAnimation, Scripted)
        .Method("PlayStandby", &PlayAnimation::PlayStandby, Scripted)
        .Method("StopStandby", &PlayAnimation::StopStandby, Scripted)
        .Method("ResetAnimator", &PlayAnimation::ResetAnimator, Scripted)
        .Method("DisableEyeJiter", &PlayAnimation::DisableEyeJiter, Scripted)
        .Method("EnableEyeJiter", &PlayAnimation::EnableEyeJiter, Scripted);
}

}  // namespace CharacterCustomize
