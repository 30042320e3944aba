#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/culling/CullingGroup.h"
#include "world/streaming/SceneObject.h"

/// Feeds the streamer with the visibility of every node of the scene in use: one sphere per node, in node order, on a
/// culling group that watches the main camera. Main thread only.
class DynamicLoadObjectMgr {
public:
    using OnChangeObject = engine::Delegate<void(int)>;

    static DynamicLoadObjectMgr& Instance();

    /// Called with a node's index when its sphere comes into view, and when it leaves it.
    OnChangeObject AddObjFunc;
    OnChangeObject DelObjFunc;

    /// Makes the culling group anew for these nodes.
    void InitSceneObj(const std::vector<SceneNode>& nodes);
    /// Drops the culling group: every node then counts as unseen.
    void ClearAllData();
    /// Keeps the culling group on the present main camera.
    void InitCamera();
    void UpdateObject() { InitCamera(); }
    /// Of the culling group's camera; zero without one.
    engine::Vector3 Center() const;
    bool IsInShowList(int index) const;
    bool HasCullingGroup() const { return m_culingGroup != nullptr; }
    /// Wire spheres of the visible nodes, and the creation radius around the camera.
    void DrawGizmo(float detectRadius) const;

private:
    void OnStateChanged(const engine::CullingGroupEvent& event);

    std::unique_ptr<engine::CullingGroup> m_culingGroup;
    std::vector<engine::BoundingSphere> m_bs;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
};
