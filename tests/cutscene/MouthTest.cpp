/*
 * Checks the lip movement of speaking characters from the table upward: MouthAnimationSyncHelper
 * parses when a voice opens the mouth, NextMouthShapeIndex chooses the next shape, MouthAnimation
 * maps a face name to an expression type, and TimelineRole decides whether a voice moves the lips
 * at all. The helper is a shared instance that answers 0 until Parse has filled it, so the fixture
 * gets it before each test and destroys it after.
 */
#include "character/mouth/MouthAnimation.h"
#include "character/mouth/MouthAnimationSyncHelper.h"
#include "cutscene/roles/TimelineRole.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "tests/core/support/GameLog.h"
#include "tests/cutscene/Stage.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

using namespace engine;

class Mouth : public Stage {
protected:
    Mouth() {
        helper = MouthAnimationSyncHelper::Instance();
        FrameLoop::RunFrame(0.01);
    }
    // A table parsed in one test would otherwise stay in the shared instance for the next, and the
    // "not ready" check needs an unfilled one.
    ~Mouth() override { DestroyImmediate(helper->GetGameObject()); }

    Handle<MouthAnimationSyncHelper> helper;
};

TEST_F(Mouth, TheTableAnswersByTenthOfASecond) {
    EXPECT_EQ(helper->ShouldOpenMouth("Vo_A", 0), 0) << "not ready";
    {
        const GameLog log;
        helper->Parse("Vo_A:0011\r\nbroken line\n\nVo_B:1:x\nVo_A:0011\n");
        EXPECT_EQ(log.Count("broken line"), 1);
    }
    ASSERT_TRUE(helper->IsReady());
    // Each digit covers a tenth of a second: 0 gives -1 and 1 gives 1, so 0011 reads -1, -1, 1, 1.
    // Answer 0 means no entry, as for index 4, just past the end, and for -1.
    for (const auto& [index, open] : {std::pair(0, -1), {1, -1}, {2, 1}, {3, 1}, {4, 0}, {40, 0}, {-1, 0}}) {
        EXPECT_EQ(helper->ShouldOpenMouth("Vo_A", index), open) << index;
    }
    EXPECT_EQ(helper->ShouldOpenMouth("Vo_B", 0), 1) << "the key ends at the first colon";
    EXPECT_EQ(helper->ShouldOpenMouth("Vo_C", 0), 0);
}

TEST_F(Mouth, ShapesNeverRepeatAndStayInRange) {
    struct Case {
        int count, current, low, high;
    };
    // Shapes count from 1. With 7 shapes and shape 1 current, 2 to 7 remain; with 2 shapes only
    // shape 2 does.
    for (const Case& row : {Case{7, 1, 2, 7}, Case{7, 7, 1, 6}, Case{7, 4, 1, 7}, Case{2, 1, 2, 2}}) {
        for (int draw = 0; draw < 200; ++draw) {
            const int next = NextMouthShapeIndex(row.count, row.current);
            EXPECT_GE(next, row.low);
            EXPECT_LE(next, row.high);
            EXPECT_NE(next, row.current);
        }
    }
}

TEST_F(Mouth, OnlyThePlayersModelTakesItsExpressionFromTheFaceItPlays) {
    MouthAnimation& mouth = *Make("Head", yard)->AddComponent<MouthAnimation>();
    const GameLog log;
    mouth.SetCurExpressionType("biaoqing02_nu");
    EXPECT_EQ(mouth.mCuRoleExpressionType, RoleExpressionType::moren) << "not the player's";
    mouth.mIsPlayer = true;
    struct Case {
        const char* face;
        RoleExpressionType type;
    };
    // One component takes all rows in turn, so the second also shows that a face without an exact
    // match resets nu to moren instead of keeping it.
    for (const Case& row :
         {Case{"biaoqing02_nu", RoleExpressionType::nu}, Case{"biaoqing02_nustop", RoleExpressionType::moren},
          Case{"x_jing", RoleExpressionType::jing}, Case{"", RoleExpressionType::moren}}) {
        mouth.SetCurExpressionType(row.face);
        EXPECT_EQ(mouth.mCuRoleExpressionType, row.type) << row.face;
    }
    EXPECT_TRUE(log.Contains("biaoqing02_nu 2expressionType=nu"));
}

TEST_F(Mouth, ARoleOnlyMovesForThePlayersVoicesUnderItsSex) {
    const Handle<GameObject> holder = Make("Role", yard);
    Make("Placed", holder);
    TimelineRole& role = *holder->AddComponent<TimelineRole>();
    const Handle<GameObject> head = Make("HeadMesh", yard);
    role.headAnimator = head->AddComponent<Animator>();
    role.body = 2;
    role.lipCurAnimStateId = role.lipStopAnimStateId;
    role.StartPlayingMouthAnimationSyncAudio("Vo_Yard_01");
    EXPECT_FALSE(role.bPlayingMouthAni);
    // This name carries _WanJia and is taken up, unlike the one before; body 2 adds _Female to it.
    role.StartPlayingMouthAnimationSyncAudio("Vo_Yard_01_WanJia");
    EXPECT_EQ(role.audioEvent, "Vo_Yard_01_WanJia_Female");
    EXPECT_FALSE(role.bPlayingMouthAni) << "not in the table, so it stopped at its first tick";
    EXPECT_EQ(role.lipCurAnimStateId, role.lipStopAnimStateId);
}

}  // namespace
}  // namespace test
