#pragma once

#include "engine/scene/Behaviour.h"

/// Restarts an object at intervals, by switching it off and on.
class ReActiveByTime : public engine::Behaviour {
    BRASK_CLASS(ReActiveByTime, engine::Behaviour)

public:
    void ReActive();

    engine::Handle<engine::GameObject> mTarget;
    float time = 0;

protected:
    void Start() override { InvokeRepeating("ReActive", time, time); }
};

/// Destroys its object a while after it is enabled.
class DestroyDelay : public engine::Behaviour {
    BRASK_CLASS(DestroyDelay, engine::Behaviour)

public:
    float m_delay = 1;

protected:
    void OnEnable() override { engine::Destroy(GetGameObject(), m_delay); }
};

enum class ComponentType { MeshRenderer };

/// Switches all components of one kind, on its object and the active ones below it.
class ComponentsController : public engine::Behaviour {
    BRASK_CLASS(ComponentsController, engine::Behaviour)

public:
    void Enable() { SetAllEnabled(true); }
    void Disable() { SetAllEnabled(false); }

    ::ComponentType ComponentType = ::ComponentType::MeshRenderer;

private:
    void SetAllEnabled(bool enabled) const;
};

namespace Assets::Scripts::Util {

/// Shows or hides a fixed set of objects.
class ChildrenController : public engine::Behaviour {
    BRASK_CLASS(ChildrenController, engine::Behaviour)

public:
    void Show() { SetAllActive(true); }
    void Hide() { SetAllActive(false); }

    std::vector<engine::Handle<engine::GameObject>> Children;

private:
    void SetAllActive(bool active) const;
};

}  // namespace Assets::Scripts::Util
