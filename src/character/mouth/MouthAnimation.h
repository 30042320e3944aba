#pragma once

#include <string>

#include "character/mouth/MouthAnimationSyncHelper.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
}

/// Moves a head's mouth while a voice plays, as the mouth table says: random mouth shapes while it says open, the
/// closed mouth once the voice's string runs out. Each tick schedules the next, 1/30 s of game time later.
class MouthAnimation : public engine::Behaviour {
    BRASK_CLASS(MouthAnimation, engine::Behaviour)

public:
    /// A missing animator is logged and changes nothing.
    void SetAnimator(engine::Handle<engine::Animator> animator, bool isPlayer);
    void StartPlayingMouthAnimationSyncAudio(std::string audioEvent);
    void TickMouthAnimationState();
    /// The next shape of the current expression, never the one now playing.
    int RandomMouthAnim();
    /// Only with `notCheck` does it close the mouth and end the ticks; otherwise a running mouth ends by itself.
    void StopMouthAnimation(bool notCheck);
    /// For the player's model: the expression whose name `ani` ends with, unless it stops one.
    void SetCurExpressionType(std::string_view ani);
    /// The layer "face" for the player's model, "mouth" otherwise; -1 without an animator.
    int GetLayerIndex(engine::Handle<engine::Animator> animator) const;

    engine::Handle<engine::Animator> mHeadAnimator;
    std::string mAudioEvent;
    float mAudioPlayStartTime = 0;
    int mLipCurAnimStateId = 0;
    int mLipCurAnimStateIndex = 1;
    RoleExpressionType mCuRoleExpressionType = RoleExpressionType::moren;
    bool mIsPlayer = false;

private:
    void Play(int stateHash);

    int _mouthLayerIndex = 0;
    bool _isOldMouthAnim = false;
    bool _hadGetLayerIndex = false;
};

/// Picks the next of `count` mouth shapes, 1-based, away from `current`: the walk that both mouth drivers use.
int NextMouthShapeIndex(int count, int current);
