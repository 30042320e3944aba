/*
 * Moves a character's mouth in time with a voice. Starting a voice stores its event name and start
 * time, then runs a tick that schedules itself again until the sync table reports the end. Each
 * tick turns the elapsed time into an index and asks the table whether the mouth should be open.
 * Models with a "lipSynch" state switch between two states; others get a random run of mouth
 * shapes taken from the current expression's list. The animator has to be set before the first
 * voice starts.
 */
#include "character/mouth/MouthAnimation.h"

#include <cmath>

#include "core/Debugger.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/math/Random.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace {

constexpr float kTickSeconds = 0.033333f;
// Scheduling and cancelling both go by this string, so it has to stay equal to the method's name.
constexpr const char* kTick = "TickMouthAnimationState";

int TenthOfVoice(float startTime) {
    // The table is read in tenths of a second: 0.27 s into the voice gives index 2. About three
    // ticks fall on each index. A start time ahead of the clock counts as 0.
    return static_cast<int>(std::floor(std::max(Time::Now() - startTime, 0.0f) * 10));
}

}  // namespace

// Indices run from 1 to count, and Range leaves out its upper bound. The result differs from
// current, so no shape comes twice running; this needs a count of at least 2. With count 4 and
// current 2, half of the draws give 3 or 4 and the other half give 1.
int NextMouthShapeIndex(int count, int current) {
    if (current == 1) {
        return Random::Range(2, count + 1);
    }
    if (current == count) {
        return Random::Range(1, count);
    }
    if (Random::Value() > 0.5f) {
        return Random::Range(current + 1, count + 1);
    }
    return Random::Range(1, std::max(current, 2));
}

// A null animator is refused and the former one stays. Call this before the first voice, because
// the layer is looked up once, at that point, and depends on both arguments.
void MouthAnimation::SetAnimator(Handle<Animator> animator, bool isPlayer) {
    if (!animator) {
        Log::Error("MouthAnimation.SetAnimator animator is null");
        return;
    }
    mHeadAnimator = animator;
    mIsPlayer = isPlayer;
}

int MouthAnimation::GetLayerIndex(Handle<Animator> animator) const {
    if (!animator) {
        Log::Error("GetLayerIndex: animator is null");
        return -1;
    }
    return animator->GetLayerIndex(mIsPlayer ? "face" : "mouth");
}

void MouthAnimation::StartPlayingMouthAnimationSyncAudio(std::string audioEvent) {
    if (!mHeadAnimator) {
        Log::Error("MouthAnimation.StartPlayingMouthAnimationSyncAudio mHeadAnimator is null");
        return;
    }
    if (!_hadGetLayerIndex) {
        _hadGetLayerIndex = true;
        const int layer = GetLayerIndex(mHeadAnimator);
        // A "lipSynch" state in the mouth layer selects the two-state way for the later ticks. A
        // negative layer is stored as well, and Play then does nothing.
        _isOldMouthAnim = layer >= 0 && mHeadAnimator->HasState(layer, "lipSynch");
        _mouthLayerIndex = layer;
    }
    mAudioEvent = std::move(audioEvent);
    // Event and start time must be in place before the tick below, which reads both at once.
    mAudioPlayStartTime = Time::Now();
    StopMouthAnimation(false);
    TickMouthAnimationState();
}

void MouthAnimation::Play(int stateHash) {
    // A state that the layer lacks is passed over silently, so the animation already running goes
    // on.
    if (mHeadAnimator && _mouthLayerIndex >= 0 && mHeadAnimator->HasState(_mouthLayerIndex, stateHash)) {
        mHeadAnimator->Play(stateHash, _mouthLayerIndex);
    }
}

void MouthAnimation::TickMouthAnimationState() {
    const Handle<MouthAnimationSyncHelper> table = MouthAnimationSyncHelper::Instance();
    const int index = TenthOfVoice(mAudioPlayStartTime);
    if (mAudioEvent.empty() || _isOldMouthAnim) {
        if (mAudioEvent.empty()) {
            Play(Animator::StringToHash("lipSynch"));
            // Without an event there is no table to follow, so the state is played once and no
            // further tick is scheduled.
            return;
        }
        const int open = table->ShouldOpenMouth(mAudioEvent, index);
        if (open == 0) {
            StopMouthAnimation(true);
            return;
        }
        // Any answer other than 0 and 1 closes the mouth but keeps the ticks going, as in a pause
        // between words.
        Play(Animator::StringToHash(open == 1 ? "lipSynch" : "lipStop"));
    } else {
        // A new shape may start when none has been chosen, when the mouth is at rest, or when the
        // present shape has played through once (normalizedTime above 1). Until then the table is
        // not asked, so even the end of the voice waits for the shape to finish.
        bool ready = mLipCurAnimStateId == 0 || mLipCurAnimStateId == table->GetStopAnimStateId(mCuRoleExpressionType);
        if (!ready && mHeadAnimator && _mouthLayerIndex >= 0) {
            ready = mHeadAnimator->GetCurrentAnimatorStateInfo(_mouthLayerIndex).normalizedTime > 1;
        }
        if (ready) {
            const int open = table->ShouldOpenMouth(mAudioEvent, index);
            if (open == 0) {
                StopMouthAnimation(true);
                return;
            }
            if (open == 1) {
                mLipCurAnimStateId = RandomMouthAnim();
                Play(mLipCurAnimStateId);
            }
        }
    }
    // Only the branches that have not ended the voice get here; this call is what keeps the
    // animation alive.
    Invoke(kTick, kTickSeconds);
}

int MouthAnimation::RandomMouthAnim() {
    const std::vector<int> shapes = MouthAnimationSyncHelper::Instance()->GetAnimStateNameList(mCuRoleExpressionType);
    // With one shape there is nothing to choose, and with none the result is 0, which the tick
    // reads as no shape chosen.
    if (shapes.size() < 2) {
        return shapes.empty() ? 0 : shapes.front();
    }
    const int count = static_cast<int>(shapes.size());
    // The list depends on the expression, so an index kept from a longer list may be too large. An
    // index of 5 with 3 shapes becomes 3, and the next shape is then 1 or 2.
    mLipCurAnimStateIndex = NextMouthShapeIndex(count, std::clamp(mLipCurAnimStateIndex, 1, count));
    return shapes[static_cast<size_t>(mLipCurAnimStateIndex - 1)];
}

void MouthAnimation::StopMouthAnimation(bool notCheck) {
    if (!mHeadAnimator || !notCheck) {
        return;
    }
    // Removing the pending tick ends the chain. Recording the rest state below lets the next voice
    // pick a shape on its first tick.
    CancelInvoke(kTick);
    mLipCurAnimStateId = MouthAnimationSyncHelper::Instance()->GetStopAnimStateId(mCuRoleExpressionType);
    Play(mLipCurAnimStateId);
}

// The type is reset first and then read from the end of the animation's name: "talk_xi" selects
// xi. An empty name, one with "stop" anywhere in it, or an unknown ending leaves moren. For a
// character that is not the player the type is not touched.
void MouthAnimation::SetCurExpressionType(std::string_view ani) {
    if (!mIsPlayer) {
        return;
    }
    mCuRoleExpressionType = RoleExpressionType::moren;
    Debugger::Log(std::string(ani) + " 1expressionType=" + EnumName(mCuRoleExpressionType));
    if (ani.empty() || Text::Contains(ani, "stop")) {
        return;
    }
    for (const RoleExpressionType type :
         {RoleExpressionType::nu, RoleExpressionType::xi, RoleExpressionType::ai, RoleExpressionType::jing}) {
        if (ani.ends_with(EnumName(type))) {
            mCuRoleExpressionType = type;
            Debugger::Log(std::string(ani) + " 2expressionType=" + EnumName(type));
            return;
        }
    }
}

void MouthAnimation::Describe(ClassBuilder<MouthAnimation>& type) {
    using Self = MouthAnimation;
    // The layer index and the flag for the two-state way are not registered here; they are set
    // only when a voice first starts.
    type.Field("mHeadAnimator", &Self::mHeadAnimator, Scripted)
        .Field("mAudioEvent", &Self::mAudioEvent, Scripted)
        .Field("mAudioPlayStartTime", &Self::mAudioPlayStartTime, Scripted)
        .Field("mLipCurAnimStateId", &Self::mLipCurAnimStateId, Scripted)
        .Field("mLipCurAnimStateIndex", &Self::mLipCurAnimStateIndex, Scripted)
        .Field("mCuRoleExpressionType", &Self::mCuRoleExpressionType, Scripted)
        .Field("mIsPlayer", &Self::mIsPlayer, Scripted)
        .Method("SetAnimator", &Self::SetAnimator, Scripted)
        .Method("StartPlayingMouthAnimationSyncAudio", &Self::StartPlayingMouthAnimationSyncAudio, Scripted)
        .Method("TickMouthAnimationState", &Self::TickMouthAnimationState, Scripted)
        .Method("RandomMouthAnim", &Self::RandomMouthAnim, Scripted)
        .Method("StopMouthAnimation", &Self::StopMouthAnimation, Scripted)
        .Method("SetCurExpressionType", &Self::SetCurExpressionType, Scripted)
        .Method("GetLayerIndex", &Self::GetLayerIndex, Scripted);
}
