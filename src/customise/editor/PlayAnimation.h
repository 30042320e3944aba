#pragma once

#include <memory>
#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"

namespace engine {
class Animator;
}

namespace CharacterCustomize {

class IMorphItem;

/// Plays the face editor's motions and actions on two animators at once, the head's and the outfit's, by the same
/// state names, so that face and body stay in step. Every controller has on layer 0 "action.idle" and one state
/// "action." + name per motion, action and idle variation; layer 1 is an overlay, weighted 1 while idling and 0 while
/// anything else plays. Every head controller has a boolean "NoEyeBlink" that stops eye blinking and jitter.
///
/// An animator is usable when it exists and is active and enabled; every operation leaves things as they are when
/// one that it needs is not. Where no head is given, it is the editor's (`OriginModelData.animator`). Main thread only.
class PlayAnimation {
    BRASK_CLASS(PlayAnimation)

public:
    /// A motion with the editor head's voice; it starts only while the body idles, else both idle and the voice
    /// stops. Always false.
    static bool Play(engine::Handle<engine::Animator> bodyAnimator, const std::string& motionName, bool isChangeAnima);
    /// Without `isChangeAnima` both idle. Otherwise the action starts while the body idles, and a press during
    /// another action sends both back to idle. True when it was asked to change and both were usable.
    static bool PlayAction(engine::Handle<engine::Animator> bodyAnimator, const std::string& actionName,
                           bool isChangeAnima);
    /// `Play` on the given head, without a voice. Always false.
    static bool PlayForLow(engine::Handle<engine::Animator> headAnimator, engine::Handle<engine::Animator> bodyAnimator,
                           const std::string& motionName);
    /// `PlayAction` on the given head, asked to change.
    static bool PlayActionForLow(engine::Handle<engine::Animator> headAnimator,
                                 engine::Handle<engine::Animator> bodyAnimator, const std::string& actionName);
    /// A shaping field's motion on the editor head, then on the preview's selected outfit, while the head idles. The
    /// line-of-sight lock goes off first.
    static void PlayMorphMotion(std::shared_ptr<IMorphItem> preview, const std::string& motionName);
    /// Both idle at once, and the voice stops.
    static void PlayIdleAnimation(engine::Handle<engine::Animator> headAnimator,
                                  engine::Handle<engine::Animator> bodyAnimator);
    /// One of the two idle variations, at random, while the head idles. True unless an animator was unusable.
    static bool PlayStandby(engine::Handle<engine::Animator> headAnimator,
                            engine::Handle<engine::Animator> bodyAnimator);
    /// Both idle when the head plays an idle variation. Always false.
    static bool StopStandby(engine::Handle<engine::Animator> headAnimator,
                            engine::Handle<engine::Animator> bodyAnimator);
    /// Idle at once.
    static void ResetAnimator(engine::Handle<engine::Animator> animator);
    static void DisableEyeJiter(engine::Handle<engine::Animator> animator);
    static void EnableEyeJiter(engine::Handle<engine::Animator> animator);

    static const int disableEyeJiterBool;
    static inline const std::string standbyNames[2] = {"standby1", "standby2"};

private:
    static void IdleBoth(engine::Handle<engine::Animator> head, engine::Handle<engine::Animator> body);
};

}  // namespace CharacterCustomize
