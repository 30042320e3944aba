/*
 * Answers what the keys, pointer, touches and typed text are in the current frame, and puts events
 * into the queue that later frames read. The state lives in the one InputState: queries read its
 * current Frame, while Post and ReleaseAll hand work to it. A posted event therefore does not
 * change an answer until a frame has read it. Names and mouse button numbers are first turned into
 * a KeyCode, so that they end in the same three key tests.
 */
#include "engine/device/Input.h"

#include "engine/base/Error.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/device/internal/InputState.h"
#include "engine/device/internal/Sdl.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

const InputState::Frame& Current() {
    return InputState::Get().Current();
}

// A code outside the set counts as not held instead of being an error. A negative code becomes a
// huge size_t in the cast, so the one comparison rejects it too, before the unchecked index.
bool Has(const InputState::Keys& keys, KeyCode key) {
    const auto index = static_cast<size_t>(key);
    return index < keys.size() && keys[index];
}

// Button 2 becomes 323 + 2 = 325, which is Mouse2. A bad number throws here, whereas GetKey
// answers false for a bad code.
KeyCode MouseButton(int button) {
    constexpr int kLeft = static_cast<int>(KeyCode::Mouse0);
    constexpr int kCount = InputState::kKeyCount - kLeft;
    if (button < 0 || button >= kCount) {
        throw Error("There is no mouse button {}: they count from 0 to {}.", button, kCount - 1);
    }
    return static_cast<KeyCode>(kLeft + button);
}

// Turns a rectangle of the picture, measured from the bottom left, into drawable pixels measured
// from the top left. With a picture of 1280 x 720 on a drawable of 2560 x 1440, both factors are
// 2: x 100, y 50, width 200, height 30 becomes x 200, y 1440 - 80 * 2 = 1280, width 400, height
// 60. The height is added before the flip, because y must name the upper edge.
SDL_Rect ToWindow(Rect area) {
    const Vector2Int window = Window::DrawableSize();
    const double across = static_cast<double>(window.x) / Screen::Width();
    const double down = static_cast<double>(window.y) / Screen::Height();
    return {Mathf::ToInt(area.x * across), Mathf::ToInt(window.y - (area.y + area.height) * down),
            Mathf::ToInt(area.width * across), Mathf::ToInt(area.height * down)};
}

// The test is a template argument, so that each use is a plain function of a name whose address
// can be registered beside the KeyCode overload. An unknown name throws in KeyCodeFromName.
template <bool (*Test)(KeyCode)>
bool TestNamedKey(std::string_view name) {
    return Test(KeyCodeFromName(name));
}

}  // namespace

void Input::Post(InputEvent event) {
    InputState::Get().Post(std::move(event));
}

void Input::PostTap(Vector2 position) {
    // On a phone platform this is the touch.
    Post(MouseMoveEvent{position});
    // The move is posted before the press, so that the press finds the pointer in place. Press and
    // release can be posted together, because the queue holds the release back for the next frame.
    Post(KeyEvent{KeyCode::Mouse0, true});
    Post(KeyEvent{KeyCode::Mouse0, false});
}

// A view of the frame's own list, not a copy: do not keep it beyond the frame.
std::span<const InputEvent> Input::Events() {
    return Current().events;
}

bool Input::GetKey(KeyCode key) {
    return Has(Current().held, key);
}

bool Input::GetKeyDown(KeyCode key) {
    return Has(Current().pressed, key);
}

bool Input::GetKeyUp(KeyCode key) {
    return Has(Current().released, key);
}

bool Input::AnyKey() {
    return Current().held.any();
}

bool Input::AnyKeyDown() {
    return Current().pressed.any();
}

bool Input::GetMouseButton(int button) {
    return GetKey(MouseButton(button));
}

bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(MouseButton(button));
}

bool Input::GetMouseButtonUp(int button) {
    return GetKeyUp(MouseButton(button));
}

Vector3 Input::MousePosition() {
    return Vector3(Current().pointer);
}

Vector2 Input::MouseScrollDelta() {
    return Current().scrollDelta;
}

bool Input::MousePresent() {
    return !Application::IsMobilePlatform();
}

bool Input::TouchSupported() {
    // SDL is asked for touch devices only while a window is open; a phone platform answers without
    // it.
    return Application::IsMobilePlatform() || (Window::IsOpen() && SDL_GetNumTouchDevices() > 0);
}

// Refers to the frame's own list. The lambda in Describe returns it by value, so scripts get a
// copy.
const std::vector<Touch>& Input::Touches() {
    return Current().touches;
}

// With two touches, 0 and 1 are valid and 2 throws.
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= TouchCount()) {
        throw Error("There is no touch {}: this frame has {}, counted from 0.", index, TouchCount());
    }
    return Touches()[index];
}

bool Input::MultiTouchEnabled() {
    return InputState::Get().multiTouchEnabled;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    // Not queued like an event: the flag changes at once.
    InputState::Get().multiTouchEnabled = enabled;
}

Gyroscope& Input::Gyro() {
    return InputState::Get().gyroscope;
}

void Input::StartTextInput(Rect caret) {
    if (Window::IsOpen()) {
        const SDL_Rect area = ToWindow(caret);
        SDL_SetTextInputRect(&area);
        SDL_StartTextInput();
    }
}

void Input::StopTextInput() {
    if (Window::IsOpen()) {
        SDL_StopTextInput();
    }
    // Posted with or without a window. The empty text replaces what an input method left
    // unfinished, so that it does not linger in CompositionString.
    Post(CompositionEvent{});
}

std::string Input::InputString() {
    return Current().typed;
}

std::string Input::CompositionString() {
    return Current().composition;
}

void Input::ReleaseAll() {
    InputState::Get().PostReleaseOfAll();
}

void Touch::Describe(ClassBuilder<Touch>& type) {
    BRASK_ENUM(TouchPhase, Began, Moved, Stationary, Ended, Canceled);
    type.Field("fingerId", &Touch::fingerId, Scripted)
        .Field("phase", &Touch::phase, Scripted)
        .Field("position", &Touch::position, Scripted)
        .Field("deltaPosition", &Touch::deltaPosition, Scripted)
        .Field("tapCount", &Touch::tapCount, Scripted);
}

void Input::Describe(ClassBuilder<Input>& type) {
    // The overloads that take a name look it up in the enumeration that this call registers.
    RegisterKeyCodes();
    type.Method("GetKey", &GetKey, Scripted)
        .Method("GetKey", &TestNamedKey<GetKey>, Scripted)
        .Method("GetKeyDown", &GetKeyDown, Scripted)
        .Method("GetKeyDown", &TestNamedKey<GetKeyDown>, Scripted)
        .Method("GetKeyUp", &GetKeyUp, Scripted)
        .Method("GetKeyUp", &TestNamedKey<GetKeyUp>, Scripted)
        .Method("GetAxis", &GetAxis, Scripted)
        .Method("GetAxisRaw", &GetAxisRaw, Scripted)
        .Method("GetButton", &GetButton, Scripted)
        .Method("GetButtonDown", &GetButtonDown, Scripted)
        .Method("GetButtonUp", &GetButtonUp, Scripted)
        .Method("GetMouseButton", &GetMouseButton, Scripted)
        .Method("GetMouseButtonDown", &GetMouseButtonDown, Scripted)
        .Method("GetMouseButtonUp", &GetMouseButtonUp, Scripted)
        .Method("GetTouch", &GetTouch, Scripted)
        .Property("anyKey", &AnyKey, Scripted)
        .Property("anyKeyDown", &AnyKeyDown, Scripted)
        .Property("mousePosition", &MousePosition, Scripted)
        .Property("mouseScrollDelta", &MouseScrollDelta, Scripted)
        .Property("mousePresent", &MousePresent, Scripted)
        .Property("touchSupported", &TouchSupported, Scripted)
        .Property(
            "touches", +[] { return Touches(); }, Scripted)
        .Property("touchCount", &TouchCount, Scripted)
        .Property("multiTouchEnabled", &MultiTouchEnabled, &SetMultiTouchEnabled, Scripted)
        .Property("gyro", &Gyro, Scripted)
        .Property("inputString", &InputString, Scripted)
        .Property("compositionString", &CompositionString, Scripted);
}

}  // namespace engine
