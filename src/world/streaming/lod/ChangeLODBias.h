#pragma once

#include "engine/scene/Behaviour.h"

/// Sets the engine's level-of-detail bias while it exists, and puts the earlier one back when it goes.
class ChangeLODBias : public engine::Behaviour {
    BRASK_CLASS(ChangeLODBias, engine::Behaviour)

public:
    float lodBias = 2;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    float m_cacheLodBias = 1;
    bool m_hasStarted = false;
};
