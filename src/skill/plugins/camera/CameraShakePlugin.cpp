/*
 * Turns the track's frame and time into calls on one `CameraShake` object. `ControlTime` has
 * `InitTarget` find the main camera and record its resting view matrix, then copies the settings
 * and calls `ShakeStart`, moves the shake on with `ShakeUpdate`, and calls `ShakeEnd` on the end
 * frame. `isInitTarget` and `isCameraShakeInit` carry this progress from one update to the next
 * until `OnReset` clears them.
 */
#include "skill/plugins/camera/CameraShakePlugin.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "skill/runtime/Difference.h"

using namespace engine;
using SkillsEditor::Framework::CameraShake;
using SkillsEditor::Framework::Common;
using SkillsEditor::Framework::ShakeType;
using SkillsEditor::Framework::TimeDataStr;

namespace SkillsEditor::Plugin {

CameraShakePlugin::CameraShakePlugin() {
    m_plauginName = "震屏组件";
    m_openControlTime = true;
}

ShakeType CameraShakePlugin::SelectedShakeType() const {
    // The index is saved with the skill and need not fit the list: with the default single entry,
    // -1 and 1 both fall back to `CameraMatrix`.
    if (selectedIndexOfShakeTypes < 0 || static_cast<size_t>(selectedIndexOfShakeTypes) >= shakeTypes.size()) {
        return ShakeType::CameraMatrix;
    }
    return shakeTypes[selectedIndexOfShakeTypes] == "LocalPosition" ? ShakeType::LocalPosition
                                                                    : ShakeType::CameraMatrix;
}

bool CameraShakePlugin::InitTarget() {
    // A camera that has gone since, or a plug-in read back from the editor's file, which keeps the flag but no
    // object, finds the main camera again.
    if (isInitTarget && target) {
        return true;
    }
    const Handle<Camera> camera = Difference::Difference::GetCameraMian();
    if (!camera) {
        Common::LogError("Camera is null");
        return false;
    }
    target = camera->GetGameObject();
    if (!target) {
        Common::LogError("Camera.gameObject is null");
        return false;
    }
    // Taken before this plug-in's first shake, so it is the view that a restart goes back to.
    originMatrix = camera->WorldToCameraMatrix();
    isInitTarget = true;
    return true;
}

void CameraShakePlugin::ControlTime(const TimeDataStr& data, int worldFrame, float time) {
    if (!InitTarget()) {
        return;
    }
    // Both ends belong to the span: with start 10 and end 20, frames 10 to 20 run. A track marked
    // `forever` skips this test.
    if (!data.forever && (worldFrame < data.startFrame || worldFrame > data.endFrame)) {
        return;
    }
    if (!camerashake) {
        camerashake = std::make_shared<CameraShake>();
    }
    // The flag starts the shake on the first update inside the span even when the start frame
    // itself was skipped, say 9 followed by 12. An update on the start frame starts it anew.
    // Settings are copied only here, so a value changed in mid-shake waits for the next start.
    if (worldFrame == data.startFrame || !isCameraShakeInit) {
        isCameraShakeInit = true;
        camerashake->target = target;
        camerashake->shaketype = SelectedShakeType();
        camerashake->shakeAmount = m_shakeAmount;
        camerashake->rotationAmount = m_rotationAmount;
        camerashake->distance = m_distance;
        camerashake->speed = m_speed;
        camerashake->guiShakeModifier = m_guiShakeModifier;
        camerashake->multiplyByTimeScale = m_timeScale;
        // A restart must not record the matrix that the running shake has moved.
        if (const Handle<Camera> camera = target->GetComponent<Camera>()) {
            if (!(camera->WorldToCameraMatrix() == originMatrix)) {
                camera->SetWorldToCameraMatrix(originMatrix);
            }
        }
        camerashake->ShakeStart(time);
    }
    camerashake->ShakeUpdate(time);
    // Comes after `ShakeUpdate`, so that the last update of the span leaves the view at rest
    // instead of displaced.
    if (worldFrame == data.endFrame) {
        camerashake->ShakeEnd();
    }
}

// Covers a skill that ends before its end frame. `camerashake` is made only inside the span, so a
// skill that never got there has nothing to put back.
void CameraShakePlugin::OnDestroy() {
    if (camerashake) {
        camerashake->ShakeEnd();
    }
}

// Clearing the target together with its flag makes the next update look the camera up again and
// record a new resting matrix.
void CameraShakePlugin::OnReset() {
    target = {};
    selectedIndexOfShakeTypes = 0;
    isCameraShakeInit = false;
    camerashake.reset();
    isInitTarget = false;
}

void CameraShakePlugin::Describe(ClassBuilder<CameraShakePlugin>& type) {
    using Self = CameraShakePlugin;
    type.Field("m_shakeAmount", &Self::m_shakeAmount, Saved | Scripted)
        .Field("m_rotationAmount", &Self::m_rotationAmount, Saved | Scripted)
        .Field("m_distance", &Self::m_distance, Saved | Scripted)
        .Field("m_speed", &Self::m_speed, Saved | Scripted)
        .Field("m_guiShakeModifier", &Self::m_guiShakeModifier, Saved | Scripted)
        .Field("m_timeScale", &Self::m_timeScale, Saved | Scripted)
        .Field("m_shakeType", &Self::m_shakeType, Saved | Scripted)
        .Field("shakeTypes", &Self::shakeTypes, Saved | Scripted)
        .Field("selectedIndexOfShakeTypes", &Self::selectedIndexOfShakeTypes, Saved | Scripted)
        .Field("isInitTarget", &Self::isInitTarget, Scripted)
        .Field("target", &Self::target, Scripted)
        .Field("isCameraShakeInit", &Self::isCameraShakeInit, Scripted)
        .Field("camerashake", &Self::camerashake, Scripted)
        .Field("originMatrix", &Self::originMatrix, Scripted)
        .Method("OnReset", &Self::OnReset, Scripted);
}

}  // namespace SkillsEditor::Plugin
