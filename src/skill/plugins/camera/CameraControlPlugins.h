#pragma once

#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/object/Handle.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/PluginBase.h"

namespace engine {
class Camera;
class GameObject;
struct RaycastHit;
}  // namespace engine

namespace SkillsEditor::Plugin {

/// Turns the main camera's field of view from its value at the track's start to `FOV` at the end frame, and tells
/// Lua on the first frame the camera distance to move to (event 1000 with `Distance`, `Speed`, `ResetDelay` and
/// `ResetSpeed`). The field of view is not put back; Lua's reset is. In play only; runs by time.
class CameraDistancePlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(CameraDistancePlugin, Framework::PluginBase)

public:
    CameraDistancePlugin();

    float Distance = 0;
    float Speed = 0;
    float FOV = 0;  ///< Degrees, at the end frame.
    float ResetDelay = 0;
    float ResetSpeed = 0;
    engine::Handle<engine::Camera> _camera;
    float _originFOV = 0;

    void ControlTime(const Framework::TimeDataStr& data, int worldFrame, float time) override;
    void FindCamera();
    void OnReset() override;
};

/// While its track runs, moves the scenery between the main camera and the caster onto a layer that the camera does
/// not draw, testing every `m_checkFrame` frames, and puts every moved object back at the end frame or when the skill
/// ends. Objects stay hidden until then, even once they no longer block the view. Never reset for reuse.
class CameraBarrierPlugin : public Framework::PluginBase {
    BRASK_CLASS(CameraBarrierPlugin, Framework::PluginBase)

public:
    /// An object that was moved, and the layer it came from.
    struct MaskGameObject {
        BRASK_RECORD(MaskGameObject)

        int layer = 0;
        engine::Handle<engine::GameObject> obj;
    };

    CameraBarrierPlugin();

    std::string m_maskLayers;  ///< Layer names, separated by ",".
    std::string m_maskHidden;  ///< The layer that blocking objects go to.
    float m_maskRadius = 1;
    int m_checkFrame = 5;  ///< 0 is stored back as 1; -1 tests every frame.
    float m_lenAmend = 1;
    engine::Vector3 m_pos;  ///< The aim point from the caster, in a frame facing from the caster to the camera.
    engine::Handle<engine::Camera> _mainCamera;
    std::vector<MaskGameObject> _maskGameObjectList;
    int _maskLayer = 0;
    int _maskHidden = 0;
    bool _isShowScene = false;
    engine::Handle<engine::GameObject> _oneselfGameObject;

    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    void _MoveGameObjectMask(const std::vector<engine::RaycastHit>& hits);
    void _ReplyGameObjectMask();
    engine::Handle<engine::Camera> _GetMainCamera();
    void OnDestroy() override;
};

/// Narrows the player camera's allowed rotation from the track's start frame, and puts the player's own limits back
/// at the end frame or when the skill ends before it. In play only.
class TRCameraScopePlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(TRCameraScopePlugin, Framework::PluginBase)

public:
    TRCameraScopePlugin();

    float XRotationMin = engine::Mathf::kNaN;
    float XRotationMax = engine::Mathf::kNaN;
    float YRotationMin = engine::Mathf::kNaN;
    float YRotationMax = engine::Mathf::kNaN;

    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    void OnDestroy() override;
    void OnReset() override {}

private:
    /// The limits are narrowed by this use and not yet put back.
    bool _isNarrowed = false;
};

}  // namespace SkillsEditor::Plugin
