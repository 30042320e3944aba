#pragma once

#include "engine/scene/Behaviour.h"

class MyBloom;

/// Enables the game camera's glow while it is enabled.
class OpenBloom : public engine::Behaviour {
    BRASK_CLASS(OpenBloom, engine::Behaviour)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<MyBloom> _myBloom;
};
