/*
 * Checks how the move input box turns the stick, a locked run or the keyboard into one script call
 * per frame, and when it tells the scripts to stop. The controller on the hero owns the box and
 * feeds it from the stick during a frame, and the script function defined here moves the hero, so
 * a test can read both the calls and the distance walked. The last test but one works on a box of
 * its own and drives its keys and clock by hand.
 */
#include "camera/input/InputManager.h"
#include "camera/input/Joystick.h"
#include "camera/input/MoveInputBox.h"
#include "camera/input/PlayerController.h"
#include "engine/canvas/RectTransform.h"
#include "engine/device/Input.h"
#include "engine/scene/FrameLoop.h"
#include "tests/engine/math/support/Near.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/input/OnlyCollide.h"
#include "ui/joystick/JoystickView.h"

using namespace engine;
using namespace test;
using namespace BraskEngine;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

/// A hero that the scripts walk by the move box's reports, and a stick in the screen's middle: 100 units wide, so a
/// pixel of touch is a unit of drag.
class MoveInputBoxTest : public UiFixture {
protected:
    MoveInputBoxTest() {
        // Pushing the stick up arrives as a negative y, so the script negates it to walk towards
        // +z.
        lua.Run(R"(InputLuaManager = {}
                   function InputLuaManager.onMoveInput(x, y, dt)
                       Note('move', x, y, dt)
                       hero.position = hero.position + Engine.Vector3.New(x, 0, -y) * (dt * 10)
                   end
                   InputLuaManager.onMoveInputEnd = Noting('end'))");
        lua.SetGlobal("hero", player->GetTransform());
        RunFrame();
        // Drops what the first frame may have reported, so that the tests start with an empty
        // list.
        Calls();
    }

    Joystick& MakeStick() {
        OnlyCollide& area = Add<OnlyCollide>({0, 0, 100, 100});
        area.GetGameObject()->SetActive(false);
        JoystickView& view = Attach<JoystickView>(area);
        view.ControllerView = area.GetRectTransform();
        Joystick& made = Attach<Joystick>(area);
        area.GetGameObject()->SetActive(true);
        return made;
    }

    Handle<PlayerController> MakePlayer() { return GameObject::Create("Hero")->AddComponent<PlayerController>(); }

    MoveInputBox& Box() const { return *player->InputBox; }

    // The stick is declared before the player and so is made first; both exist when the
    // constructor's body hands the hero to the scripts.
    Joystick& stick = MakeStick();
    Handle<PlayerController> player = MakePlayer();
};

TEST_F(MoveInputBoxTest, TheStickWalksAScriptedHeroUntilReleased) {
    Pull({50, 50}, {50, 90}, 4);  // straight up, 40 units
    const Vector3 start = player->GetTransform()->Position();
    Calls();
    RunFramesFor(0.1);
    const std::vector<std::string> calls = Calls();
    // Five frames of 0.02 s, with one move in each.
    EXPECT_THAT(calls, SizeIs(5));
    EXPECT_THAT(calls, Each(testing::StartsWith("move(0, -0.39999997615814, 0.01999999955")));
    // 0.4 of offset x 10 x 0.1 s is 0.4 units.
    EXPECT_THAT(player->GetTransform()->Position() - start, IsNear(Vector3(0, 0, 0.4f)));
    EXPECT_THAT(Box().LastInputVector(), IsNear(Vector2(0, -0.4f)));

    TouchUp({50, 90});
    RunFramesFor(0.1);
    // One stop for the release, not one per idle frame. The last vector keeps its value
    // afterwards, so it does not tell whether the hero is still moving; the move key does.
    EXPECT_THAT(Calls(), ElementsAre("end()"));
    EXPECT_THAT(Box().LastInputVector(), IsNear(Vector2(0, -0.4f)));
    EXPECT_FALSE(Box().IsMoveKeyDown());
}

TEST_F(MoveInputBoxTest, KeepRunningWalksOnWithTheFingerLifted) {
    stick.IsKeepRun = true;
    // The offset has a length of 0.5, and locking turns it straight up without shortening it,
    // hence the -0.5 below. The offset must be set first, as the lock takes its length from there.
    stick.GetComponent<JoystickView>()->SetOffset({0.3f, 0.4f});
    stick.GetComponent<JoystickView>()->LockPosition();
    RunFrame();
    EXPECT_THAT(Calls(), ElementsAre(testing::StartsWith("move(0, -0.5, ")));
}

TEST_F(MoveInputBoxTest, ACloseUpTurnsEveryMoveIntoAStop) {
    Pull({50, 50}, {70, 50}, 2);
    Calls();
    InputManager::InCloseUp = true;
    RunFramesFor(0.06);
    // Unlike a release, a close-up repeats the stop in each of the three frames.
    EXPECT_THAT(Calls(), ElementsAre("end()", "end()", "end()"));
    // The flag is static and would carry over into later tests. The finger is still down, so the
    // move resumes in the next frame without a new touch.
    InputManager::InCloseUp = false;
    RunFrame();
    EXPECT_THAT(Calls(), ElementsAre(testing::StartsWith("move(0.19999998807907, -0, ")));
    TouchUp({70, 50});
}

TEST_F(MoveInputBoxTest, TheKeyboardMovesOnlyTheWindowsClient) {
    for (const auto& [platform, moves] :
         {std::pair(RuntimePlatform::Android, false), {RuntimePlatform::WindowsPlayer, true}}) {
        // Made anew for each round, so the platform holds until the key has been released again.
        const TestApplication application(platform);
        Input::Post(KeyEvent{KeyCode::D, true});
        RunFrame();
        RunFrame();
        EXPECT_EQ(Calls().size(), moves ? 2u : 0u) << static_cast<int>(platform);
        Input::Post(KeyEvent{KeyCode::D, false});
        RunFrame();
        Calls();
    }
}

TEST_F(MoveInputBoxTest, AKeyPressedTwiceQuicklyIsADoublePress) {
    MoveInputBox box;
    EXPECT_THAT(box.LastInputVector(), IsNear(Vector2::One()));
    // The limit for a double press lies between these gaps. A second press after 0.3 s counts up
    // to 2, while after 0.5 s the count starts again at 1.
    for (const auto& [gap, pressed] : {std::pair(0.3f, 2), {0.5f, 1}}) {
        // Clears the presses of the round before, which would otherwise count towards this one.
        box.ResetInput();
        box.OnKeyDown(EKeyList::KL_Attack);
        box.OnKeyUp(EKeyList::KL_Attack);
        box.UpdateKeyStatus(gap);
        box.OnKeyDown(EKeyList::KL_Attack);
        EXPECT_EQ(box.State(EKeyList::KL_Attack).Pressed, pressed) << gap;
        // A double press still answers as a click too.
        EXPECT_TRUE(box.HasInput(EOperation::EO_Attack, EInputType::EIT_Click, 0));
        EXPECT_EQ(box.HasInput(EOperation::EO_Attack, EInputType::EIT_DoubleClick, 0), pressed == 2);
        EXPECT_FALSE(box.HasInput(EOperation::EO_Grab, EInputType::EIT_Pressing, 0));
    }
    box.OnKeyDown(EKeyList::KL_Move);  // no axis drives it, so the clock alone advances
    box.UpdateKeyStatus(0.25f);
    const int move = static_cast<int>(EOperation::EO_Move);
    EXPECT_TRUE(box.HasInput(move, static_cast<int>(EInputType::EIT_Press), 0.1f));
    EXPECT_FALSE(box.HasInput(move, static_cast<int>(EInputType::EIT_Press), 0.01f));
    // The overload for plain numbers throws on this operation instead of answering false.
    EXPECT_THROW(box.HasInput(12, 0, 0), std::exception);
}

TEST_F(MoveInputBoxTest, AResetStickStopsTheScriptsMoveAndALaterPlayerIsFound) {
    Pull({50, 50}, {50, 70}, 2);
    Calls();
    stick.Reset();
    // The stop is sent by the reset itself: no frame runs in between and the finger is still down.
    EXPECT_THAT(Calls(), testing::Contains("end()"));
    EXPECT_FALSE(stick.IsDrag());
    TouchUp({50, 70});

    EXPECT_EQ(PlayerController::Instance(), player);
    DestroyImmediate(player->GetGameObject());
    const Handle<PlayerController> next = MakePlayer();
    // The instance must not stay bound to the destroyed player, so a controller made later takes
    // its place.
    EXPECT_EQ(PlayerController::Instance(), next);
}

}  // namespace
