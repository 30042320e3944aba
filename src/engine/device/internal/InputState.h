/*
 * Holds the input state of the current frame and the queue that feeds it. `Post` may be called
 * from any thread, since the mutex guards the queue; the frame itself has no lock, so reading it
 * is for the thread that calls `BeginFrame`.
 */
#pragma once

#include <bitset>
#include <deque>
#include <mutex>
#include <vector>

#include "engine/device/Input.h"

namespace engine {

/// Turns the queue of events into what `Input` shows for one frame.
class InputState {
public:
    // `Mouse4` has to stay the highest code, or keys beyond it would have no bit.
    static constexpr int kKeyCount = static_cast<int>(KeyCode::Mouse4) + 1;
    using Keys = std::bitset<kKeyCount>;

    struct Frame {
        Keys held;
        Keys pressed;
        Keys released;
        Vector2 pointer;
        Vector2 pointerDelta;
        Vector2 scrollDelta;
        std::vector<Touch> touches;
        std::string typed;
        std::string composition;
        // The events applied in this frame, in order; those still waiting in the queue are not
        // among them.
        std::vector<InputEvent> events;
    };

    static InputState& Get();

    void Post(InputEvent event);
    void PostReleaseOfAll();
    void BeginFrame();

    const Frame& Current() const { return m_frame; }

    Gyroscope gyroscope;
    bool multiTouchEnabled = true;

private:
    struct Tap {
        Vector2 position;
        double time = 0;
        int count = 0;
    };

    void ForgetLastFrame();
    bool MustWait(const InputEvent& event) const;
    bool HasJustBegunOrEnded(int fingerId) const;

    void Apply(const KeyEvent& event);
    void Apply(const MouseMoveEvent& event);
    void Apply(const WheelEvent& event);
    void Apply(const TouchEvent& event);
    void Apply(const TextEvent& event);
    void Apply(const CompositionEvent& event);
    void Apply(const GyroscopeEvent& event);

    void SetHeld(KeyCode key, bool held);
    void BeginTouch(const TouchEvent& event);
    int CountTap(Vector2 position);
    void MovePointer(Vector2 position);

    std::mutex m_queueMutex;
    std::deque<InputEvent> m_queue;

    Frame m_frame;
    Tap m_lastTap;
    // True while the left button stands in for a finger, so that mouse moves are passed on as
    // touch moves too.
    bool m_mouseIsTouching = false;
};

}  // namespace engine
