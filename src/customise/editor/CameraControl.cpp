/*
 * Moves the face editor's camera between six focus views and turns touches into turning, tilting
 * and zooming. Init must run first: it resets the class-wide cameraState, fills it from the
 * model's bones and ends in the character selection view. The ChangeTo methods and SaveState only
 * raise class-wide flags; Update acts on them after the touches, so a flight or the saved view has
 * the last word in a frame. ViewOf turns a focus into target values, FlightStep blends towards
 * them, and a delayed completion lowers the flag. Each flight step also writes the zoom range that
 * Zoom reads from cameraState.
 */
#include "customise/editor/CameraControl.h"

#include <stdexcept>

#include "customise/editor/UIControllor.h"
#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

/// The smoothing factor is this many times the frame's duration at `Init`.
constexpr float kSpeedPerFrameTime = 10;
// Wide end of the zoom in degrees, shared by every focus in ViewOf and by the saved view.
constexpr float kWidestFOV = 22;
constexpr float kNarrowFOV = 3;
// About 1 / (22 - 3), so the range from kNarrowFOV to kWidestFOV maps to a blend of 0 to 1: at
// 12.5 degrees, 9.5 x 0.0526 gives about 0.5. Change it together with those two limits.
constexpr float kFocusScale = 0.0526f;
// Degrees for each pixel of a drag, or of field of view for a pinch: a drag of 50 pixels tilts by
// 5 degrees or turns by 25, and a pinch of 50 narrows the view by 2.5.
constexpr float kTiltPerPixel = 0.1f;
constexpr float kTurnPerPixel = 0.5f;
constexpr float kZoomPerPixel = 0.05f;
constexpr float kBodyPivotHeight = 0.9f;
constexpr Vector3 kSelectionPivot{0, 0.9f, 0};
constexpr Vector3 kPivotSide{0.016f, 0, 0};

// Goes the fraction s of the way from the present rotation, not from a stored start, so calling it
// each frame gives a movement that slows as it nears the target.
void BlendTo(Transform& transform, const Quaternion& target, float s, bool local) {
    if (local) {
        transform.SetLocalRotation(Quaternion::Lerp(transform.LocalRotation(), target, s));
    } else {
        transform.SetRotation(Quaternion::Lerp(transform.Rotation(), target, s));
    }
}

}  // namespace

// What a flight to one focus aims at. The first five members are the zoom range that WriteZoom
// copies to cameraState; the last three are where the rig, the field of view and the camera node
// end up. ViewOf fills it by position, so reordering members of the same type would compile and
// mix up the values.
struct CameraControl::FocusView {
    Vector3 nearPivot;
    Vector3 farPivot;
    float nearFOV;
    float farFOV;
    float scale;
    Vector3 rigPosition;
    float fov;
    Vector3 cameraNode;
};

// Copies the places out of cameraState, so InitCameraState must have filled them before. Where the
// near and far pivots differ, zooming out also slides the rig: from the eye, nose or mouth back to
// the face, or from the face down to the body.
CameraControl::FocusView CameraControl::ViewOf(Focus focus) const {
    const CameraStateData& s = cameraState;
    switch (focus) {
        // Both pivots are the same, so zooming here changes only the field of view and leaves the
        // rig in place. The scale still spans the range: at 15 degrees, (15 - 8) / 14 = 0.5.
        case Focus::Face:
            return {
                s.facePos, s.facePos, 8, kWidestFOV, 1 / (kWidestFOV - 8), s.facePos, s.faceFOV, s.standardCameFacePos};
        case Focus::RightEye:
            return {s.eyePos,    s.facePos, kNarrowFOV, kWidestFOV,
                    kFocusScale, s.eyePos,  s.eyeFOV,   s.standardCameFacePos};
        case Focus::Nose:
            return {s.nosePos,   s.facePos, kNarrowFOV, kWidestFOV,
                    kFocusScale, s.nosePos, s.noseFOV,  s.standardCameFacePos};
        case Focus::Mouth:
            return {s.mouthPos,  s.facePos,  kNarrowFOV, kWidestFOV,
                    kFocusScale, s.mouthPos, s.mouthFOV, s.standardCameFacePos};
        // The limits are 15 and 22, so the blend ends at 7 x 0.0526, about 0.37. As both pivots
        // are headPos, that has no effect on the rig's place.
        case Focus::Head:
            return {s.headPos, s.headPos, 15, kWidestFOV, kFocusScale, s.headPos, s.headFOV, s.standardCameFacePos};
        case Focus::Body:
            return {s.facePos,   s.bodyPos, kNarrowFOV, kWidestFOV,
                    kFocusScale, s.bodyPos, s.bodyFOV,  s.standardCameBodyPos};
    }
    throw std::logic_error("CameraControl: unknown focus");
}

// A value outside the enum gives an empty handle, which HangModelUnder ignores, whereas ViewOf
// throws for it.
Handle<Transform> CameraControl::PivotOf(Focus focus) const {
    switch (focus) {
        case Focus::Face:
            return facePivot;
        case Focus::RightEye:
            return rightEyePivot;
        case Focus::Nose:
            return nosePivot;
        case Focus::Mouth:
            return mouthPivot;
        case Focus::Head:
            return headPivot;
        case Focus::Body:
            return bodyPivot;
    }
    return {};
}

// The order matters: the state is reset before InitCameraState fills its places, and the pivots
// must exist before the model is hung under bodyPivot and SetInitCameraPivot turns that pivot to
// the standard rotation.
void CameraControl::Init() {
    Input::SetMultiTouchEnabled(true);
    _isInSelectCharacter = false;
    _isClikUI = false;
    // A camera transform that is already set is kept; otherwise the rig's first child is taken.
    // With neither, Update does nothing.
    if (!_cameraTransform && GetTransform()->ChildCount() > 0) {
        _cameraTransform = GetTransform()->GetChild(0);
    }
    if (!_camera && _cameraTransform) {
        _camera = _cameraTransform->GetGameObject()->GetComponent<Camera>();
    }
    // Taken once and not refreshed later: at a frame time of 1/60 s it is about 0.167. FlightStep
    // clamps it to 1, so a long frame at this moment, 0.1 s or more, makes flights arrive in one
    // step.
    _changePivotSpeed = kSpeedPerFrameTime * Time::DeltaTime();

    cameraState = CameraStateData();
    InitCameraState();
    _isSave = false;
    HangModelUnder(bodyPivot);
    SetInitCameraPivot();
}

// Leaves the rig, the camera and the zoom limits as they are, but both ends of the zoom path
// become the face until a view writes its own again.
void CameraControl::Refresh() {
    InitCameraState();
}

void CameraControl::InitCameraState() {
    // Checked before anything is placed, so a throw leaves pivots and state untouched. The head
    // handle is not part of the check; its users test it themselves.
    if (!morphRoot || !rightEye || !nose || !mouth) {
        throw std::logic_error(
            "CameraControl: the model data store has not given the morph root and the eye, nose "
            "and mouth bones");
    }
    // Creates a pivot only when its handle is empty, so later calls move the same objects instead
    // of adding more.
    const auto place = [](Handle<Transform>& pivot, const char* name, Vector3 position) {
        if (!pivot) {
            pivot = GameObject::Create(name)->GetTransform();
        }
        pivot->SetPosition(position);
    };
    const Vector3 root = morphRoot->Position();
    place(facePivot, "facePivot", root + Vector3(0.016f, 0.025f, 0.05f));
    place(headPivot, "headPivot", root + Vector3(0.016f, 0.025f, 0));
    // Follows the morph root sideways and in depth but keeps a fixed height. With the root at (0,
    // 1.5, 0) the body pivot is at (0.016, 0.9, 0) and the face pivot at (0.016, 1.525, 0.05).
    place(bodyPivot, "bodyPivot", Vector3(root.x + kPivotSide.x, kBodyPivotHeight, root.z));
    place(rightEyePivot, "rightEyePivot", rightEye->Position() + Vector3(0.016f, -0.025f, 0));
    place(nosePivot, "nosePivot", nose->Position() + Vector3(0.016f, -0.025f, 0));
    place(mouthPivot, "mouthPivot", mouth->Position() + Vector3(0.016f, -0.025f, -0.02f));

    cameraState.facePos = facePivot->Position();
    cameraState.eyePos = rightEyePivot->Position();
    cameraState.nosePos = nosePivot->Position();
    cameraState.mouthPos = mouthPivot->Position();
    cameraState.headPos = headPivot->Position();
    cameraState.bodyPos = bodyPivot->Position();
    cameraState.nearPivotPos = cameraState.facePos;
    cameraState.farPivotPos = cameraState.facePos;
}

// The flag is one of the six cleared here, so it has to be raised last. At most one flight is then
// pending.
void CameraControl::Request(bool& flag) {
    _changeToFace = false;
    _changeToEye = false;
    _changeToNose = false;
    _changeToMouth = false;
    _changeToHead = false;
    _changeToBody = false;
    flag = true;
}

void CameraControl::ChangeToFace() {
    Request(_changeToFace);
}

void CameraControl::ChangeToRightEye() {
    Request(_changeToEye);
}

void CameraControl::ChangeToNose() {
    Request(_changeToNose);
}

void CameraControl::ChangeToMouth() {
    Request(_changeToMouth);
}

void CameraControl::ChangeToHead() {
    Request(_changeToHead);
}

void CameraControl::ChangeToBody() {
    Request(_changeToBody);
}

// Drops any pending flight, which would otherwise run after SavedViewStep in Update and pull the
// camera away from the saved view.
void CameraControl::SaveState() {
    _isSave = true;
    _changeToFace = false;
    _changeToEye = false;
    _changeToNose = false;
    _changeToMouth = false;
    _changeToHead = false;
    _changeToBody = false;
}

void CameraControl::Update() {
    if (!_cameraTransform || !head) {
        return;
    }
    // Remembered until the next press, so a drag that began on the interface stays ignored even
    // when the finger slides off it.
    if (Input::GetMouseButtonDown(0)) {
        _isClikUI = UIControllor::IsPointerOverUIObject();
    }
    TouchControl();
    if (_isSave) {
        SavedViewStep();
        Invoke("Save", kFlightSeconds);
    }
    // Holds references to the static flags, and the completion names are passed to Invoke as text,
    // so they must stay equal to the method names registered in Describe.
    const struct {
        bool& flag;
        Focus focus;
        const char* completion;
    } flights[] = {{_changeToEye, Focus::RightEye, "RightEye"}, {_changeToFace, Focus::Face, "Face"},
                   {_changeToNose, Focus::Nose, "Nose"},        {_changeToMouth, Focus::Mouth, "Mouth"},
                   {_changeToHead, Focus::Head, "Head"},        {_changeToBody, Focus::Body, "Body"}};
    for (const auto& flight : flights) {
        if (flight.flag) {
            FlightStep(flight.focus);
            // Runs on each step, so completions keep arriving for a while after the first has
            // lowered the flag. A completion must therefore bear being run repeatedly.
            Invoke(flight.completion, kFlightSeconds);
        }
    }
}

// Can be const because cameraState is static.
void CameraControl::WriteZoom(const FocusView& view) const {
    cameraState.nearPivotPos = view.nearPivot;
    cameraState.farPivotPos = view.farPivot;
    cameraState.nearPivotFOV = view.nearFOV;
    cameraState.farPivotFOV = view.farFOV;
    cameraState.scale = view.scale;
}

// Needs head and _cameraTransform, which Update has checked. With a factor of 1/6 each step leaves
// 5/6 of the distance, so after 30 steps about 0.4 percent remains; nothing snaps to the exact
// target at the end.
void CameraControl::FlightStep(Focus focus) {
    const FocusView view = ViewOf(focus);
    WriteZoom(view);
    const float s = Mathf::Clamp01(_changePivotSpeed);
    // Undoes the user's turning by bringing the pivot that holds the model back to the standard
    // rotation. A model without a parent is not turned.
    if (Transform* pivot = head->Parent().Get()) {
        BlendTo(*pivot, cameraState.standardModelQuaternion, s, false);
    }
    _cameraTransform->SetLocalPosition(Vector3::Lerp(_cameraTransform->LocalPosition(), view.cameraNode, s));
    Transform* rig = GetTransform();
    rig->SetPosition(Vector3::Lerp(rig->Position(), view.rigPosition, s));
    BlendTo(*rig, cameraState.standardCamPivotQuaternion, s, true);
    SetFieldOfView(Mathf::Lerp(FieldOfView(), view.fov, s));
}

// Moves the model to the focus's own pivot, so that later drags turn it about that point instead
// of the previous one.
void CameraControl::Complete(bool& flag, Focus focus) {
    flag = false;
    HangModelUnder(PivotOf(focus));
}

void CameraControl::Face() {
    Complete(_changeToFace, Focus::Face);
}

void CameraControl::RightEye() {
    Complete(_changeToEye, Focus::RightEye);
}

void CameraControl::Nose() {
    Complete(_changeToNose, Focus::Nose);
}

void CameraControl::Mouth() {
    Complete(_changeToMouth, Focus::Mouth);
}

void CameraControl::Head() {
    Complete(_changeToHead, Focus::Head);
}

void CameraControl::Body() {
    Complete(_changeToBody, Focus::Body);
}

void CameraControl::Save() {
    _isSave = false;
}

// Reaches the head view in one call and ends the selection mode that Init leaves on, so touches
// count again. It can run outside Update and so tests head and the camera transform itself. The
// old pivot is straightened before the model moves to headPivot.
void CameraControl::SetCameraToHeadImmediate() {
    _isInSelectCharacter = false;
    const FocusView view = ViewOf(Focus::Head);
    WriteZoom(view);
    if (head && head->Parent()) {
        head->Parent()->SetRotation(cameraState.standardModelQuaternion);
    }
    if (_cameraTransform) {
        _cameraTransform->SetLocalPosition(cameraState.standardCameFacePos);
    }
    GetTransform()->SetPosition(cameraState.headPos);
    GetTransform()->SetLocalRotation(cameraState.standardCamPivotQuaternion);
    SetFieldOfView(cameraState.headFOV);
    HangModelUnder(headPivot);
}

// Fixed view: touches are ignored while _isInSelectCharacter is set, and with both limits at
// bodyFOV the zoom range is a single value, 20 by default.
void CameraControl::SetInitCameraPivot() {
    _isInSelectCharacter = true;
    cameraState.nearPivotPos = kSelectionPivot;
    cameraState.farPivotPos = kSelectionPivot;
    cameraState.nearPivotFOV = cameraState.bodyFOV;
    cameraState.farPivotFOV = cameraState.bodyFOV;
    cameraState.scale = 1;
    if (head && head->Parent()) {
        head->Parent()->SetRotation(cameraState.standardModelQuaternion);
    }
    if (_cameraTransform) {
        _cameraTransform->SetLocalPosition(cameraState.standardCameBodyPos);
    }
    GetTransform()->SetPosition(cameraState.bodyPos);
    GetTransform()->SetLocalRotation(cameraState.standardCamPivotQuaternion);
    SetFieldOfView(cameraState.bodyFOV);
}

// Sets everything outright, without blending, and repeats it each frame until Save lowers the
// flag. The field of view is the wide limit, where the zoom blend is 19 x 0.0526, about 1, so a
// later pinch starts from bodyPos without a visible jump.
void CameraControl::SavedViewStep() {
    cameraState.nearPivotPos = cameraState.facePos;
    cameraState.farPivotPos = cameraState.bodyPos;
    cameraState.nearPivotFOV = kNarrowFOV;
    cameraState.farPivotFOV = kWidestFOV;
    cameraState.scale = kFocusScale;
    // Turns the model root itself, not its pivot as the flights do.
    head->SetRotation(cameraState.standardModelQuaternion);
    _cameraTransform->SetLocalPosition(cameraState.standardCameBodyPos);
    GetTransform()->SetPosition(cameraState.bodyPos);
    GetTransform()->SetLocalRotation(cameraState.standardCamPivotQuaternion);
    SetFieldOfView(kWidestFOV);
}

// Two or more fingers count as a zoom, of which Zoom reads the first two.
void CameraControl::TouchControl() {
    if (_isInSelectCharacter || _isClikUI || Input::TouchCount() == 0) {
        return;
    }
    if (Input::TouchCount() == 1) {
        TurnAndTilt(Input::GetTouch(0).deltaPosition);
    } else {
        Zoom();
    }
}

// Falls back to the model root when it has no parent, so a drag can still turn it.
Transform* CameraControl::ModelPivot() const {
    Transform* parent = head->Parent().Get();
    return parent ? parent : head.Get();
}

void CameraControl::TurnAndTilt(Vector2 delta) {
    Transform* rig = GetTransform();
    rig->Rotate(Vector3(1, 0, 0), delta.y * kTiltPerPixel, Space::World);
    ModelPivot()->Rotate(Vector3::Down(), delta.x * kTurnPerPixel, Space::World);
    const Vector3 angles = rig->LocalEulerAngles();
    // Brings an angle given as 0 to 360 into -180 to 180, so that 355 counts as -5 and not as far
    // above the limit.
    const float pitch = angles.x > 180 ? angles.x - 360 : angles.x;
    // The tilt has already been applied, so an overshoot is pulled back within the same call; the
    // other two angles are kept.
    if (pitch < -kMaxPitch) {
        rig->SetLocalEulerAngles(Vector3(-kMaxPitch, angles.y, angles.z));
    } else if (pitch > kMaxPitch) {
        rig->SetLocalEulerAngles(Vector3(kMaxPitch, angles.y, angles.z));
    }
}

// Works only when the second finger has moved; the first pass merely records the first finger's
// movement for comparison. If either touch is over, the view stays as it is.
void CameraControl::Zoom() {
    Vector2 firstPosition;
    Vector2 firstDelta;
    for (int i = 0; i < 2; ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.IsOver()) {
            return;
        }
        if (touch.phase != TouchPhase::Moved) {
            continue;
        }
        if (i == 0) {
            firstPosition = touch.position;
            firstDelta = touch.deltaPosition;
            continue;
        }
        // Takes the sideways movement of the finger further right and the upward movement of the
        // higher one, so spreading gives positive sums and narrows the view. Moves of 20 and 10
        // pixels take 30 x 0.05 = 1.5 degrees off, from 12 to 10.5.
        const float across = firstPosition.x > touch.position.x ? firstDelta.x : touch.deltaPosition.x;
        const float up = firstPosition.y > touch.position.y ? firstDelta.y : touch.deltaPosition.y;
        const float fov = Mathf::Clamp(FieldOfView() - kZoomPerPixel * (across + up), cameraState.nearPivotFOV,
                                       cameraState.farPivotFOV);
        SetFieldOfView(fov);
        // Uses the clamped field of view, so the rig stops when the zoom does. At the eye, 10.5
        // degrees gives 7.5 x 0.0526, about 0.39 of the way towards the face.
        const float t = Mathf::Clamp01((fov - cameraState.nearPivotFOV) * cameraState.scale);
        GetTransform()->SetPosition(Vector3::Lerp(cameraState.nearPivotPos, cameraState.farPivotPos, t));
    }
}

// With either handle empty the model keeps its present parent.
void CameraControl::HangModelUnder(Handle<Transform> pivot) {
    if (head && pivot) {
        head->SetParent(pivot, true);
    }
}

void CameraControl::SetFieldOfView(float degrees) {
    if (_camera) {
        _camera->SetFieldOfView(degrees);
    }
}

// Without a camera this gives bodyFOV, so blends and zooms still have a number to work from, while
// SetFieldOfView drops the result.
float CameraControl::FieldOfView() const {
    return _camera ? _camera->FieldOfView() : cameraState.bodyFOV;
}

void CameraStateData::Describe(ClassBuilder<CameraStateData>& type) {
    using D = CameraStateData;
    // No member is marked Saved: Init rebuilds the whole record.
    type.Field("standardCameFacePos", &D::standardCameFacePos, Scripted)
        .Field("standardCameBodyPos", &D::standardCameBodyPos, Scripted)
        .Field("standardModelQuaternion", &D::standardModelQuaternion, Scripted)
        .Field("standardCamPivotQuaternion", &D::standardCamPivotQuaternion, Scripted)
        .Field("facePos", &D::facePos, Scripted)
        .Field("eyePos", &D::eyePos, Scripted)
        .Field("nosePos", &D::nosePos, Scripted)
        .Field("mouthPos", &D::mouthPos, Scripted)
        .Field("headPos", &D::headPos, Scripted)
        .Field("bodyPos", &D::bodyPos, Scripted)
        .Field("faceFOV", &D::faceFOV, Scripted)
        .Field("eyeFOV", &D::eyeFOV, Scripted)
        .Field("noseFOV", &D::noseFOV, Scripted)
        .Field("mouthFOV", &D::mouthFOV, Scripted)
        .Field("headFOV", &D::headFOV, Scripted)
        .Field("bodyFOV", &D::bodyFOV, Scripted)
        .Field("nearPivotPos", &D::nearPivotPos, Scripted)
        .Field("farPivotPos", &D::farPivotPos, Scripted)
        .Field("nearPivotFOV", &D::nearPivotFOV, Scripted)
        .Field("farPivotFOV", &D::farPivotFOV, Scripted)
        .Field("scale", &D::scale, Scripted);
}

void CameraControl::Describe(ClassBuilder<CameraControl>& type) {
    using C = CameraControl;
    // Only the handles to the model's bones, the pivots and the camera are marked Saved; the
    // speed, the flags and the class-wide state are run-time values.
    type.Field("head", &C::head, Saved | Scripted)
        .Field("morphRoot", &C::morphRoot, Saved | Scripted)
        .Field("rightEye", &C::rightEye, Saved | Scripted)
        .Field("nose", &C::nose, Saved | Scripted)
        .Field("mouth", &C::mouth, Saved | Scripted)
        .Field("facePivot", &C::facePivot, Saved | Scripted)
        .Field("headPivot", &C::headPivot, Saved | Scripted)
        .Field("bodyPivot", &C::bodyPivot, Saved | Scripted)
        .Field("rightEyePivot", &C::rightEyePivot, Saved | Scripted)
        .Field("nosePivot", &C::nosePivot, Saved | Scripted)
        .Field("mouthPivot", &C::mouthPivot, Saved | Scripted)
        .Field("_camera", &C::_camera, Saved | Scripted)
        .Field("_changePivotSpeed", &C::_changePivotSpeed, Scripted)
        .Field("_isClikUI", &C::_isClikUI, Scripted)
        .Field("_isInSelectCharacter", &C::_isInSelectCharacter, Scripted)
        .Field("_cameraTransform", &_cameraTransform, Scripted)
        .Field("_changeToFace", &_changeToFace, Scripted)
        .Field("_changeToEye", &_changeToEye, Scripted)
        .Field("_changeToNose", &_changeToNose, Scripted)
        .Field("_changeToMouth", &_changeToMouth, Scripted)
        .Field("_changeToHead", &_changeToHead, Scripted)
        .Field("_changeToBody", &_changeToBody, Scripted)
        .Field("_isSave", &_isSave, Scripted)
        .Field("cameraState", &cameraState, Scripted)
        .Property("cameraTransform", &C::cameraTransform, Scripted)
        .Method("Init", &C::Init, Scripted)
        .Method("Refresh", &C::Refresh, Scripted)
        .Method("SetCameraToHeadImmediate", &C::SetCameraToHeadImmediate, Scripted)
        .Method("SetInitCameraPivot", &C::SetInitCameraPivot, Scripted)
        .Method("ChangeToFace", &C::ChangeToFace, Scripted)
        .Method("ChangeToRightEye", &C::ChangeToRightEye, Scripted)
        .Method("ChangeToNose", &C::ChangeToNose, Scripted)
        .Method("ChangeToMouth", &C::ChangeToMouth, Scripted)
        .Method("ChangeToHead", &C::ChangeToHead, Scripted)
        .Method("ChangeToBody", &C::ChangeToBody, Scripted)
        .Method("SaveState", &C::SaveState, Scripted)
        .Method("Face", &C::Face, Scripted)
        .Method("RightEye", &C::RightEye, Scripted)
        .Method("Nose", &C::Nose, Scripted)
        .Method("Mouth", &C::Mouth, Scripted)
        .Method("Head", &C::Head, Scripted)
        .Method("Body", &C::Body, Scripted)
        .Method("Save", &C::Save, Scripted);
}

}  // namespace CharacterCustomize
