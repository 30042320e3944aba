#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/Gyroscope.h"
#include "engine/device/InputEvent.h"
#include "engine/math/Rect.h"
#include "engine/object/ClassBuilder.h"

namespace engine {

/// A finger on the screen. It is listed from the frame in which it began to the one in which it ended.
struct Touch {
    BRASK_RECORD(Touch)

    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;
    int tapCount = 1;  ///< Counts quick taps in one place.

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// Keys, mouse and touches as they stand in this frame. Positions are screen pixels from the bottom left.
///
/// The window's events and posted ones share one queue, which is read at the start of a frame. A press and its release
/// never fall into one frame: what follows waits for the next. A touch also acts as mouse button 0 and moves the
/// pointer; on a phone platform that button also makes a touch, with finger id 0.
class Input {
    BRASK_CLASS(Input)

public:
    /// Any thread may post.
    static void Post(InputEvent event);
    /// Posts a touch and its end, or on the desktop platform a click.
    static void PostTap(Vector2 position);
    /// What this frame has read from the queue, in order.
    static std::span<const InputEvent> Events();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();
    static bool AnyKeyDown();

    /// The names are "Horizontal", "Vertical", "Jump", "Submit", "Cancel", "Attack", "SubAttack", "SkillAttack",
    /// "AuxKey", "Mouse X", "Mouse Y" and "Mouse ScrollWheel". Any other throws. `GetAxis` eases keys in and out.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    /// 0 is left, 1 right and 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 MousePosition();
    static Vector2 MouseScrollDelta();
    static bool MousePresent();
    static bool TouchSupported();

    /// The oldest first.
    static const std::vector<Touch>& Touches();
    static int TouchCount() { return static_cast<int>(Touches().size()); }
    /// Counts from 0, and throws when out of range.
    static Touch GetTouch(int index);
    /// While off, further fingers are ignored.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static Gyroscope& Gyro();

    /// Lets the window send text. An input method puts its candidates beside `caret`.
    static void StartTextInput(Rect caret);
    static void StopTextInput();
    /// What was typed in this frame.
    static std::string InputString();
    static std::string CompositionString();

    /// Ends all touches and releases all keys in the next frame, as when the window loses the focus.
    static void ReleaseAll();
};

}  // namespace engine
