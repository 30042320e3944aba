#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "skill/plugins/camera/CameraShake.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/PluginBase.h"

namespace SkillsEditor::Plugin {

/// Shakes the main camera from the track's start frame to its end frame at full strength, and leaves it at rest on
/// every update of the end frame and when the skill ends early. Runs by time; raises no event.
class CameraShakePlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(CameraShakePlugin, Framework::PluginBase)

public:
    CameraShakePlugin();

    engine::Vector3 m_shakeAmount = {0.05f, 0.1f, 0.001f};
    engine::Vector3 m_rotationAmount;
    float m_distance = 0;  ///< 0 switches the position shake off.
    float m_speed = 25;
    float m_guiShakeModifier = 1;
    bool m_timeScale = true;
    std::string m_shakeType;  ///< Carried in the skill data; the mode comes from `shakeTypes`.
    std::vector<std::string> shakeTypes = {"CameraMatrix"};
    int selectedIndexOfShakeTypes = 0;  ///< An index outside `shakeTypes` selects `CameraMatrix`.
    bool isInitTarget = false;
    engine::Handle<engine::GameObject> target;
    bool isCameraShakeInit = false;
    std::shared_ptr<Framework::CameraShake> camerashake;
    engine::Matrix4x4 originMatrix = engine::Matrix4x4::Zero();

    void ControlTime(const Framework::TimeDataStr& data, int worldFrame, float time) override;
    void OnDestroy() override;
    void OnReset() override;

    /// The mode that `selectedIndexOfShakeTypes` picks.
    Framework::ShakeType SelectedShakeType() const;

private:
    /// Finds the camera once per use; false without one.
    bool InitTarget();
};

}  // namespace SkillsEditor::Plugin
