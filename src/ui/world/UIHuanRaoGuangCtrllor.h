#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
struct ParticleShape;
}

/// Fits a glow frame, authored for one base size, round a larger element: moves its four bars outwards and stretches
/// them and its glow plane, and moves and widens its two emitters. Local x is the frame's width, local z its height.
class UIHuanRaoGuangCtrllor : public engine::Behaviour {
    BRASK_CLASS(UIHuanRaoGuangCtrllor, engine::Behaviour)

public:
    /// `x` and `y` are the extra half-width and half-height.
    void ModifyScale(float x, float y);

    float scaleX = 0;
    float scaleY = 0;
    engine::Handle<engine::GameObject> upObj;
    engine::Handle<engine::GameObject> downObj;
    engine::Handle<engine::GameObject> leftObj;
    engine::Handle<engine::GameObject> rightObj;
    engine::Handle<engine::GameObject> liziUp;
    engine::Handle<engine::GameObject> liziDown;
    engine::Handle<engine::GameObject> planeGlow;
    bool assigned = false;
    engine::Vector3 UpPos;
    engine::Vector3 DownPos;
    engine::Vector3 LeftScale;
    engine::Vector3 RightScale;
    engine::Vector3 LeftPos;
    engine::Vector3 RightPos;
    engine::Vector3 UpScale;
    engine::Vector3 DownScale;
    engine::Vector3 liziUpPos;
    engine::Vector3 liziDownPos;
    engine::Vector3 glowScale;
    float originHeight = 0.478f;
    float originWidth = 2.1f;
    engine::Vector3 liziShapeScale;
    engine::Vector3 shapeScale;

protected:
    void Start() override;

private:
    bool HasEmitters() const;
    /// The emission shape of an emitter object; null without a particle system.
    static engine::ParticleShape* ShapeOf(const engine::Handle<engine::GameObject>& emitter);

    engine::ParticleShape* newShape = nullptr;  ///< Working; good only within a call.
};
