#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/internal/Solid.h"
#include "engine/scene/Transform.h"

namespace engine::physics {

class Body;

/// A collider's presence in the world, from `OnEnable` to `OnDisable`. Changes only mark it; `ColliderTree` has it
/// catch up before the next query or step. Towards the simulation it is a trigger, which takes no part, an obstacle,
/// which stands alone, or a part of a body.
class Fixture final : private TransformListener {
public:
    explicit Fixture(Collider& collider);
    ~Fixture();
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    /// Null while the collider is off.
    static Fixture* Of(const Collider& collider) { return collider.m_fixture.get(); }
    /// Null for a body's compound.
    static Fixture* Of(const btCollisionShape& form) { return static_cast<Fixture*>(form.getUserPointer()); }
    /// The obstacle, or that part of the body.
    static const Fixture& Of(const btCollisionObject& object, int partIndex);

    Collider& GetCollider() const { return m_collider; }
    /// No other fixture has it, not even a later one of the same collider.
    uint64_t Serial() const { return m_serial; }
    /// Null while the collider has no usable shape.
    const Solid* GetSolid() const { return m_solid ? &*m_solid : nullptr; }
    Body* GetBody() const { return m_body; }
    int Layer() const { return m_layer; }
    bool IsTrigger() const { return m_isTrigger; }
    /// Whether the world tests it against the others every step.
    bool IsMover() const { return m_isMover; }

    void MarkMoved();
    /// Leaves the simulation at once. It finds its layer, body and kind again when it catches up.
    void ResetRole();

private:
    friend class ColliderTree;

    void OnTransformMoved() override { MarkMoved(); }

    void CatchUp();
    void Rebuild(const Shape& shape);
    void TakeRole();
    void LeaveRole();
    void FollowMove();

    Collider& m_collider;
    uint64_t m_serial;
    std::optional<Solid> m_solid;

    bool m_hasRole = false;
    bool m_isTrigger = false;
    bool m_isMover = false;
    int m_layer = 0;
    Body* m_body = nullptr;
    std::unique_ptr<btCollisionObject> m_obstacle;

    btDbvtNode* m_leaf = nullptr;
    int m_staleIndex = -1;
};

}  // namespace engine::physics
