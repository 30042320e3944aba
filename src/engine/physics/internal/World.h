#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/physics/internal/ColliderTree.h"
#include "engine/physics/internal/Dynamics.h"
#include "engine/physics/internal/Joint.h"
#include "engine/physics/internal/Touches.h"
#include "engine/scene/Layers.h"

namespace engine::physics {

/// What stands behind `Physics`. Contacts come from the simulation; triggers take no part in that, and are tested
/// exactly against the tree once it has run.
class World {
public:
    /// Never destroyed, since colliders may outlive the statics.
    static World& Get();

    ColliderTree& Colliders() { return m_colliders; }
    /// Made on first use: the simulation's pools are large, and a scene without bodies or obstacles needs none.
    Dynamics& GetDynamics();

    void AddBody(Body& body) { m_bodies.push_back(&body); }
    void RemoveBody(Body& body) { std::erase(m_bodies, &body); }
    void AddJoint(Joint& joint) { m_joints.push_back(&joint); }
    void RemoveJoint(Joint& joint) { std::erase(m_joints, &joint); }
    /// Before the body leaves the simulation.
    void DropJointsOf(const btRigidBody& body);
    void AddMover(Fixture& fixture) { m_movers.emplace(fixture.Serial(), &fixture); }
    void RemoveMover(const Fixture& fixture) { m_movers.erase(fixture.Serial()); }

    const Vector3& Gravity() const { return m_gravity; }
    void SetGravity(const Vector3& gravity);
    bool LayersMeet(int layer, int otherLayer) const { return (m_ignoredLayers[layer] & Layers::Bit(otherLayer)) == 0; }
    void SetLayersMeet(int layer, int otherLayer, bool meet);

    /// Throws when called from a listener.
    void Advance(float seconds);
    /// Tells the listeners of the last advance, unless they know of it.
    void ReportTouches();

private:
    World();

    void MoveBodies(float seconds);
    void CollectContacts();
    void CollectOverlaps();
    bool CanTrigger(const Fixture& a, const Fixture& b) const;

    ColliderTree m_colliders;
    std::unique_ptr<Dynamics> m_dynamics;
    Touches m_touches;
    std::vector<Body*> m_bodies;
    std::vector<Joint*> m_joints;
    std::map<uint64_t, Fixture*> m_movers;
    Vector3 m_gravity = {0, -9.81f, 0};
    std::array<int, Layers::kCount> m_ignoredLayers = {};
    bool m_hasUnreportedStep = false;
    bool m_isReporting = false;
};

}  // namespace engine::physics
