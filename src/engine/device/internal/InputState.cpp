/*
 * Applies queued input events to one frame's snapshot of keys, pointer, touches and text.
 * `BeginFrame` first clears what lasts a single frame, then applies events in order until one
 * would hide a change that this frame already holds; that one and those behind it stay queued for
 * a later frame. Touches also drive the left button and the pointer, and on a mobile platform the
 * left button acts as a finger.
 */
#include "engine/device/internal/InputState.h"

#include <algorithm>

#include "engine/device/Application.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

constexpr int kMouseFinger = 0;
constexpr int kLeftButton = static_cast<int>(KeyCode::Mouse0);

// `None` and codes past the last key are dropped by `Post`, so the bitset indexing further on
// stays in range.
bool IsKey(KeyCode key) {
    return key > KeyCode::None && static_cast<int>(key) < InputState::kKeyCount;
}

}  // namespace

InputState& InputState::Get() {
    static InputState state;
    return state;
}

void InputState::Post(InputEvent event) {
    if (const auto* key = std::get_if<KeyEvent>(&event); key && !IsKey(key->key)) {
        return;
    }
    const std::lock_guard lock(m_queueMutex);
    m_queue.push_back(std::move(event));
}

// Posts events instead of clearing the state, so that whoever polls still sees the releases. It
// reads `m_frame` without a lock, so it belongs on the thread that runs `BeginFrame`.
void InputState::PostReleaseOfAll() {
    for (const Touch& touch : m_frame.touches) {
        if (!touch.IsOver()) {
            Post(TouchEvent{touch.fingerId, TouchPhase::Canceled, touch.position});
        }
    }
    for (int key = 0; key < kKeyCount; ++key) {
        // While there are touches, cancelling them releases the left button already.
        if (m_frame.held[key] && (key != kLeftButton || m_frame.touches.empty())) {
            Post(KeyEvent{static_cast<KeyCode>(key), false});
        }
    }
}

void InputState::BeginFrame() {
    ForgetLastFrame();
    const std::lock_guard lock(m_queueMutex);
    // The lock is held throughout, so no `Apply` may call `Post`, which takes the same mutex.
    for (; !m_queue.empty() && !MustWait(m_queue.front()); m_queue.pop_front()) {
        std::visit([this](const auto& event) { Apply(event); }, m_queue.front());
        m_frame.events.push_back(std::move(m_queue.front()));
    }
    gyroscope.Advance(Time::UnscaledDeltaTime());
}

void InputState::ForgetLastFrame() {
    m_frame.pressed.reset();
    m_frame.released.reset();
    m_frame.pointerDelta = {};
    m_frame.scrollDelta = {};
    m_frame.typed.clear();
    m_frame.events.clear();
    std::erase_if(m_frame.touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : m_frame.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
}

// Whoever polls once a frame must see each press and each release, and see it where it happened.
bool InputState::MustWait(const InputEvent& event) const {
    const Keys changed = m_frame.pressed | m_frame.released;
    if (const auto* key = std::get_if<KeyEvent>(&event)) {
        const int index = static_cast<int>(key->key);
        // Of a press and a release queued together, one frame takes the press and the next the
        // release. A repeated press changes nothing and need not wait.
        return changed[index] && m_frame.held[index] != key->down;
    }
    if (const auto* move = std::get_if<MouseMoveEvent>(&event)) {
        // `Mouse4` is the last code, so the shift leaves just the codes from `Mouse0` on. The move
        // waits so that the pointer stays where the button changed.
        return (changed >> kLeftButton).any() && move->position != m_frame.pointer;
    }
    if (const auto* touch = std::get_if<TouchEvent>(&event)) {
        // A finger id reused within the frame waits until the ended touch is erased, or `Apply`
        // would take the new landing for a move of the old one. A landing also waits after the
        // left button's release, as it presses that button again.
        return HasJustBegunOrEnded(touch->fingerId) ||
               (touch->phase == TouchPhase::Began && m_frame.released[kLeftButton]);
    }
    return false;
}

bool InputState::HasJustBegunOrEnded(int fingerId) const {
    const auto touch = std::ranges::find(m_frame.touches, fingerId, &Touch::fingerId);
    return touch != m_frame.touches.end() && (touch->phase == TouchPhase::Began || touch->IsOver());
}

void InputState::Apply(const KeyEvent& event) {
    if (event.key != KeyCode::Mouse0 || !Application::IsMobilePlatform()) {
        SetHeld(event.key, event.down);
    } else if (event.down != m_mouseIsTouching) {
        Apply(TouchEvent{kMouseFinger, event.down ? TouchPhase::Began : TouchPhase::Ended, m_frame.pointer});
        m_mouseIsTouching = event.down;
    }
}

void InputState::Apply(const MouseMoveEvent& event) {
    if (m_mouseIsTouching) {
        Apply(TouchEvent{kMouseFinger, TouchPhase::Moved, event.position});
    }
    MovePointer(event.position);
}

void InputState::Apply(const WheelEvent& event) {
    m_frame.scrollDelta += event.delta;
}

void InputState::Apply(const TouchEvent& event) {
    const auto touch = std::ranges::find(m_frame.touches, event.fingerId, &Touch::fingerId);
    // A finger that was refused while multi-touch was off stays ignored until it lands again.
    if (touch == m_frame.touches.end()) {
        if (event.phase == TouchPhase::Began) {
            BeginTouch(event);
        }
        return;
    }
    const bool moved = event.position != touch->position;
    touch->deltaPosition += event.position - std::exchange(touch->position, event.position);
    if (touch == m_frame.touches.begin()) {
        MovePointer(event.position);
    }
    if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled) {
        touch->phase = event.phase;
        m_mouseIsTouching &= event.fingerId != kMouseFinger;
        // The button stays down until the last finger is lifted.
        SetHeld(KeyCode::Mouse0, !std::ranges::all_of(m_frame.touches, &Touch::IsOver));
    } else if (moved) {
        touch->phase = TouchPhase::Moved;
    }
}

void InputState::Apply(const TextEvent& event) {
    m_frame.typed += event.text;
    m_frame.composition.clear();
}

void InputState::Apply(const CompositionEvent& event) {
    m_frame.composition = event.text;
}

void InputState::Apply(const GyroscopeEvent& event) {
    gyroscope.Sense(event.rotationRate);
}

void InputState::SetHeld(KeyCode key, bool held) {
    const int index = static_cast<int>(key);
    // Key repeat sends further presses of a held key; only a real change is recorded as pressed or
    // released.
    if (m_frame.held[index] != held) {
        m_frame.held[index] = held;
        (held ? m_frame.pressed : m_frame.released).set(index);
    }
}

void InputState::BeginTouch(const TouchEvent& event) {
    if (m_frame.touches.empty()) {
        // A finger that lands is no movement of the pointer.
        m_frame.pointer = event.position;
    } else if (!multiTouchEnabled) {
        return;
    }
    m_frame.touches.push_back(
        {.fingerId = event.fingerId, .position = event.position, .tapCount = CountTap(event.position)});
    // Set directly and not through `SetHeld`, so that a second finger counts as a press even while
    // the first holds the button.
    m_frame.held.set(kLeftButton);
    m_frame.pressed.set(kLeftButton);
}

int InputState::CountTap(Vector2 position) {
    constexpr double kLongestGap = 0.3;
    constexpr float kFarthest = 40;
    const double now = Time::PreciseUnscaledTime();
    // The gap runs from one landing to the next: landings on one spot at 1.0, 1.2 and 1.6 seconds
    // count 1, 2 and 1, as the last gap of 0.4 is over 0.3.
    const bool repeats =
        now - m_lastTap.time <= kLongestGap && Vector2::Distance(position, m_lastTap.position) <= kFarthest;
    m_lastTap = {position, now, repeats ? m_lastTap.count + 1 : 1};
    return m_lastTap.count;
}

void InputState::MovePointer(Vector2 position) {
    m_frame.pointerDelta += position - std::exchange(m_frame.pointer, position);
}

}  // namespace engine
