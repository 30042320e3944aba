#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"

namespace engine {

/// Raises a state's `UpdateBeat` and `LateUpdateBeat` each frame. It removes itself when the state lacks an event.
class LuaLooper : public Behaviour {
    BRASK_CLASS(LuaLooper, Behaviour)

public:
    /// Before the looper's first frame. The state must have been started by then.
    void SetState(const std::shared_ptr<LuaState>& state) { m_state = state; }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    LuaFunction FindEvent(const char* name);

    std::weak_ptr<LuaState> m_state;
    LuaFunction m_update;
    LuaFunction m_lateUpdate;
};

}  // namespace engine
