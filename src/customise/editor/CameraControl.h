#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace CharacterCustomize {

/// The face editor camera's rest places, the six focus places and the zoom range of the current focus.
struct CameraStateData {
    BRASK_RECORD(CameraStateData)

    engine::Vector3 standardCameFacePos{0, 0, 1};
    engine::Vector3 standardCameBodyPos{0, 0, 6};
    engine::Quaternion standardModelQuaternion = engine::Quaternion::Identity();
    engine::Quaternion standardCamPivotQuaternion = engine::Quaternion::Euler(-5, 0, 0);
    engine::Vector3 facePos;
    engine::Vector3 eyePos;
    engine::Vector3 nosePos;
    engine::Vector3 mouthPos;
    engine::Vector3 headPos;
    engine::Vector3 bodyPos;
    float faceFOV = 10;
    float eyeFOV = 5;
    float noseFOV = 5;
    float mouthFOV = 7;
    float headFOV = 20;
    float bodyFOV = 20;
    /// Rig places at the narrowest and the widest zoom of the current focus.
    engine::Vector3 nearPivotPos;
    engine::Vector3 farPivotPos;
    float nearPivotFOV = 10;
    float farPivotFOV = 22;
    /// From field of view to the blend of the two places: t = (FOV - nearPivotFOV) x scale.
    float scale = 0.083f;
};

/// The face editor's camera. It sits on the rig's pivot, which is moved and tilted; the rig's first child carries the
/// camera. The model root hangs under one of six focus pivots on the face, and turning the model turns that pivot.
/// A focus is asked for class-wide; the flight takes a smoothing step each frame, and 0.5 s after each step a
/// completion hangs the model under the focus's pivot. One finger turns and tilts, two zoom. Main thread only.
class CameraControl : public engine::Behaviour {
    BRASK_CLASS(CameraControl, engine::Behaviour)

public:
    /// How long after a flight step its completion runs.
    static constexpr float kFlightSeconds = 0.5f;
    /// The rig's tilt stays within this many degrees either way.
    static constexpr float kMaxPitch = 10;

    /// Called by the model data store once it has set the model root and the face bones.
    void Init();
    /// Places the focus pivots again, for a new model.
    void Refresh();
    void SetCameraToHeadImmediate();
    void SetInitCameraPivot();

    /// Each asks for a flight to its focus and drops the other requests.
    static void ChangeToFace();
    static void ChangeToRightEye();
    static void ChangeToNose();
    static void ChangeToMouth();
    static void ChangeToHead();
    static void ChangeToBody();
    /// Asks for the fixed full-body view of a saved result.
    static void SaveState();
    static engine::Handle<engine::Transform> cameraTransform() { return _cameraTransform; }

    void Face();
    void RightEye();
    void Nose();
    void Mouth();
    void Head();
    void Body();
    void Save();

    engine::Handle<engine::Transform> head;
    engine::Handle<engine::Transform> morphRoot;
    engine::Handle<engine::Transform> rightEye;
    engine::Handle<engine::Transform> nose;
    engine::Handle<engine::Transform> mouth;
    engine::Handle<engine::Transform> facePivot;
    engine::Handle<engine::Transform> headPivot;
    engine::Handle<engine::Transform> bodyPivot;
    engine::Handle<engine::Transform> rightEyePivot;
    engine::Handle<engine::Transform> nosePivot;
    engine::Handle<engine::Transform> mouthPivot;
    engine::Handle<engine::Camera> _camera;
    float _changePivotSpeed = 0;
    bool _isClikUI = false;
    bool _isInSelectCharacter = false;

    static inline engine::Handle<engine::Transform> _cameraTransform;
    static inline bool _changeToFace = false;
    static inline bool _changeToEye = false;
    static inline bool _changeToNose = false;
    static inline bool _changeToMouth = false;
    static inline bool _changeToHead = false;
    static inline bool _changeToBody = false;
    static inline bool _isSave = false;
    static inline CameraStateData cameraState;

protected:
    void Update() override;

private:
    enum class Focus { Face, RightEye, Nose, Mouth, Head, Body };
    struct FocusView;

    FocusView ViewOf(Focus focus) const;
    static void Request(bool& flag);
    void InitCameraState();
    void WriteZoom(const FocusView& view) const;
    void FlightStep(Focus focus);
    void Complete(bool& flag, Focus focus);
    void SavedViewStep();
    void TouchControl();
    void TurnAndTilt(engine::Vector2 delta);
    void Zoom();
    void HangModelUnder(engine::Handle<engine::Transform> pivot);
    engine::Handle<engine::Transform> PivotOf(Focus focus) const;
    engine::Transform* ModelPivot() const;
    void SetFieldOfView(float degrees);
    float FieldOfView() const;
};

}  // namespace CharacterCustomize
