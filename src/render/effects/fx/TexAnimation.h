#pragma once

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
}

/// One animated texture transform: its clock, its life and how it moves, turns, scales and colours.
struct TexAnimationInfo {
    BRASK_RECORD(TexAnimationInfo)

    std::string textureName;  ///< Kept with the template; not read.
    float lifeTime = 1;
    float startTime = 0;
    bool isLoop = true;
    float rotationSpeed = 0;  ///< Degrees a second.
    engine::AnimationCurve rotationSpeedCurve;
    bool rotationSpeedIsCurve = false;
    engine::Vector2 moveDir = {1, 0};
    bool isControlOffset = false;  ///< The offset is `moveValue` along `moveDir`, rather than growing by it a second.
    float moveValue = 0;
    engine::AnimationCurve moveCurve;
    bool moveIsCurve = false;
    engine::AnimationCurve scaleCurve;
    engine::AnimationCurve scaleYCurve;
    bool isScaleSeparateAxes = false;
    bool isScale = false;
    bool useColorGradient = false;
    engine::Gradient colorGradient;

    float rotation = 0;
    engine::Vector2 scale = {1, 1};
    engine::Vector2 offset;
    float time = 0;
    engine::Color color = engine::Color::White();
};

/// Animates texture transforms and colours for a shader that takes them as arrays, "_TransformBuffer" and
/// "_ColorBuffer", entry i for info i. It works on its renderer's own material, which it destroys when it goes, or on
/// the material its raw image draws with.
class TexAnimation : public engine::Behaviour {
    BRASK_CLASS(TexAnimation, engine::Behaviour)

public:
    std::vector<TexAnimationInfo> animationInfos;
    engine::Handle<engine::Material> material;
    /// Come with the template, at least one entry for each info.
    std::vector<engine::Color> colorArray;
    std::vector<engine::Matrix4x4> matrixArray;
    bool needDestroy = false;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void Step(TexAnimationInfo& info, engine::Color& color, engine::Matrix4x4& matrix);
};
