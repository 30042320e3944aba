/*
 * Draws a hand to its place on the ledge by inverse kinematics when the climbing probe has flagged
 * that hand. The two event methods choose through Bind which hands may be drawn and how the weight
 * fades in; OnAnimatorIK then advances the fade and sets the goal of at most one hand per call.
 */
#include "character/climbing/JumpClimbing.h"

#include "character/climbing/ClimbingAbility.h"

using namespace engine;
using ClimbingSystem::ClimbingAbility;

namespace {

constexpr float kSecondsPerClipFrame = 0.033f;
constexpr int kEitherHand = ClimbingAbility::kLeftHand | ClimbingAbility::kRightHand;

}  // namespace

void JumpClimbing::OnAnimatorEventIK(int isBinding) {
    if (!climbingAbility) {
        climbingAbility = GetTransform()->Root()->GetComponent<ClimbingAbility>();
    }
    // A time already equal to the fade gives full weight at once.
    Bind(isBinding, 1, 1);
}

void JumpClimbing::OnAnimatorEventIKExcessive(int passValue) {
    // Fades in from 0: a value of 10 takes 0.33 seconds. It does not look up climbingAbility, so
    // that must already be set for the pull to happen.
    Bind(kEitherHand, static_cast<float>(passValue) * kSecondsPerClipFrame, 0);
}

void JumpClimbing::Bind(int hands, float fadeSeconds, float elapsed) {
    isBinding = hands;
    _weightTime = fadeSeconds;
    _time = elapsed;
}

void JumpClimbing::OnAnimatorIK(int) {
    if (!_animator || !climbingAbility || climbingAbility->IsHandAmend() == 0 || isBinding == kOff) {
        return;
    }
    AdvanceWeight();
    // The points are named as seen from the wall.
    if (Pulls(ClimbingAbility::kLeftHand)) {
        // Comes first, so when both hands are flagged and bound only the left one is drawn.
        Pull(AvatarIKGoal::LeftHand, climbingAbility->HandRightPos());
    } else if (Pulls(ClimbingAbility::kRightHand)) {
        Pull(AvatarIKGoal::RightHand, climbingAbility->HandLeftPos());
    }
}

void JumpClimbing::AdvanceWeight() {
    _time = _time < _weightTime ? _time + Time::DeltaTime() : _weightTime;
    // A fade of 0 seconds means full weight and avoids dividing by zero.
    _weight = _weightTime != 0 ? _time / _weightTime : 1;
}

bool JumpClimbing::Pulls(int hand) const {
    return (climbingAbility->IsHandAmend() & hand) != 0 && (isBinding == hand || isBinding == kEitherHand);
}

void JumpClimbing::Pull(AvatarIKGoal hand, const Vector3& position) const {
    _animator->SetIKPositionWeight(hand, _weight);
    _animator->SetIKPosition(hand, position);
}

void JumpClimbing::PoolReset() {
    // Drops the binding of the previous use, so that a reused object pulls no hand until the next
    // event.
    Bind(kOff, 0, 0);
    _weight = 1;
}

void JumpClimbing::Describe(ClassBuilder<JumpClimbing>& type) {
    type.Field("climbingAbility", &JumpClimbing::climbingAbility, Saved)
        .Method("OnAnimatorEventIK", &JumpClimbing::OnAnimatorEventIK, ByName)
        .Method("OnAnimatorEventIKExcessive", &JumpClimbing::OnAnimatorEventIKExcessive, ByName);
}
