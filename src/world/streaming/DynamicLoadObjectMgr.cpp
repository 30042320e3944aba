/*
 * Turns the visibility of scene nodes, as a culling group sees it, into calls on two delegates
 * that the streamer sets. InitSceneObj builds the group from the nodes; from then on its state
 * changes pass through OnStateChanged to AddObjFunc or DelObjFunc. The queries read the same
 * group, so after ClearAllData no node is visible and Center falls back to zero until the next
 * InitSceneObj.
 */
#include "world/streaming/DynamicLoadObjectMgr.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/Transform.h"

#include <cmath>

using namespace engine;

namespace {

/// Three circles, one about each axis.
void WireSphere(const Vector3& center, float radius, const Color& color) {
    constexpr int kSegments = 24;
    for (int axis = 0; axis < 3; ++axis) {
        const auto point = [&](int step) {
            // Each of the 24 steps covers 15 degrees; the last segment runs from step 23 to step
            // 24, a full turn, which closes the circle.
            const float angle = static_cast<float>(step) * 2 * Mathf::kPi / kSegments;
            const float a = std::cos(angle) * radius;
            const float b = std::sin(angle) * radius;
            return center + (axis == 0 ? Vector3(0, a, b) : axis == 1 ? Vector3(a, 0, b) : Vector3(a, b, 0));
        };
        for (int step = 0; step < kSegments; ++step) {
            DebugLines::Add(point(step), point(step + 1), color);
        }
    }
}

}  // namespace

DynamicLoadObjectMgr& DynamicLoadObjectMgr::Instance() {
    static DynamicLoadObjectMgr instance;
    return instance;
}

void DynamicLoadObjectMgr::InitSceneObj(const std::vector<SceneNode>& nodes) {
    ClearAllData();
    m_culingGroup = std::make_unique<CullingGroup>();
    InitCamera();
    m_bs.clear();
    m_bs.reserve(nodes.size());
    for (const SceneNode& node : nodes) {
        m_bs.push_back({node.Center, node.Radius});
    }
    // Spheres are pushed in node order, so the index in a culling event is also the node's index
    // in the scene configuration.
    m_culingGroup->SetBoundingSpheres(m_bs, static_cast<int>(nodes.size()));
    m_culingGroup->onStateChanged = Bind(m_lifetime, [this](const CullingGroupEvent& event) { OnStateChanged(event); });
}

void DynamicLoadObjectMgr::OnStateChanged(const CullingGroupEvent& event) {
    if (event.isVisible) {
        AddObjFunc(event.index);
    } else {
        DelObjFunc(event.index);
    }
}

void DynamicLoadObjectMgr::ClearAllData() {
    if (m_culingGroup) {
        m_culingGroup->Dispose();
        m_culingGroup.reset();
    }
}

void DynamicLoadObjectMgr::InitCamera() {
    if (!m_culingGroup) {
        return;
    }
    const Handle<Camera> main = Camera::Main();
    // Runs every frame through UpdateObject, so the camera is set again only when the main camera
    // has changed.
    if (m_culingGroup->TargetCamera() != main) {
        m_culingGroup->SetTargetCamera(main);
    }
}

Vector3 DynamicLoadObjectMgr::Center() const {
    const Handle<Camera> camera = m_culingGroup ? m_culingGroup->TargetCamera() : nullptr;
    return camera ? camera->GetTransform()->Position() : Vector3::Zero();
}

bool DynamicLoadObjectMgr::IsInShowList(int index) const {
    // The bounds test lets callers pass an index left over from a larger scene and get false.
    return m_culingGroup && index >= 0 && index < m_culingGroup->BoundingSphereCount() &&
           m_culingGroup->IsVisible(index);
}

void DynamicLoadObjectMgr::DrawGizmo(float detectRadius) const {
    for (int index = 0; index < static_cast<int>(m_bs.size()); ++index) {
        if (IsInShowList(index)) {
            WireSphere(m_bs[index].position, m_bs[index].radius, Color::White());
        }
    }
    WireSphere(Center(), detectRadius, Color::Black());
}
