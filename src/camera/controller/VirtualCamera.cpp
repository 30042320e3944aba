/*
 * Keeps the enabled virtual cameras in one list, in the order they were enabled, so the back of
 * the list is the live one. BlendMainCamera saves the main camera's pose in s_borrowed and
 * overwrites it with a weighted mix; GiveBackMainCamera writes the saved pose back and empties the
 * record. The two have to alternate: a fresh pose is saved only when the record holds no camera or
 * another one, so without the give-back the blend would go on from an old pose.
 */
#include "camera/controller/VirtualCamera.h"

#include <algorithm>

#include "engine/graphics/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace BraskEngine {

std::vector<Handle<VirtualCamera>>& VirtualCamera::Enabled() {
    static std::vector<Handle<VirtualCamera>> enabled;
    return enabled;
}

Handle<VirtualCamera> VirtualCamera::Live() {
    auto& enabled = Enabled();
    // Handles that no longer test true are dropped first, so back() falls to the latest one that
    // still exists.
    std::erase_if(enabled, [](const Handle<VirtualCamera>& one) { return !one; });
    return enabled.empty() ? Handle<VirtualCamera>() : enabled.back();
}

float VirtualCamera::Weight() const {
    if (m_liveFor < 0) {
        return 0;
    }
    // Without a blend time the pose counts in full from its first blended frame, and the division
    // below never meets a zero.
    if (m_blendTime <= 0) {
        return 1;
    }
    const float t = Mathf::Clamp01(m_liveFor / m_blendTime);
    // Eased at both ends, so the view neither jumps off nor lands hard.
    return t * t * (3 - 2 * t);
}

void VirtualCamera::OnEnable() {
    auto& enabled = Enabled();
    // Removing the old entry first keeps one entry for each camera and moves one that is enabled
    // again to the back, where it becomes live.
    std::erase(enabled, Handle<VirtualCamera>(this));
    enabled.push_back(Handle<VirtualCamera>(this));
    m_liveFor = -1;
}

void VirtualCamera::OnDisable() {
    std::erase(Enabled(), Handle<VirtualCamera>(this));
    m_liveFor = -1;
}

void VirtualCamera::BlendMainCamera() {
    const Handle<VirtualCamera> live = Live();
    const Handle<Camera> camera = Camera::Main();
    if (!live || !camera) {
        return;
    }
    const Handle<Transform> own = live->GetTransform();
    if (live->LookAt) {
        const Vector3 toward = live->LookAt->Position() - own->Position();
        // Nearer than about a millionth of a unit there is no usable direction, so the rotation is
        // left as it was.
        if (toward.SqrMagnitude() > 1e-12f) {
            own->SetRotation(Quaternion::LookRotation(toward));
        }
    }
    const Handle<Transform> view = camera->GetTransform();
    if (s_borrowed.camera != view) {
        s_borrowed = {view, view->Position(), view->Rotation()};
    }
    // The first blended frame counts as 0 seconds. With a blend time of 0.3 and frames of 0.1 the
    // weights run 0, 0.26, 0.74, 1. Time advances for the live camera alone: one covered by a
    // later camera keeps its time and resumes from there.
    live->m_liveFor = live->m_liveFor < 0 ? 0 : live->m_liveFor + Time::DeltaTime();
    const float weight = live->Weight();
    view->SetPositionAndRotation(Vector3::Lerp(s_borrowed.position, own->Position(), weight),
                                 Quaternion::Slerp(s_borrowed.rotation, own->Rotation(), weight));
}

void VirtualCamera::GiveBackMainCamera() {
    // The record is emptied before the pose is written, so the next blend reads the controllers'
    // new pose and a second call in a row changes nothing.
    const Borrowed borrowed = s_borrowed;
    s_borrowed = {};
    if (borrowed.camera) {
        borrowed.camera->SetPositionAndRotation(borrowed.position, borrowed.rotation);
    }
}

void VirtualCamera::Describe(ClassBuilder<VirtualCamera>& type) {
    type.Field("LookAt", &VirtualCamera::LookAt, Saved | Scripted)
        .Field("m_blendTime", &VirtualCamera::m_blendTime, Saved | Scripted)
        .Property("Weight", &VirtualCamera::Weight, Scripted)
        .Method("Live", &VirtualCamera::Live, Scripted);
}

}  // namespace BraskEngine
