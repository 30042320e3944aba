#pragma once

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Behaviour.h"

// Bases for components that exist once. All belong to the main thread.

/// Found among the active objects on first use. Once any `T` has been destroyed, or the application quits, there is
/// none for good.
template <class T>
class ComponentSingletonNoCreate : public engine::Behaviour {
public:
    static engine::Handle<T> Instance() {
        if (m_ShuttingDown) {
            engine::Log::Warning("[Singleton] Instance '" + engine::ClassOf<T>().FullName() +
                                 "' already destroyed. Returning null.");
            return nullptr;
        }
        if (!m_Instance) {
            m_Instance = engine::FindObjectOfType<T>();
        }
        return m_Instance;
    }

protected:
    void OnApplicationQuit() override { m_ShuttingDown = true; }
    void OnDestroy() override { m_ShuttingDown = true; }

    static inline bool m_ShuttingDown = false;
    static inline engine::Handle<T> m_Instance;
};

/// The same, but where none is found one is made, and kept across scene loads.
template <class T>
class ComponentSingleton : public ComponentSingletonNoCreate<T> {
    using Base = ComponentSingletonNoCreate<T>;

public:
    static engine::Handle<T> Instance() {
        if (!Base::Instance() && !Base::m_ShuttingDown) {
            const auto object = engine::GameObject::Create(engine::ClassOf<T>().FullName() + " (Singleton)");
            Base::m_Instance = object->template AddComponent<T>();
            engine::DontDestroyOnLoad(object);
        }
        return Base::m_ShuttingDown ? nullptr : Base::m_Instance;
    }
};

/// Found or made on first use, below the object "Boot" where there is one, and with hooks for its start and end.
template <class T>
class BootComponentSingleton : public engine::Behaviour {
public:
    static engine::Handle<T> Instance() {
        if (!m_instance) {
            m_instance = engine::FindObjectOfType<T>();
        }
        if (!m_instance) {
            const auto object = engine::GameObject::Create(std::string(engine::ClassOf<T>().Name()));
            m_instance = object->template AddComponent<T>();
            if (const auto boot = engine::GameObject::Find("Boot")) {
                object->GetTransform()->SetParent(boot->GetTransform());
            }
        }
        return m_instance;
    }

    /// `Instance()->Startup()` makes sure that it exists.
    void Startup() {}

    void DestroySelf() {
        Dispose();
        m_instance = nullptr;
        engine::Destroy(GetGameObject());
    }

protected:
    void Awake() override {
        if (!m_instance) {
            m_instance = static_cast<T*>(this);
        }
        engine::DontDestroyOnLoad(GetGameObject());
        Init();
    }

    virtual void Init() {}
    virtual void Dispose() {}

private:
    static inline engine::Handle<T> m_instance;
};
