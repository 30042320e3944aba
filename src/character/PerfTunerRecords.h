#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

/// One result of the facade's screen-rectangle selection, or one object that it keeps on the ground. Scripts hold
/// these by reference; the facade reuses a record whose object has died.
class RaycastGameObject {
    BRASK_CLASS(RaycastGameObject)

public:
    static constexpr int kRegistered = 0;
    static constexpr int kTarget = 1;
    static constexpr int kHitPoint = 2;
    static constexpr int kShowDistance = 3;

    RaycastGameObject() = default;
    explicit RaycastGameObject(engine::Handle<engine::GameObject> go);
    RaycastGameObject(float x, float y, float z, int type = kHitPoint);
    RaycastGameObject(engine::Handle<engine::GameObject> go, float x, float y, float z);

    bool IsTargetObj() const { return m_type == kTarget; }

    engine::Handle<engine::GameObject> m_go;
    engine::Vector3 m_lastPosition;  ///< The object's last known position, or the hit point.
    int m_type = kRegistered;
};

using RaycastGameObjectPtr = std::shared_ptr<RaycastGameObject>;

/// The two ends of a ray that the selection may show while debugging.
class RaycastDebug {
    BRASK_CLASS(RaycastDebug)

public:
    engine::Vector3 m_startV3;
    engine::Vector3 m_endV3;
};

/// An object taken out of its hierarchy, with what puts it back where it was.
struct TransformSnapShot {
    BRASK_RECORD(TransformSnapShot)

    TransformSnapShot() = default;
    /// Records the object's local pose now.
    TransformSnapShot(engine::Handle<engine::Transform> origin, engine::Handle<engine::Transform> originParent,
                      std::string tag);

    /// Back under the recorded parent with the recorded local pose; nothing once either is gone.
    void ReParent() const;

    engine::Handle<engine::Transform> m_origin;
    engine::Handle<engine::Transform> m_originParent;
    std::string m_tag;
    engine::Vector3 m_localPos;
    engine::Vector3 m_localScale;
    engine::Vector3 m_localEuler;
};
