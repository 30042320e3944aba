/*
 * The tests post device events, run a frame and read the state that scripts would see in it.
 * Events wait in a queue until the frame, and some are held back for a later one, so that a press
 * and its release are not lost within a single frame. Touches, mouse and keys feed one another: a
 * finger acts as the left button, and on a phone the mouse acts as a finger.
 */
#include "engine/device/Input.h"

#include <gmock/gmock.h>

#include "engine/base/Error.h"
#include "engine/device/Application.h"
#include "engine/scene/FrameLoop.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace engine {
namespace {

using enum TouchPhase;

// The length of 0.1 s matters: the expected values of the eased axes and the gyroscope's interval
// are worked out from it.
void RunFrameWith(std::initializer_list<InputEvent> events = {}) {
    for (const InputEvent& event : events) {
        Input::Post(event);
    }
    FrameLoop::RunFrame(0.1);
}

/// "v" for a press, "-" while held, "^" for a release.
std::string StateOf(KeyCode key) {
    // Each query gives a count of 0 or 1 for its sign, so "v-" is a key pressed in this frame and
    // an empty text one at rest.
    return std::string(Input::GetKeyDown(key), 'v').append(Input::GetKey(key), '-').append(Input::GetKeyUp(key), '^');
}

TEST(Input, AQuickPressIsSeenOverTwoFramesAndRepeatsAreNoNewPresses) {
    const test::FreshScene fresh;
    // A's release comes in the same frame as its press and shows one frame later, as "^". A code
    // that belongs to no key must do no harm.
    RunFrameWith({KeyEvent{KeyCode::A}, KeyEvent{KeyCode::A, false}, KeyEvent{KeyCode::B}, KeyEvent{KeyCode{9999}}});
    EXPECT_EQ(StateOf(KeyCode::A), "v-");
    RunFrameWith();
    EXPECT_EQ(StateOf(KeyCode::A), "^");
    // B has been down since the first frame, so this repeat is no new "v", yet it is still listed
    // among the frame's events.
    RunFrameWith({KeyEvent{KeyCode::B}});
    EXPECT_EQ(StateOf(KeyCode::A), "");
    EXPECT_EQ(StateOf(KeyCode::B), "-");
    EXPECT_EQ(Input::Events().size(), 1);
}

TEST(Input, ATouchGoesThroughItsPhasesAndActsAsTheLeftButton) {
    const test::FreshScene fresh;
    // The frame of `Began` shows the place where the finger landed. Both moves wait for the next
    // frame and are merged there: from (10, 20) to (15, 19) is (5, -1).
    RunFrameWith({TouchEvent{4, Began, {10, 20}}, TouchEvent{4, Moved, {12, 20}}, TouchEvent{4, Moved, {15, 19}}});
    EXPECT_EQ(Input::GetTouch(0).phase, Began);
    EXPECT_EQ(Input::MousePosition(), Vector3(10, 20, 0));
    EXPECT_EQ(StateOf(KeyCode::Mouse0), "v-");

    // A second finger does not pull the mouse away from the first.
    RunFrameWith({TouchEvent{7, Began, {99, 99}}});
    EXPECT_EQ(Input::GetTouch(0).phase, Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, -1));
    EXPECT_EQ(Input::MousePosition(), Vector3(15, 19, 0));

    RunFrameWith({TouchEvent{4, Ended, {15, 19}}});
    EXPECT_EQ(Input::GetTouch(0).phase, Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, Stationary);
    // Finger 4 has ended, but finger 7 is still down and keeps the button held.
    EXPECT_EQ(StateOf(KeyCode::Mouse0), "-");

    // Takes effect in the next frame, where finger 7 has moved up to index 0 and is cancelled. One
    // frame later it is gone.
    Input::ReleaseAll();
    RunFrameWith();
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, Canceled);
    EXPECT_EQ(StateOf(KeyCode::Mouse0), "^");
    RunFrameWith();
    EXPECT_THROW(Input::GetTouch(0), Error);
}

TEST(Input, QueuedTapsKeepTheirPlacesAndAreTouchesOnlyOnAPhone) {
    const test::FreshScene fresh;
    for (const RuntimePlatform platform : {RuntimePlatform::Android, RuntimePlatform::WindowsPlayer}) {
        Application::Configure({platform});
        Input::PostTap({1, 1});
        Input::PostTap({200, 1});
        // Each tap takes two frames, a press and a release at its own place, and the second waits
        // for the first to finish. Without a phone the button does the same, but no touch is
        // counted.
        for (const auto& [state, x] : {std::pair("v-", 1), {"^", 1}, {"v-", 200}, {"^", 200}}) {
            RunFrameWith();
            EXPECT_EQ(StateOf(KeyCode::Mouse0), state);
            EXPECT_EQ(Input::MousePosition().x, x);
            EXPECT_EQ(Input::TouchCount(), platform == RuntimePlatform::Android ? 1 : 0);
        }
    }
    Application::Configure({});
}

TEST(Input, OnAPhoneTheMouseDragsATouchAndCountsTaps) {
    const test::FreshScene fresh;
    Input::PostTap({5, 5});
    RunFrameWith();
    RunFrameWith();
    // Pressed where the tap was, so it counts as the second tap. The move from (5, 5) to (8, 9)
    // then drags the touch by (3, 4).
    RunFrameWith({KeyEvent{KeyCode::Mouse0}});
    RunFrameWith({MouseMoveEvent{{8, 9}}});
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(3, 4));
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.3f);
}

TEST(Input, IgnoresFurtherFingersWithoutMultiTouch) {
    const test::FreshScene fresh;
    Input::SetMultiTouchEnabled(false);
    // The end of the ignored finger must be ignored too, or it would release the button that
    // finger 0 holds.
    RunFrameWith({TouchEvent{0, Began}, TouchEvent{1, Began}, TouchEvent{1, Ended}});
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST(Input, NamedAxesFollowTheirKeys) {
    const test::FreshScene fresh;
    RunFrameWith({KeyEvent{KeyCode::RightArrow}, KeyEvent{KeyCodeFromName("space")}, WheelEvent{{0, -2}}});
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    // The raw axis jumps to 1, while the eased one climbs by 3 a second: 0.3 after 0.1 s.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.3f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -0.2f);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));

    RunFrameWith({KeyEvent{KeyCode::RightArrow, false}, KeyEvent{KeyCode::A}});
    // Turning round starts from zero. Easing on from 0.3 would give 0 here, not -0.3.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.3f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
    EXPECT_THROW(Input::GetAxis("Sideways"), Error);
    EXPECT_THROW(KeyCodeFromName("Any"), Error);
}

TEST(Input, TextLastsOneFrameAndACompositionUntilItIsFinal) {
    const test::FreshScene fresh;
    RunFrameWith({TextEvent{"a"}, TextEvent{"b"}, CompositionEvent{"zhong"}});
    EXPECT_EQ(Input::InputString(), "ab");
    RunFrameWith();
    // Joining the two texts checks both at once: the typed text is gone and the composition
    // remains. In the last frame the final text has replaced the composition.
    EXPECT_EQ(Input::InputString() + Input::CompositionString(), "zhong");
    RunFrameWith({TextEvent{"中"}});
    EXPECT_EQ(Input::InputString() + Input::CompositionString(), "中");
}

TEST(Input, TheGyroscopeReadsOnlyWhileOnAndAtItsInterval) {
    const test::FreshScene fresh;
    const auto rateAfterSensing = [](float x) {
        RunFrameWith({GyroscopeEvent{{x, 0, 0}}});
        return Input::Gyro().RotationRateUnbiased().x;
    };
    EXPECT_EQ(rateAfterSensing(1), 0);
    Input::Gyro().SetEnabled(true);
    // Readings are 0.1 s apart. The 3 comes too soon after the 2 and is passed over; by the 4, 0.2
    // s have gone by. While off, the rate is 0.
    Input::Gyro().SetUpdateInterval(0.15f);
    EXPECT_EQ(rateAfterSensing(2), 2);
    EXPECT_EQ(rateAfterSensing(3), 2);
    EXPECT_EQ(rateAfterSensing(4), 4);
    Input::Gyro().SetEnabled(false);
    EXPECT_EQ(rateAfterSensing(5), 0);
}

TEST(Input, ScriptsSeeIt) {
    const test::FreshScene fresh;
    RunFrameWith({KeyEvent{KeyCode::Escape}, TouchEvent{3, Began, {10, 20}}});
    // `GetTouch` counts from 0, but `touches` is a Lua list and starts at 1. The last line sets a
    // property, which is checked from C++ afterwards.
    test::LuaSnippets().Run(R"(
        local Input = Engine.Input
        assert(Input.GetKeyDown(Engine.KeyCode.Escape) and Input.GetKey("escape") and not Input.GetKey("a"))
        assert(Input.GetTouch(0).position.y == 20 and Input.touches[1].phase == Engine.TouchPhase.Began)
        Input.gyro.enabled = true)");
    EXPECT_TRUE(Input::Gyro().IsEnabled());
}

}  // namespace
}  // namespace engine
