/*
 * Drives a component from Awake to its destruction and tells listeners when its enabled flag
 * changes. Reconcile compares the flags with the state of the scene object and sends the callbacks
 * that are due; SetEnabled and WindDown change that state first and then rely on it. Listener
 * chains live in one shared table, where a component keeps only the number of its place.
 */
#include "engine/scene/Component.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/internal/ScriptedSearches.h"

namespace engine {
namespace {

const std::string& TagOf(Component& component) {
    return component.GetGameObject()->Tag();
}

void SetTagOf(Component& component, std::string_view tag) {
    component.GetGameObject()->SetTag(tag);
}

bool HasTag(Component& component, std::string_view tag) {
    return TagOf(component) == tag;
}

void SendToObjectOf(Component& component, std::string_view method, const Value& argument, MessageOptions options) {
    component.GetGameObject()->SendMessage(method, argument, options);
}

/// The first enabled listener of each component that has any, at the component's place; place 0 is never used.
struct EnabledListenerLists {
    std::vector<EnabledListener*> firsts{nullptr};
    std::vector<uint32_t> unused;

    // Freed places go out before the table grows: with 1 and 2 taken and 1 given back, the next
    // calls return 1, then 3.
    uint32_t Take() {
        if (unused.empty()) {
            firsts.push_back(nullptr);
            return static_cast<uint32_t>(firsts.size() - 1);
        }
        const uint32_t place = unused.back();
        unused.pop_back();
        return place;
    }
    void Give(uint32_t place) {
        firsts[place] = nullptr;
        unused.push_back(place);
    }
};

EnabledListenerLists& Lists() {
    // Never destroyed, so a component that ends during static destruction can still give its place
    // back.
    static auto& lists = *new EnabledListenerLists();
    return lists;
}

}  // namespace

Component::~Component() {
    if (m_enabledListeners != 0) {
        Lists().Give(m_enabledListeners);
    }
}

void Component::SetEnabled(bool enabled) {
    if (std::exchange(m_enabled, enabled) == enabled) {
        return;
    }
    if (m_enabledListeners != 0) {
        // Listeners already see the new flag, but still the old IsActiveAndEnabled. The next link
        // is read after the call, so a listener must not remove itself in it.
        for (EnabledListener* listener = Lists().firsts[m_enabledListeners]; listener;
             listener = listener->m_nextEnabledListener) {
            listener->OnEnabledChanged();
        }
    }
    // Before Awake only the flag is kept, as Reconcile could send Awake too early.
    if (m_isAwake) {
        Reconcile();
    }
}

void Component::AddEnabledListener(EnabledListener& listener) {
    // This gives the place back if the listener was the only one, so the place is checked
    // afterwards.
    RemoveEnabledListener(listener);
    EnabledListenerLists& lists = Lists();
    if (m_enabledListeners == 0) {
        m_enabledListeners = lists.Take();
    }
    // Goes to the front, so the listener added last is told first.
    listener.m_nextEnabledListener = std::exchange(lists.firsts[m_enabledListeners], &listener);
}

void Component::RemoveEnabledListener(EnabledListener& listener) {
    if (m_enabledListeners == 0) {
        return;
    }
    EnabledListenerLists& lists = Lists();
    // The link is the head or a listener's next pointer, so removing the first needs no special
    // case.
    for (EnabledListener** link = &lists.firsts[m_enabledListeners]; *link; link = &(*link)->m_nextEnabledListener) {
        if (*link == &listener) {
            *link = std::exchange(listener.m_nextEnabledListener, nullptr);
            break;
        }
    }
    if (lists.firsts[m_enabledListeners] == nullptr) {
        lists.Give(std::exchange(m_enabledListeners, 0));
    }
}

void Component::Reconcile() {
    // A change made within Awake stops here. The outer call reads the flags again after Awake, so
    // a component that disables itself there gets no OnEnable.
    if (m_isInAwake) {
        return;
    }
    const auto isWanted = [this] { return m_gameObject->ActiveInHierarchy() && !IsBeingDestroyed(); };
    if (!m_isAwake && isWanted()) {
        m_isAwake = m_isInAwake = true;
        Call(&Component::Awake, "Awake");
        m_isInAwake = false;
    }
    const bool shouldRun = m_enabled && isWanted();
    // Stored before the callbacks, so that a nested call sees the new state: if OnEnable disables
    // the component, OnDisable runs inside it, and the outer call has nothing left to send.
    if (std::exchange(m_isRunning, shouldRun) == shouldRun) {
        return;
    }
    if (shouldRun) {
        Engage();
        Call(&Component::OnEnable, "OnEnable");
    } else {
        Disengage();
        Call(&Component::OnDisable, "OnDisable");
    }
}

void Component::WindDown() {
    if (!BeginDestruction()) {
        return;
    }
    // With destruction begun nothing is wanted any more, so this can only switch a running
    // component off.
    Reconcile();
    // A component that never woke gets no OnDestroy, yet Deactivate still runs.
    if (m_isAwake) {
        Call(&Component::OnDestroy, "OnDestroy");
    }
    Deactivate();
}

void Component::Dismantle() {
    if (IsBeingDestroyed()) {
        return;
    }
    WindDown();
    // Only after the callbacks, which thus run while the object still lists the component.
    std::erase(m_gameObject->m_components, this);
    Retire();
}

void Component::Call(void (Component::*callback)(), const char* name) {
    try {
        (this->*callback)();
    } catch (const std::exception& error) {
        Report(error, name);
    }
}

void Component::Report(const std::exception& error, std::string_view callbackName) const {
    Log::Exception(error, fmt::format("{}.{} of \"{}\"", GetClass().FullName(), callbackName, Name()));
}

void Component::Describe(ClassBuilder<Component>& type) {
    // Scripts write through SetEnabled, so listeners and life cycle callbacks follow as they do
    // for C++ callers.
    type.Property("enabled", &Component::IsEnabled, &Component::SetEnabled, Saved | Scripted)
        .Property("isActiveAndEnabled", &Component::IsActiveAndEnabled, Scripted)
        .Property("gameObject", &Component::GetGameObject, Scripted)
        .Property("transform", &Component::GetTransform, Scripted)
        .ExtensionProperty("tag", &TagOf, &SetTagOf, Scripted)
        .Extension("CompareTag", &HasTag, Scripted)
        .Extension("SendMessage", &SendToObjectOf, Scripted)
        .Defaults({nullptr, MessageOptions::RequireReceiver});
    ScriptedSearches<Component>::Describe(type);
}

}  // namespace engine
