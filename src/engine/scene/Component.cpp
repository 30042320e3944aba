#include "engine/scene/Component.h"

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

}  // namespace

void Component::SetEnabled(bool enabled) {
    if (std::exchange(m_enabled, enabled) != enabled && m_isAwake) {
        Reconcile();
    }
}

void Component::Reconcile() {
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
    Reconcile();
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
