#pragma once

#include <vector>

#include "core/lifetime/IPoolReset.h"
#include "engine/scene/Behaviour.h"

/// Keeps a pooled gear movable: it takes the static mark off every renderer's object below it, so that no static
/// batch takes them in.
class GearPoolReset : public engine::Behaviour, public IPoolReset {
    BRASK_CLASS(GearPoolReset, engine::Behaviour)

public:
    void PoolReset() override {}
    void PoolReuse() override {}
    void LuaReuse() override {}

protected:
    void Start() override;
};

/// Puts a pooled gear unit back as it was made: its local pose and which of its direct children were active, as
/// recorded the first time.
class GearUnitPoolReset : public engine::Behaviour, public IPoolReset {
    BRASK_CLASS(GearUnitPoolReset, engine::Behaviour)

public:
    /// Records, once.
    void Init();
    void PoolReset() override {}
    void PoolReuse() override;
    void LuaReuse() override {}

protected:
    void Awake() override { Init(); }

private:
    struct Child {
        engine::Handle<engine::GameObject> object;
        bool isActive = false;
    };

    engine::Vector3 m_localPosition;
    engine::Vector3 m_localEulerAngles;
    std::vector<Child> m_children;
    bool m_isInit = false;
};
