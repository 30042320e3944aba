/*
 * Drives the on-screen stick through its view's pointer handlers and checks what it reports to the
 * scripts and when it locks into running on. A drag goes from the view to the stick, which
 * compares its distance and angle with its limits, shows or hides the hint and calls the script
 * functions that the fixture records. Calls() hands over what was recorded since it was last read,
 * so the tests also use it to throw away the reports of their own setup.
 */
#include <cmath>

#include "camera/input/Joystick.h"
#include "camera/input/MoveInputBox.h"
#include "camera/input/PlayerController.h"
#include "engine/canvas/RectTransform.h"
#include "engine/device/Input.h"
#include "tests/engine/math/support/Near.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/input/OnlyCollide.h"
#include "ui/joystick/JoystickKeepRun.h"
#include "ui/joystick/JoystickView.h"

using namespace engine;
using namespace test;
using BraskEngine::Joystick;
using BraskEngine::PlayerController;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A stick over the whole screen, its pivot in the middle, drawn at a tenth of its size: a pixel is ten of its units.
class JoystickTest : public UiFixture {
protected:
    JoystickTest() {
        lua.Record({"InputLuaManager.setFastMove", "InputLuaManager.setKeepMove", "InputLuaManager.onDragAreaChanged",
                    "InputLuaManager.onMoveInput", "InputLuaManager.onMoveInputEnd"});
        RunFrame();
    }

    // The object stays inactive until the view and the stick have their parts, so that activation
    // finds them complete.
    Joystick& MakeStick() {
        OnlyCollide& area = Add<OnlyCollide>({0, 0, 100, 100});
        area.GetGameObject()->SetActive(false);
        area.GetTransform()->SetLocalScale({0.1f, 0.1f, 1});
        area.GetRectTransform()->SetSizeDelta({1000, 1000});
        JoystickView& view = Attach<JoystickView>(area);
        view.ControllerView = area.GetRectTransform();
        view.SmallCircle = &AddRect({0, 0, 10, 10}, &area);
        view.FastMoveTag = AddRect({0, 0, 10, 10}, &area).GetGameObject();
        view.FastMoveTag->SetActive(false);
        Joystick& made = Expose("stick", Attach<Joystick>(area));
        made.KeepRunView = &AddRect({0, 0, 10, 10});
        made.KeepRunView->GetGameObject()->SetActive(false);
        made.CanEnterFastMove = true;
        area.GetGameObject()->SetActive(true);
        return made;
    }

    JoystickView& View() const { return *stick.GetComponent<JoystickView>(); }
    bool HintShown() const { return stick.KeepRunView->GetGameObject()->ActiveSelf(); }

    /// A drag by the event system's handlers, through points at `distance` units and `degrees` from straight up.
    void DragOut(std::initializer_list<float> distances, float degrees) {
        // The handlers are called directly and in the event system's order, starting from the
        // stick's middle. A distance of 310 at 6 degrees, for example, puts the pointer near
        // (53.24, 80.83), 31 pixels from the middle.
        PointerEventData event;
        event.position = {50, 50};
        View().OnPointerDown(event);
        View().OnBeginDrag(event);
        const float radians = degrees * Mathf::kDeg2Rad;
        for (const float distance : distances) {
            event.position = Vector2(50 + std::sin(radians) * distance / 10, 50 + std::cos(radians) * distance / 10);
            View().OnDrag(event);
        }
    }

    void Release() {
        PointerEventData event;
        View().OnEndDrag(event);
        View().OnPointerUp(event);
    }

    // Members are initialised before the constructor's body, so the stick already exists when the
    // body records the script functions and runs the first frame.
    Joystick& stick = MakeStick();
};

TEST_F(JoystickTest, FarUpShowsTheHintAndFastMovesWithoutLocking) {
    DragOut({150, 210, 250}, 0);
    EXPECT_TRUE(HintShown());
    Release();
    EXPECT_FALSE(HintShown());
    EXPECT_FALSE(stick.IsKeepRun);
    // Two of the points lie beyond 200: fast move is switched on twice, but the change of area is
    // reported once.
    EXPECT_THAT(Calls(), ElementsAre("InputLuaManager.setFastMove(false)", "InputLuaManager.setFastMove(true)",
                                     "InputLuaManager.onDragAreaChanged(1)", "InputLuaManager.setFastMove(true)"));
}

TEST_F(JoystickTest, ADragFarAndStraightEnoughLocksKeepRunningOnRelease) {
    // The angle limit lies between these two: both drags go far enough to show the hint, and only
    // the straighter one locks.
    for (const auto& [degrees, locks] : {std::pair(4.f, true), {6.f, false}}) {
        stick.Reset();
        Calls();
        DragOut({310}, degrees);
        EXPECT_TRUE(HintShown()) << degrees;
        Release();
        EXPECT_EQ(stick.IsKeepRun, locks) << degrees;
        const std::vector<std::string> calls = Calls();
        EXPECT_EQ(std::ranges::count(calls, "InputLuaManager.setKeepMove(true)"), locks ? 1 : 0) << degrees;
        if (locks) {
            // The lock straightens the stick: the knob jumps to the top of its circle, and the
            // offset keeps the drag's length, 310 / 100 = 3.1, but loses the 4 degrees.
            EXPECT_THAT(View().SmallCircle->AnchoredPosition(), IsNear(Vector2(0, View().MaxRadius)));
            EXPECT_THAT(stick.Offset(), IsNear(Vector2(0, 3.1f)));
            EXPECT_TRUE(View().FastMoveTag->ActiveSelf());
        }
    }
}

TEST_F(JoystickTest, ANewDragEndsKeepRunningAndFastMove) {
    DragOut({310}, 0);
    Release();
    // Drops the reports of the lock, so that those of the new drag stand alone.
    Calls();
    DragOut({10}, 0);
    EXPECT_FALSE(stick.IsKeepRun);
    EXPECT_THAT(Calls(), ElementsAre("InputLuaManager.setKeepMove(false)", "InputLuaManager.setFastMove(false)",
                                     "InputLuaManager.onDragAreaChanged(0)"));
    EXPECT_FALSE(View().FastMoveTag->ActiveSelf());
}

TEST_F(JoystickTest, DisabledKeepRunNeverShowsNorLocks) {
    stick.DisableKeepRun = true;
    DragOut({320}, 0);
    EXPECT_FALSE(HintShown());
    Release();
    // The flag refuses the scripts' request as well as the drag's.
    lua.Run("stick:SetKeepRun(true)");
    EXPECT_FALSE(stick.IsKeepRun);
    stick.DisableKeepRun = false;
    // Switching off has to work even while the flag is set, or a lock made earlier could not be
    // ended.
    lua.Run("stick:SetKeepRun(true); stick.DisableKeepRun = true; stick:SetKeepRun(false)");
    EXPECT_FALSE(stick.IsKeepRun);
}

TEST_F(JoystickTest, ExactlyTheHintDistanceShowsAndReportsButDoesNotFastMove) {
    DragOut({200}, 0);
    EXPECT_TRUE(HintShown());
    // The limit of 200 counts as reached for the hint and the area, while fast move needs more
    // than that, as with the 210 above.
    EXPECT_THAT(Calls(), ElementsAre("InputLuaManager.setFastMove(false)", "InputLuaManager.onDragAreaChanged(1)"));
}

TEST_F(JoystickTest, InactiveItNeitherShowsNorCatchesTouches) {
    lua.Run("stick:SetActive(false)");
    EXPECT_FALSE(View().ControllerView->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(stick.GetComponent<OnlyCollide>()->IsEnabled());
    lua.Run("stick:SetActive(true)");
    EXPECT_TRUE(View().ControllerView->GetGameObject()->ActiveSelf());
    EXPECT_EQ(lua.Eval<Handle<Joystick>>("BraskEngine.Joystick.Instance"), Handle<Joystick>(&stick));
    // Lua compares plain tables by identity, so the stick has to hand out the very table the
    // scripts filled.
    EXPECT_TRUE(lua.Eval<bool>("stick.InputLuaManager == InputLuaManager"));
}

TEST_F(JoystickTest, TheKeepRunZoneArmsTheLockFromItsOwnObject) {
    stick.CanEnterFastMove = false;  // the distances arm nothing, so only the zone does
    // At 30 degrees this is also far outside the angle that would lock by itself.
    DragOut({100}, 30);
    JoystickKeepRun::KeepAreaChanged(true);
    EXPECT_TRUE(stick.IsInKeepArea);
    Release();
    EXPECT_TRUE(stick.IsKeepRun);
    // 100 units give a length of 1, again turned straight up.
    EXPECT_THAT(stick.Offset(), IsNear(Vector2(0, 1)));
}

}  // namespace
