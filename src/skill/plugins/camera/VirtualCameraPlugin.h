#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/PluginBase.h"

namespace engine {
class Camera;
}

namespace SkillsEditor::Plugin {

/// Shows a pooled camera rig, tied to the caster, from the track's start frame to the frame before its end frame, so
/// that the main camera takes the view of the rig's virtual camera; then hides it and gives the main camera back as
/// it was when the rig was made. Raises 700 when the span begins and 701 when the camera is given back, also when the
/// skill ends in between.
class VirtualCameraPlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(VirtualCameraPlugin, Framework::PluginBase)

public:
    VirtualCameraPlugin();

    engine::Handle<engine::GameObject> m_GameObject;  ///< The rig template, with one or more virtual cameras.
    bool isFollow = true;
    bool isLookAt = false;
    engine::Handle<engine::GameObject> _sceneGameObject;
    engine::Vector3 _position;
    engine::Quaternion _rotation;
    engine::Vector3 _scale;
    engine::Matrix4x4 _originMatrix;
    int _sceneGameObjectFrame = 0;
    bool _isOver = false;
    bool _isStart = false;
    engine::Handle<engine::Camera> _mainCamera;

    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    engine::Handle<engine::GameObject> _GameObjectToScene();
    void _SaveCamera();
    void _RestoreCamera();
    void _SetVirtualCamera(engine::Handle<engine::GameObject> obj, engine::Handle<engine::GameObject> parent);
    engine::Handle<engine::Camera> _GetMainCamera();
    void OnDestroy() override;
    void OnReset() override;
};

}  // namespace SkillsEditor::Plugin
