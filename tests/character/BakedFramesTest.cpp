#include <gmock/gmock.h>

#include "character/baked/GPUSkinningAllBoneAnimation.h"
#include "character/baked/UpdateFrameIndexHandler.h"
#include "engine/object/Object.h"
#include "tests/core/support/GameLog.h"

namespace {

using namespace engine;
using TASkinnedMeshGPUInstance::UpdateFrameIndexHandler;

constexpr int kWalk = 11;
constexpr int kJump = 22;

/// A texture of 100 frames: the walk fills columns 10 to 29, the jump 30 to 39.
Handle<GPUSkinningAllBoneAnimation> Baked(int totalFrames = 100) {
    const Handle<GPUSkinningAllBoneAnimation> all = CreateObject<GPUSkinningAllBoneAnimation>();
    all->totalAnimationFrameCount = totalFrames;
    all->boneAnimationArray = {
        {.frameArrayLength = 20, .animLength = 1, .frameStartIndex = 10, .animatorStateNameHash = kWalk},
        {.frameArrayLength = 10, .animLength = 0.5f, .frameStartIndex = 30, .animatorStateNameHash = kJump}};
    return all;
}

TEST(UpdateFrameIndexHandler, AStatesTimeBecomesAColumnAndAJointFrame) {
    const auto all = Baked();
    UpdateFrameIndexHandler handler;
    handler.Init(*all);
    handler.SetPlayingAnimation(kWalk, *all);
    // The walk runs from the middle of column 10, 10.5 / 100, to the lower edge of column 29, 29 / 100.
    const struct {
        bool loops;
        float time, place;
        int frame;
    } kTimes[] = {
        {false, 0, 0.105f, 0},
        {false, 1, 0.29f, 19},
        {false, 1.5f, 0.29f, 19},  // Past the end of a state that does not loop, nothing changes.
        {false, 0.5f, 0.1975f, 9},
        {true, 2.25f, 0.105f + 0.25f * 0.185f, 4},
        {false, 1.5f, 0.105f + 0.25f * 0.185f, 4},
        {false, -0.5f, 0.105f, 0},  // Clamped.
    };
    for (const auto& [loops, time, place, frame] : kTimes) {
        int found = -1;
        EXPECT_NEAR(handler.UpdateFrameIndex(loops, time, found), place, 1e-5f) << time;
        EXPECT_EQ(found, frame) << time;
    }
    EXPECT_EQ(handler.GetAnimationIndex(kJump), 1);
    EXPECT_EQ(handler.GetAnimationIndex(33), -1);

    // A state that was not baked keeps the frames of the walk.
    handler.SetPlayingAnimation(33, *all);
    int frame = 0;
    EXPECT_NEAR(handler.UpdateFrameIndex(false, 1, frame), 0.29f, 1e-5f);
    EXPECT_EQ(handler.playingAnimatorStateNameHash, 33);
    handler.SetPlayingAnimation(kJump, *all);
    EXPECT_NEAR(handler.UpdateFrameIndex(false, 0, frame), 0.305f, 1e-5f);
}

TEST(UpdateFrameIndexHandler, BakedDataWithoutFramesCountsOne) {
    const auto all = Baked(0);
    UpdateFrameIndexHandler handler;
    handler.Init(*all);
    const test::GameLog log;
    handler.SetPlayingAnimation(kJump, *all);
    EXPECT_EQ(log.Count("SetPlayingAnimation() m_AllBoneAnimationFrameCount == 0 line:99"), 1);
    int frame = 0;
    EXPECT_NEAR(handler.UpdateFrameIndex(false, 0, frame), 30.5f, 1e-5f);
}

}  // namespace
