#pragma once

#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::physics {

/// What stands behind `Physics2D`, `Rigidbody2D` and `Collider2D`: the library's world, a body for each enabled
/// rigid body and for each collider without one, and the touches from step to step. The library's objects are made
/// when first needed and dropped as soon as their owner is switched off. Main thread only.
class World2D final : b2ContactFilter {
public:
    /// Never destroyed, since colliders may outlive the statics.
    static World2D& Get();

    void AddCollider(Collider2D& collider);
    void RemoveCollider(const Collider2D& collider);
    /// Its form is built again before the next step or query.
    void Rebuild(const Collider2D& collider);

    void AddBody(Rigidbody2D& body);
    void RemoveBody(const Rigidbody2D& body);
    /// Null while the rigid body is off. Its settings and its colliders are brought up to date first.
    b2Body* Prepared(const Rigidbody2D& body);

    Vector2 Gravity() const;
    void SetGravity(const Vector2& gravity);

    void Advance(float seconds);
    /// Tells the listeners of the last advance, unless they know of it.
    void ReportTouches();

    std::vector<Handle<Collider2D>> Overlapping(const Vector2& point, int layerMask);
    bool Contains(const Collider2D& collider, const Vector2& point);

private:
    struct BodyState {
        Handle<Rigidbody2D> owner;  ///< Empty for the static body of a lone collider.
        b2Body* body = nullptr;
        b2Vec2 writtenPosition = {0, 0};
        float writtenAngle = 0;
    };

    struct ColliderState {
        Handle<Collider2D> collider;
        Handle<Rigidbody2D> owner;  ///< The rigid body it was built on.
        b2Fixture* fixture = nullptr;
        std::unique_ptr<BodyState> lone;  ///< Its own static body, when it has no rigid body.
        bool isStale = true;
    };

    struct Touch {
        Handle<Collider2D> first;
        Handle<Collider2D> second;
        bool isOverlap = false;
        Vector2 relativeVelocity;  ///< As the first sees it.
    };

    using Pair = std::pair<Handle<Collider2D>, Handle<Collider2D>>;

    World2D();

    bool ShouldCollide(b2Fixture* fixture, b2Fixture* other) override;

    /// Builds stale forms, and moves bodies whose transforms were written.
    void CatchUp();
    void Build(ColliderState& state);
    void Drop(ColliderState& state);
    void ApplySettings(BodyState& state);
    void ReadTransform(BodyState& state, bool force);
    void WriteTransform(BodyState& state);
    void CollectTouches();
    ColliderState* StateOf(const Collider2D& collider);
    BodyState* StateOf(const Rigidbody2D& body);

    b2World m_world;
    std::vector<std::unique_ptr<ColliderState>> m_colliders;  ///< In the order they were switched on.
    std::vector<std::unique_ptr<BodyState>> m_bodies;
    std::map<Pair, Touch> m_added;
    std::map<Pair, Touch> m_reported;
    bool m_hasUnreportedStep = false;
    bool m_isReporting = false;
};

}  // namespace engine::physics
