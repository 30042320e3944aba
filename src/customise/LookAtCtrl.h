#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace CharacterCustomize {

/// Turns a character's neck, head and eyes towards the main camera after animation, while the camera lies within a
/// cone before the character. The look's weight rises while it is seen and falls while it is not, the head slower than
/// the neck. It finds its bones by name when it is enabled, and forgets them when it is disabled. Main thread only.
class LookAtCtrl : public engine::Behaviour {
    BRASK_CLASS(LookAtCtrl, engine::Behaviour)

public:
    static constexpr const char* kNeck = "Bip001 Neck";
    static constexpr const char* kHead = "Bip001 Head";
    static constexpr const char* kLeftEye = "Jnt_Eye_L";
    static constexpr const char* kRightEye = "Jnt_Eye_R";

    void InitLookAt();

    bool enableLookat = false;
    engine::Handle<engine::Transform> head;
    engine::Handle<engine::Transform> neck;
    engine::Handle<engine::Transform> rightEye;
    engine::Handle<engine::Transform> leftEye;
    engine::Handle<engine::Transform> lookAtCtrl;
    engine::Handle<engine::Transform> target;
    bool inited = false;
    engine::AnimationCurve moveSpeed;  ///< From a weight in [0, 1] to an interpolation factor.
    float visionAngleCosine = 0.3f;
    float visionWeight = 0.5f;
    float ToTargetSpeed = 1.5f;  ///< Weight gained a second while the camera is seen.
    float ToOriginSpeed = 1.5f;
    float headSlowerThanNeck = 0.8f;
    float headLerpScale = 0.5f;
    float eyeLerpScale = 0.8f;
    engine::Quaternion neckCorrect;
    engine::Quaternion headCorrect;
    engine::Quaternion leftEyeCorrect;
    engine::Quaternion rightEyeCorrect;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool FindBones();
    engine::Quaternion CorrectionOf(const engine::Transform& bone) const;

    engine::Quaternion _originHeadQuaternion;
    engine::Quaternion _originNeckQuaternion;
    engine::Quaternion _originLeftEyeQuaternion;
    engine::Quaternion _originRightEyeQuaternion;
};

}  // namespace CharacterCustomize
