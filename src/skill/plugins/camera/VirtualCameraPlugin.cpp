/*
 * Drives a camera rig through three stretches of the track: hidden before the start frame, active
 * up to the end frame, then hidden again with the main camera put back. `Control` gets the rig
 * from `_GameObjectToScene`, which on first use saves the main camera, takes an instance and ties
 * its virtual cameras to the caster. `_isStart` and `_isOver` tell `OnDestroy` whether a span is
 * still open and must be closed there. `OnDestroy` has to come before `OnReset`, which drops the
 * handle to the rig without giving it back to the pool.
 */
#include "skill/plugins/camera/VirtualCameraPlugin.h"

#include "camera/controller/VirtualCamera.h"
#include "core/Debugger.h"
#include "engine/base/Log.h"
#include "engine/device/Application.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/Runtimes.h"
#include "skill/runtime/Difference.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "skill/runtime/TimeGroup.h"

using namespace engine;
using BraskEngine::VirtualCamera;
using SkillsEditor::Framework::Common;
using SkillsEditor::Framework::GameObjectCacheManager;
using SkillsEditor::Framework::TimeDataStr;

namespace SkillsEditor::Plugin {

VirtualCameraPlugin::VirtualCameraPlugin() {
    m_plauginName = "虚拟镜头插件";
}

Handle<Camera> VirtualCameraPlugin::_GetMainCamera() {
    // Looked up again only when the handle is empty, so saving and restoring work on the same
    // camera as long as it lives.
    if (!_mainCamera) {
        _mainCamera = Difference::Difference::GetCameraMian();
    }
    return _mainCamera;
}

void VirtualCameraPlugin::Control(const TimeDataStr& data, int worldFrame) {
    // While playing, the span ends once and later updates do nothing. Outside play the flag is
    // ignored, so the frame can be moved back into the span and the rig shows again.
    if (Application::IsPlaying() && _isOver) {
        return;
    }
    const Framework::TimeGroup* group = GetTimeGroup();
    if (group && group->m_isNotEffect) {
        return;
    }
    // Asked for before the frame is tested, so the rig is already made on an update ahead of the
    // start frame and the camera is saved at that moment.
    const Handle<GameObject> rig = _GameObjectToScene();
    if (!rig) {
        Debugger::LogError("[Skill Editor]（" + m_plauginName + "）made no camera rig, so the view stays the player's");
        return;
    }
    if (worldFrame < data.startFrame) {
        rig->SetActive(false);
        return;
    }
    // The end frame is outside the span: with start 10 and end 20 the rig is active on frames 10
    // to 19, and frame 20 gives the camera back.
    if (worldFrame < data.endFrame) {
        rig->SetActive(true);
        const int frame = worldFrame - data.startFrame;
        if (frame == 0) {
            SendEvent(SkillConstEvent::VIRTUAL_CAMERA_START_EVENT);
            _isStart = true;
            Framework::ComplexEffectsRuntime::instance().playGameObject(GetTimeGroupIndex(), rig, frame, GetFrameTime(),
                                                                        GetSpeed(), false, 0);
        }
        _sceneGameObjectFrame = frame;
        return;
    }
    rig->SetActive(false);
    _RestoreCamera();
    SendEvent(SkillConstEvent::VIRTUAL_CAMERA_END_EVENT);
    // Set after the camera is back and the event is sent, so that `OnDestroy` does not do both a
    // second time.
    _isOver = true;
    _isStart = false;
}

Handle<GameObject> VirtualCameraPlugin::_GameObjectToScene() {
    if (!m_GameObject) {
        Log::Error("[Skill Editor]（" + m_plauginName + "）粒子GameObject未设置！");
        return {};
    }
    if (_sceneGameObject) {
        return _sceneGameObject;
    }
    // Must come before the rig exists, since an active virtual camera may move the main camera and
    // the saved pose would then be the rig's.
    _SaveCamera();
    _sceneGameObject = InstantiateGameObject(m_GameObject, true);
    if (!_sceneGameObject) {
        return {};
    }
    _sceneGameObject->GetTransform()->SetPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
    if (const Framework::TimeGroup* group = GetTimeGroup()) {
        Common::SetLayerOnAll(_sceneGameObject, group->m_gameObjectLayer);
        Common::SetTagOnAll(_sceneGameObject, group->m_gameObjectTag);
    }
    // The rig is passed twice: the first argument walks down its children, while the second stays
    // the root that gets attached to the caster.
    _SetVirtualCamera(_sceneGameObject, _sceneGameObject);
    return _sceneGameObject;
}

void VirtualCameraPlugin::_SetVirtualCamera(Handle<GameObject> obj, Handle<GameObject> parent) {
    if (!obj) {
        return;
    }
    // The search goes depth first and does not look below an object that has a virtual camera. Its
    // siblings are still visited, so several cameras in separate branches are each set up.
    if (const Handle<VirtualCamera> virtualCamera = obj->GetComponent<VirtualCamera>()) {
        const Handle<GameObject> caster = GetOneselfGameObject();
        if (!caster) {
            return;
        }
        // Moves the whole rig under the caster, not just the object with the camera, so the rig's
        // inner layout is kept.
        if (isFollow) {
            parent->GetTransform()->SetParent(caster->GetTransform(), false);
        }
        if (isLookAt) {
            virtualCamera->LookAt = caster->GetTransform();
        }
        return;
    }
    const Handle<Transform> transform = obj->GetTransform();
    // Only the root is ever given a new parent, so the child list does not change during this
    // loop.
    for (int i = 0; i < transform->ChildCount(); ++i) {
        _SetVirtualCamera(transform->GetChild(i)->GetGameObject(), parent);
    }
}

// Position and rotation are kept in world space but scale in local space, and `_RestoreCamera`
// writes them back the same way. Without a camera the earlier values stay.
void VirtualCameraPlugin::_SaveCamera() {
    const Handle<Camera> camera = _GetMainCamera();
    if (!camera) {
        return;
    }
    const Handle<Transform> transform = camera->GetTransform();
    _originMatrix = camera->WorldToCameraMatrix();
    _position = transform->Position();
    _rotation = transform->Rotation();
    _scale = transform->LocalScale();
}

void VirtualCameraPlugin::_RestoreCamera() {
    const Handle<Camera> camera = _GetMainCamera();
    if (!camera) {
        return;
    }
    const Handle<Transform> transform = camera->GetTransform();
    // The pose goes back before the matrix is reset, because from the reset on the view follows
    // the transform again.
    transform->SetPositionAndRotation(_position, _rotation);
    transform->SetLocalScale(_scale);
    camera->SetWorldToCameraMatrix(_originMatrix);
    camera->ResetWorldToCameraMatrix();
}

void VirtualCameraPlugin::OnDestroy() {
    if (_sceneGameObject) {
        // The template's id tells the pool which template the instance belongs to; without a
        // template the instance is handed over alone.
        if (m_GameObject) {
            GameObjectCacheManager::instance().Free(_sceneGameObject, m_GameObject->InstanceId());
        } else {
            GameObjectCacheManager::instance().Free(_sceneGameObject);
        }
    }
    // The skill ended inside the span, so the end event that `Control` would have sent is sent
    // here and each start still gets its end.
    if (_isStart && !_isOver) {
        _RestoreCamera();
        SendEvent(SkillConstEvent::VIRTUAL_CAMERA_END_EVENT);
    }
    _sceneGameObject = {};
}

void VirtualCameraPlugin::OnReset() {
    _sceneGameObject = {};
    _sceneGameObjectFrame = 0;
    _isOver = false;
    _isStart = false;
    _mainCamera = {};
    // Needs the template handle, so it comes before the handle is cleared.
    AssetRemoveNum(m_GameObject);
    m_GameObject = {};
}

void VirtualCameraPlugin::Describe(ClassBuilder<VirtualCameraPlugin>& type) {
    using Self = VirtualCameraPlugin;
    // Only the template and the two switches are stored with the skill; the rest is running state
    // that scripts can reach.
    type.Field("m_GameObject", &Self::m_GameObject, Saved | Scripted)
        .Field("isFollow", &Self::isFollow, Saved | Scripted)
        .Field("isLookAt", &Self::isLookAt, Saved | Scripted)
        .Field("_sceneGameObject", &Self::_sceneGameObject, Scripted)
        .Field("_position", &Self::_position, Scripted)
        .Field("_rotation", &Self::_rotation, Scripted)
        .Field("_scale", &Self::_scale, Scripted)
        .Field("_originMatrix", &Self::_originMatrix, Scripted)
        .Field("_sceneGameObjectFrame", &Self::_sceneGameObjectFrame, Scripted)
        .Field("_isOver", &Self::_isOver, Scripted)
        .Field("_isStart", &Self::_isStart, Scripted)
        .Field("_mainCamera", &Self::_mainCamera, Scripted)
        .Method("_GameObjectToScene", &Self::_GameObjectToScene, Scripted)
        .Method("_SaveCamera", &Self::_SaveCamera, Scripted)
        .Method("_RestoreCamera", &Self::_RestoreCamera, Scripted)
        .Method("_SetVirtualCamera", &Self::_SetVirtualCamera, Scripted)
        .Method("_GetMainCamera", &Self::_GetMainCamera, Scripted)
        .Method("OnReset", &Self::OnReset, Scripted);
}

}  // namespace SkillsEditor::Plugin
