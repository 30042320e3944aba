#pragma once

#include <cstdint>

#include "engine/scene/GameObject.h"

namespace engine {

/// Told when a component is enabled or disabled, whoever does it and whether or not the component is awake. It must be
/// removed before it goes away; a component that ends lets go of its listeners unasked.
class EnabledListener {
public:
    /// Runs in the middle of the change, before the component's own callbacks: only take a note.
    virtual void OnEnabledChanged() = 0;

protected:
    ~EnabledListener() = default;

private:
    friend class Component;
    EnabledListener* m_nextEnabledListener = nullptr;
};

/// A part of a scene object, with a life cycle but no work per frame; `Behaviour` adds that.
/// Any callback may create, disable or destroy anything, itself included. What it throws is logged.
class Component : public Object {
    BRASK_CLASS(Component, Object)

public:
    /// Both are never null, except inside the constructor.
    GameObject* GetGameObject() const { return m_gameObject; }
    Transform* GetTransform() const { return m_gameObject->GetTransform(); }

    /// A component goes by its scene object's name.
    const std::string& Name() const override { return m_gameObject->Name(); }
    void SetName(std::string name) override { m_gameObject->SetName(std::move(name)); }

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Main thread only. Adding a listener twice keeps one.
    void AddEnabledListener(EnabledListener& listener);
    void RemoveEnabledListener(EnabledListener& listener);
    /// True from the start of `OnEnable` to the start of `OnDisable`.
    bool IsActiveAndEnabled() const { return m_isRunning; }
    bool IsAwake() const { return m_isAwake; }

    template <class T>
    Found<T> GetComponent() const {
        return m_gameObject->GetComponent<T>();
    }
    template <class T>
    Found<T> GetComponentInChildren(bool includeInactive = false) const {
        return m_gameObject->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    Found<T> GetComponentInParent(bool includeInactive = false) const {
        return m_gameObject->GetComponentInParent<T>(includeInactive);
    }
    template <class T>
    std::vector<Found<T>> GetComponents() const {
        return m_gameObject->GetComponents<T>();
    }
    template <class T>
    std::vector<Found<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return m_gameObject->GetComponentsInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<Found<T>> GetComponentsInParent(bool includeInactive = false) const {
        return m_gameObject->GetComponentsInParent<T>(includeInactive);
    }

    /// Animation calls this after it has written fields of this component directly.
    virtual void OnAnimated() {}

    /// A scene object outside the hierarchy that belongs to this component, such as an animator's stripped bones.
    /// A copy of the component's object takes a copy of it along, and references into it lead into that copy.
    virtual GameObject* Companion() const { return nullptr; }

    /// For `ClassOf`: a bit for each hierarchy callback that `T` overrides, above those of `Behaviour`.
    template <class T>
    static constexpr uint32_t TraitsOf();

protected:
    Component() = default;
    ~Component() override;

    /// Once, when the object is first active, whether or not the component is enabled.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}

    // The rest reach only components that are active and enabled.

    /// The object, or one of its ancestors, gets another parent.
    virtual void OnBeforeTransformParentChanged() {}
    virtual void OnTransformParentChanged() {}
    /// A direct child came, went or changed places.
    virtual void OnTransformChildrenChanged() {}
    virtual void OnLayerChanged() {}

    void Dismantle() override;

private:
    friend class Behaviour;
    friend class BehaviourLists;
    friend class GameObject;
    friend class Hierarchy;
    friend class Transform;

    /// The callbacks that `Hierarchy` sends, as bits of a class's traits. Only classes that override one are called.
    enum HierarchyCallback {
        kBeforeParentChanged = 16,
        kParentChanged,
        kChildrenChanged,
        kLayerChanged,
        kHierarchyEnd
    };

    bool Overrides(HierarchyCallback callback) const { return (GetClass().GetFacts().traits >> callback & 1) != 0; }

    // What the engine itself must do at these moments, apart from the callbacks, which need not call their base.
    virtual void Engage() {}
    virtual void Disengage() {}
    virtual void Deactivate() {}

    /// Sends whichever of `Awake`, `OnEnable` and `OnDisable` the present state calls for.
    void Reconcile();
    /// Sends `OnDisable` and `OnDestroy`, once.
    void WindDown();
    void Call(void (Component::*callback)(), const char* name);
    void Report(const std::exception& error, std::string_view callbackName) const;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_isAwake = false;
    bool m_isInAwake = false;
    bool m_isRunning = false;
    /// Where its enabled listeners are kept, beside the others', so that the flags' place stays; 0 for none.
    uint32_t m_enabledListeners = 0;
};

template <>
struct ClassAccess<Component> {
    template <class Declarer>
    static Declarer* DeclarerOf(void (Declarer::*)());

    template <class T>
    static constexpr bool kOverrides[] = {
        !std::is_same_v<decltype(DeclarerOf(&T::OnBeforeTransformParentChanged)), Component*>,
        !std::is_same_v<decltype(DeclarerOf(&T::OnTransformParentChanged)), Component*>,
        !std::is_same_v<decltype(DeclarerOf(&T::OnTransformChildrenChanged)), Component*>,
        !std::is_same_v<decltype(DeclarerOf(&T::OnLayerChanged)), Component*>,
    };
};

template <class T>
constexpr uint32_t Component::TraitsOf() {
    uint32_t overridden = 0;
    for (int callback = kBeforeParentChanged; callback < kHierarchyEnd; ++callback) {
        overridden |= ClassAccess<Component>::kOverrides<T>[callback - kBeforeParentChanged] ? 1u << callback : 0;
    }
    return overridden;
}

}  // namespace engine
