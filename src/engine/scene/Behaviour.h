#pragma once

#include <array>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

/// A component that takes part in the frame. A class pays only for the callbacks that it overrides.
/// Within a phase behaviours run by their class's `ExecutionOrder`, then by creation.
class Behaviour : public Component {
    BRASK_CLASS(Behaviour, Component)

public:
    /// Runs the first step at once. The routine ends when the object is deactivated or this component is destroyed,
    /// not when it is disabled. On an inactive object nothing starts, and an error is logged.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops it only if this behaviour hosts it.
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    /// Calls a described method without parameters after scaled seconds, even when disabled or inactive by then.
    /// Throws when there is no such method.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float period);
    /// An empty name stands for all.
    void CancelInvoke(std::string_view method = {});
    bool IsInvoking(std::string_view method = {}) const;

    /// For the application. They reach every behaviour that is awake on an active object.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();

    /// For `ClassOf`: a bit for each per-frame callback that `T` overrides.
    template <class T>
    static constexpr uint32_t TraitsOf();
    /// For `ClassOf`: the per-frame callbacks of `T`, called without the vtable, so that a frame reads only the
    /// lists and what the callbacks themselves touch. `T` is the exact class of its objects.
    template <class T>
    static const void* HooksOf();

protected:
    Behaviour() = default;

    /// Once, before the first of the per-frame callbacks.
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}

    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class BehaviourLists;

    enum Callback { kStart, kFixedUpdate, kUpdate, kLateUpdate, kGui, kCallbackCount };
    using Hook = void (*)(Behaviour& behaviour);
    using Hooks = std::array<Hook, kCallbackCount>;

    void Engage() final;
    void Disengage() final;
    void Deactivate() final;

    bool m_hasStarted = false;
    std::array<int, kCallbackCount> m_places = {-1, -1, -1, -1, -1};  ///< In each callback's list.
    std::vector<RoutineHandle> m_routines;
};

template <>
struct ClassAccess<Behaviour> {
    template <class Declarer>
    static Declarer* DeclarerOf(void (Declarer::*)());

    template <class T>
    static constexpr std::array<bool, 5> kInherits = {
        std::is_same_v<decltype(DeclarerOf(&T::Start)), Behaviour*>,
        std::is_same_v<decltype(DeclarerOf(&T::FixedUpdate)), Behaviour*>,
        std::is_same_v<decltype(DeclarerOf(&T::Update)), Behaviour*>,
        std::is_same_v<decltype(DeclarerOf(&T::LateUpdate)), Behaviour*>,
        std::is_same_v<decltype(DeclarerOf(&T::OnGUI)), Behaviour*>,
    };

    // Qualified, so that the call is direct.
    template <class T>
    static void FixedUpdate(Behaviour& behaviour) {
        static_cast<T&>(behaviour).T::FixedUpdate();
    }
    template <class T>
    static void Update(Behaviour& behaviour) {
        static_cast<T&>(behaviour).T::Update();
    }
    template <class T>
    static void LateUpdate(Behaviour& behaviour) {
        static_cast<T&>(behaviour).T::LateUpdate();
    }
    template <class T>
    static void OnGUI(Behaviour& behaviour) {
        static_cast<T&>(behaviour).T::OnGUI();
    }
};

template <class T>
const void* Behaviour::HooksOf() {
    static constexpr Hooks hooks = {
        nullptr,
        &ClassAccess<Behaviour>::FixedUpdate<T>,
        &ClassAccess<Behaviour>::Update<T>,
        &ClassAccess<Behaviour>::LateUpdate<T>,
        &ClassAccess<Behaviour>::OnGUI<T>,
    };
    return &hooks;
}

template <class T>
constexpr uint32_t Behaviour::TraitsOf() {
    uint32_t overridden = Component::TraitsOf<T>();
    for (int callback = 0; callback < kCallbackCount; ++callback) {
        overridden |= ClassAccess<Behaviour>::kInherits<T>[callback] ? 0 : 1u << callback;
    }
    return overridden;
}

}  // namespace engine
