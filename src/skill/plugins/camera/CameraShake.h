#pragma once

#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace SkillsEditor::Framework {

enum class ShakeType { CameraMatrix = 0, LocalPosition = 1 };

/// Shakes a camera by a steady sine and cosine oscillation of its view, driven by a time that the caller supplies.
/// `CameraMatrix` shakes the view matrix only, so the camera's transform and everything that follows it stay put;
/// `LocalPosition` moves the camera's local transform instead and leaves it where the last update put it. Set the
/// configuration, call `ShakeStart` once, `ShakeUpdate` with a growing time, and `ShakeEnd` to put the view back.
/// Shared by the skill plug-in and the cut-scene clip; main thread only.
class CameraShake {
    BRASK_CLASS(CameraShake)

public:
    /// One shake: where it started and where it has moved the view this update.
    class ShakeState {
        BRASK_RECORD(ShakeState)

    public:
        ShakeState() = default;
        ShakeState(ShakeType shakeType, const engine::Vector3& position, const engine::Quaternion& rotation,
                   const engine::Vector2& guiPosition);

        ShakeType _shakeType = ShakeType::CameraMatrix;
        engine::Vector3 _startPosition;
        engine::Quaternion _startRotation;
        engine::Vector2 _guiStartPosition;
        engine::Vector3 _shakePosition;
        engine::Quaternion _shakeRotation;
        engine::Vector2 _guiShakePosition;
    };

    CameraShake() = default;

    engine::Handle<engine::GameObject> target;
    ShakeType shaketype = ShakeType::CameraMatrix;
    engine::Vector3 shakeAmount;
    engine::Vector3 rotationAmount;  ///< Degrees.
    float distance = 0;
    float speed = 0;  ///< Radians per unit of the supplied time.
    float guiShakeModifier = 1;
    bool multiplyByTimeScale = true;
    float minRotationValue = 0;
    float minShakeValue = 0;
    int mod1 = 1;
    int mod2 = 1;
    int mod3 = 1;
    engine::Handle<engine::Transform> targetTrans;
    engine::Handle<engine::Camera> targetCamera;
    engine::Vector3 camOffset;
    engine::Quaternion camRot;
    float rotationStrength = 1;
    float startTime = 0;
    float scale = 1;
    float pixelScale = 0;
    engine::Vector3 start1;
    engine::Quaternion startR;
    engine::Vector2 start2;
    ShakeState state;
    std::vector<ShakeState> stateList;
    engine::Rect shakerect;  ///< The averaged screen-space offset, in x and y.
    engine::OrderedMap<engine::Handle<engine::Camera>, std::vector<ShakeState>> states;
    float timer = 0;
    engine::Matrix4x4 originMatrix;
    engine::Vector3 originPos;
    engine::Quaternion originRot;

    /// Throws when the target has no camera.
    void ShakeStart(float worldTime);
    void ShakeUpdate(float worldTime);
    /// Puts back the view matrix of the start and lets the camera follow its transform again.
    void ShakeEnd();

    /// How many world units one pixel is, inverted, at a point just behind the camera.
    static float GetPixelWidth(engine::Handle<engine::Transform> cachedTransform,
                               engine::Handle<engine::Camera> cachedCamera);
    /// With `position`, minus the mean shake position; otherwise the mean screen offset.
    static engine::Vector3 GetGeometricAvg(const std::vector<ShakeState>& states, bool position);
    static engine::Quaternion GetAvgRotation(const std::vector<ShakeState>& statelist);
    static engine::Quaternion NormalizeQuaternion(const engine::Quaternion& q);
};

}  // namespace SkillsEditor::Framework
