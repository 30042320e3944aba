/*
 * Three skill track plugins drive the camera from the frame they are handed: one blends the field
 * of view, one hides scenery that blocks the caster, one limits the player camera's rotation. Each
 * does its set-up when the track's first frame comes by and keeps what it needs for later frames
 * in its own fields. The barrier and scope plugins also undo their change in OnDestroy, because a
 * skill can end before the track does. The distance plugin has nothing to undo there and only
 * forgets its camera on reset.
 */
#include "skill/plugins/camera/CameraControlPlugins.h"

#include <algorithm>

#include "camera/controller/PlayerCameraController.h"
#include "core/Debugger.h"
#include "engine/base/Text.h"
#include "engine/device/Application.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shape.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/Difference.h"

using namespace engine;
using BraskEngine::PlayerCameraController;
using SkillsEditor::Framework::Common;
using SkillsEditor::Framework::DataControl;
using SkillsEditor::Framework::TimeDataStr;

namespace SkillsEditor::Plugin {

// This class overrides ControlTime, where the other two plugins override Control; the flag goes
// with that choice.
CameraDistancePlugin::CameraDistancePlugin() {
    m_plauginName = "相机距离插件";
    m_openControlTime = true;
}

// Outside play the scene camera is taken instead of the main one. If none is set there, `_camera`
// keeps its former value, whereas a missing main camera in play empties it. ControlTime returns
// before this call when not playing, so the scene branch serves other callers.
void CameraDistancePlugin::FindCamera() {
    if (Application::IsPlaying()) {
        if (!Camera::Main()) {
            Common::LogWarning("Main camera is null!");
            _camera = {};
            return;
        }
        _camera = Difference::Difference::GetCameraMian();
        return;
    }
    const Handle<GameObject> sceneCamera = DataControl::instance().m_sceneCamera;
    if (!sceneCamera) {
        Common::LogError("场景相机未设置！");
        return;
    }
    _camera = sceneCamera->GetComponent<Camera>();
}

void CameraDistancePlugin::ControlTime(const TimeDataStr& data, int worldFrame, float /*time*/) {
    if (!Application::IsPlaying()) {
        return;
    }
    const int c = Common::GetPluginFrame(data, worldFrame);
    // The starting field of view is read once, on frame 0, before this plugin has written to the
    // camera. Reading it later would take an already blended value as the origin.
    if (c == 0) {
        FindCamera();
        if (!_camera) {
            return;
        }
        _originFOV = _camera->FieldOfView();
        // The values travel as a plain list without names, so their order is part of the contract
        // with the receiver.
        SendEvent(SkillConstEvent::SET_CAMERA_DISTANCE, std::vector<Value>{Distance, Speed, ResetDelay, ResetSpeed});
    }
    // Besides frames before the track, this stops later frames for which no camera was found on
    // frame 0; the blend would have no origin.
    if (c < 0 || !_camera) {
        return;
    }
    const int span = data.endFrame - data.startFrame;
    // A track of one frame has no way to go: it is at its end at once.
    const float progress = span > 0 ? static_cast<float>(c) / static_cast<float>(span) : 1.0f;
    // With a start of 60, a `FOV` of 40 and a track from frame 10 to 30, c = 5 gives progress 5 /
    // 20 = 0.25 and a field of view of 55.
    const float fov = _originFOV + progress * (FOV - _originFOV);
    // A frame past the end gives a progress above 1, which the clamp holds at `FOV`. The bounds go
    // through min and max because the blend may run either way, and std::clamp needs the lower one
    // first.
    _camera->SetFieldOfView(std::clamp(fov, std::min(_originFOV, FOV), std::max(_originFOV, FOV)));
}

// With the camera emptied, ControlTime does nothing until a new frame 0 finds one again.
void CameraDistancePlugin::OnReset() {
    _camera = {};
    _originFOV = 0;
}

CameraBarrierPlugin::CameraBarrierPlugin() {
    m_plauginName = "摄像机遮挡剔除插件";
}

// The camera is looked up when the cached handle is empty and kept after that. The result can
// still be empty, so Control tests it.
Handle<Camera> CameraBarrierPlugin::_GetMainCamera() {
    if (!_mainCamera) {
        _mainCamera = Difference::Difference::GetCameraMian();
    }
    return _mainCamera;
}

// The end frame is exclusive: for a track from 10 to 20, frames 10 to 19 may test and frame 20
// already puts the objects back.
void CameraBarrierPlugin::Control(const TimeDataStr& data, int worldFrame) {
    if (worldFrame < data.startFrame || worldFrame >= data.endFrame) {
        _ReplyGameObjectMask();
        return;
    }
    const int frame = worldFrame - data.startFrame;
    // The layer names are resolved on frame 0 only, so a name changed during the track has no
    // effect until the next run.
    if (frame == 0) {
        _maskLayer = Layers::GetMask(Text::Split(m_maskLayers, ','));
        _maskHidden = Layers::NameToLayer(m_maskHidden);
    }
    // This must come before the modulo below, which would divide by zero.
    if (m_checkFrame == 0) {
        m_checkFrame = 1;
    }
    // With a step of 5 the cast runs on frames 0, 5, 10 and so on. Frame 0 is let through whatever
    // the step is.
    if (frame != 0 && m_checkFrame != -1 && frame % m_checkFrame != 0) {
        return;
    }
    _isShowScene = true;
    const Handle<Camera> camera = _GetMainCamera();
    const Handle<GameObject> caster = GetOneselfGameObject();
    if (!camera || !caster) {
        return;
    }
    // The topmost object above the caster is kept for _MoveGameObjectMask, which leaves it on its
    // layer.
    _oneselfGameObject = caster->GetTransform()->Root()->GetGameObject();
    const Vector3 from = camera->GetTransform()->Position();
    const Vector3 at = caster->GetTransform()->Position();
    // With the camera at (0, 0, 10), the caster at the origin and `m_pos` (0, 0, 2), the aim is
    // (0, 0, 2). The cast then runs 8 units toward the caster, plus `m_lenAmend`, which is 9 with
    // the default of 1.
    const Vector3 aim = at + Quaternion::LookRotation((from - at).Normalized()) * m_pos;
    const Vector3 toward = aim - from;
    const Vector3 half(m_maskRadius, m_maskRadius, m_maskRadius);
    _MoveGameObjectMask(
        Physics::CastAll(Shape::Box(from, half), toward.Normalized(), toward.Magnitude() + m_lenAmend, _maskLayer));
}

// Records each blocker's layer before changing it, since _ReplyGameObjectMask has no other source
// for it.
void CameraBarrierPlugin::_MoveGameObjectMask(const std::vector<RaycastHit>& hits) {
    // A hidden layer name that resolves to no valid index ends the call before anything is moved
    // or recorded.
    if (_maskHidden < 0 || _maskHidden >= Layers::kCount) {
        Debugger::LogError("CameraBarrierPlugin: there is no layer \"" + m_maskHidden +
                           "\" to hide the view's blockers on");
        return;
    }
    for (const RaycastHit& hit : hits) {
        if (!hit.collider) {
            continue;
        }
        const Handle<GameObject> obj = hit.collider->GetGameObject();
        // Skipping objects already on the hidden layer keeps the record right: an object hit again
        // by a later cast, or through a second collider, would otherwise be listed with the hidden
        // layer as its original one.
        if (obj->Layer() == _maskHidden || obj == _oneselfGameObject) {
            continue;
        }
        _maskGameObjectList.push_back({obj->Layer(), obj});
        Common::SetLayerOnAll(obj, _maskHidden);
    }
}

// Control calls this on each frame outside the track, so it must be harmless to repeat: the list
// is cleared at the end, and a second call finds nothing to move. Entries whose handle has become
// empty are passed over.
void CameraBarrierPlugin::_ReplyGameObjectMask() {
    _isShowScene = false;
    for (const MaskGameObject& moved : _maskGameObjectList) {
        if (moved.obj) {
            Common::SetLayerOnAll(moved.obj, moved.layer);
        }
    }
    _maskGameObjectList.clear();
}

void CameraBarrierPlugin::OnDestroy() {
    _ReplyGameObjectMask();
}

TRCameraScopePlugin::TRCameraScopePlugin() {
    m_plauginName = "相机范围插件";
}

void TRCameraScopePlugin::Control(const TimeDataStr& data, int worldFrame) {
    if (!Application::IsPlaying()) {
        return;
    }
    // Without a controller nothing is narrowed and `_isNarrowed` stays as it was, so the flag is
    // raised only after limits were really set.
    const Handle<PlayerCameraController> controller = PlayerCameraController::Instance;
    if (!controller) {
        return;
    }
    if (worldFrame == data.startFrame) {
        controller->SetLimitAngle(XRotationMin, XRotationMax, YRotationMin, YRotationMax, false, true);
        _isNarrowed = true;
    }
    // This test follows the start test on purpose: on a track whose start and end are the same
    // frame, the limits are set and put back within one call.
    if (worldFrame == data.endFrame) {
        controller->ResetLimitAngle();
        _isNarrowed = false;
    }
}

void TRCameraScopePlugin::OnDestroy() {
    // A skill cut short before the end frame would leave the player's camera narrowed, and the next scope would
    // then remember the narrowed limits as the player's own.
    if (!_isNarrowed) {
        return;
    }
    // Cleared before the controller is looked up, so a repeated call does nothing even if the
    // controller has gone.
    _isNarrowed = false;
    if (const Handle<PlayerCameraController> controller = PlayerCameraController::Instance) {
        controller->ResetLimitAngle();
    }
}

// The authored settings are registered as Saved and Scripted, the state of a run as Scripted only.
// A new field should follow the same split.
void CameraDistancePlugin::Describe(ClassBuilder<CameraDistancePlugin>& type) {
    using Self = CameraDistancePlugin;
    type.Field("Distance", &Self::Distance, Saved | Scripted)
        .Field("Speed", &Self::Speed, Saved | Scripted)
        .Field("FOV", &Self::FOV, Saved | Scripted)
        .Field("ResetDelay", &Self::ResetDelay, Saved | Scripted)
        .Field("ResetSpeed", &Self::ResetSpeed, Saved | Scripted)
        .Field("_camera", &Self::_camera, Scripted)
        .Field("_originFOV", &Self::_originFOV, Scripted)
        .Method("FindCamera", &Self::FindCamera, Scripted)
        .Method("OnReset", &Self::OnReset, Scripted);
}

void CameraBarrierPlugin::MaskGameObject::Describe(ClassBuilder<MaskGameObject>& type) {
    type.Field("layer", &MaskGameObject::layer, Scripted).Field("obj", &MaskGameObject::obj, Scripted);
}

void CameraBarrierPlugin::Describe(ClassBuilder<CameraBarrierPlugin>& type) {
    using Self = CameraBarrierPlugin;
    type.Field("m_maskLayers", &Self::m_maskLayers, Saved | Scripted)
        .Field("m_maskHidden", &Self::m_maskHidden, Saved | Scripted)
        .Field("m_maskRadius", &Self::m_maskRadius, Saved | Scripted)
        .Field("m_checkFrame", &Self::m_checkFrame, Saved | Scripted)
        .Field("m_lenAmend", &Self::m_lenAmend, Saved | Scripted)
        .Field("m_pos", &Self::m_pos, Saved | Scripted)
        .Field("_mainCamera", &Self::_mainCamera, Scripted)
        .Field("_maskGameObjectList", &Self::_maskGameObjectList, Scripted)
        .Field("_maskLayer", &Self::_maskLayer, Scripted)
        .Field("_maskHidden", &Self::_maskHidden, Scripted)
        .Field("_isShowScene", &Self::_isShowScene, Scripted)
        .Field("_oneselfGameObject", &Self::_oneselfGameObject, Scripted)
        .Method("_MoveGameObjectMask", &Self::_MoveGameObjectMask, Scripted)
        .Method("_ReplyGameObjectMask", &Self::_ReplyGameObjectMask, Scripted)
        .Method("_GetMainCamera", &Self::_GetMainCamera, Scripted);
}

void TRCameraScopePlugin::Describe(ClassBuilder<TRCameraScopePlugin>& type) {
    using Self = TRCameraScopePlugin;
    type.Field("XRotationMin", &Self::XRotationMin, Saved | Scripted)
        .Field("XRotationMax", &Self::XRotationMax, Saved | Scripted)
        .Field("YRotationMin", &Self::YRotationMin, Saved | Scripted)
        .Field("YRotationMax", &Self::YRotationMax, Saved | Scripted)
        .Method("OnReset", &Self::OnReset, Scripted);
}

}  // namespace SkillsEditor::Plugin
