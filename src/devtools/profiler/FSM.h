#pragma once

#include <functional>
#include <map>
#include <type_traits>

#include "engine/base/Log.h"

namespace MorwenKit::Profiler {

/// A state machine over the values of an enumeration. A concrete machine binds, for any of its states, a handler that
/// `Tick` runs while in it, one that runs on entering it (with the state left) and one on leaving it (with the state
/// about to be entered). Any state may go to any state, itself included.
template <class T>
class FSM {
    static_assert(std::is_enum_v<T>, "T must be an enumeration");

public:
    explicit FSM(T initial) : m_state(initial) {}
    virtual ~FSM() = default;
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    T State() const { return m_state; }
    void SetState(T state) { m_state = state; }

    /// A request made while another transition runs, from an enter or leave handler, is dropped with an error.
    void Transition(T next) {
        if (m_inTransition) {
            engine::Log::Error("Transition not completed!");
            return;
        }
        m_inTransition = true;
        // Cleared also when a handler throws, which goes on to the caller.
        const struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{m_inTransition};
        Run(m_leave, m_state, next);
        const T prev = m_state;
        m_state = next;
        Run(m_enter, next, prev);
    }

    void Tick() {
        if (const auto handler = m_update.find(m_state); handler != m_update.end()) {
            handler->second();
        }
    }

protected:
    void BindUpdate(T state, std::function<void()> handler) { m_update[state] = std::move(handler); }
    void BindEnter(T state, std::function<void(T)> handler) { m_enter[state] = std::move(handler); }
    void BindLeave(T state, std::function<void(T)> handler) { m_leave[state] = std::move(handler); }

private:
    static void Run(const std::map<T, std::function<void(T)>>& handlers, T state, T argument) {
        if (const auto handler = handlers.find(state); handler != handlers.end()) {
            handler->second(argument);
        }
    }

    T m_state;
    std::map<T, std::function<void()>> m_update;
    std::map<T, std::function<void(T)>> m_enter;
    std::map<T, std::function<void(T)>> m_leave;
    bool m_inTransition = false;
};

}  // namespace MorwenKit::Profiler
