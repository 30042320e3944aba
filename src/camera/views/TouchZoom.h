#pragma once

#include "engine/object/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaTable.h"

namespace BraskEngine {

/// Turns a two-finger pinch into zoom steps: fingers moving apart give `-m_stepDistance`, together `+m_stepDistance`,
/// once the spread has changed by more than `m_sensitivity` pixels in a frame.
class TouchZoom : public engine::Behaviour {
    BRASK_CLASS(TouchZoom, engine::Behaviour)

public:
    using OnChenge = engine::Event<float>;

    /// The wheel's variant: down zooms out, up zooms in. The frame step does not use it.
    void MouseScrollWheel();

    float m_sensitivity = 0;  ///< Pixels; the scene or a script sets it.
    float m_stepDistance = 0.03f;
    OnChenge OnChenges;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Step(float step);

    float _preDistance = 0;
    engine::LuaTable _luaTable;
    engine::LuaFunction _onLuaChangeFunc;  ///< Called with the step and the table.
};

}  // namespace BraskEngine
