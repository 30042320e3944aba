#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

namespace engine {
class Animation;
class Material;
}  // namespace engine

/// Scrolls the main texture of its renderer's own material from `UVOffsetStart` towards `UVOffsetEnd` along
/// `UVMoveDir`, stopping on the end, or starting over from the start with `Loop`.
class FX_UVAnim : public engine::Behaviour {
    BRASK_CLASS(FX_UVAnim, engine::Behaviour)

public:
    engine::Vector2 UVOffsetStart;
    engine::Vector2 UVOffsetEnd;
    engine::Vector2 UVMoveDir;
    float MoveSpeedCoef = 1;
    bool Loop = false;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void Rewind();

    engine::Handle<engine::Material> mCachedMat;
    bool mFinished = false;
};

/// Plays a model's default clip once, after its own length plus a random whole number of seconds from
/// `randomTime_From` up to, not including, `randomTime_To`.
class FX_ModelRandomMove : public engine::Behaviour {
    BRASK_CLASS(FX_ModelRandomMove, engine::Behaviour)

public:
    engine::Handle<engine::Animation> _animation;
    int randomTime_From = 0;
    int randomTime_To = 0;
    int randomTime = 0;  ///< The chosen delay.

protected:
    void Start() override;
    void OnDisable() override { StopAllRoutines(); }

private:
    engine::Routine PlayLater(int seconds);
};

/// Gives its renderer's own material a colour once: "_TintColor" where the shader has one, else the main colour.
class FX_ModifyShaderColor : public engine::Behaviour {
    BRASK_CLASS(FX_ModifyShaderColor, engine::Behaviour)

public:
    engine::Color curColor;

protected:
    void Start() override;
};
