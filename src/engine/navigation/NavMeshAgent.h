#pragma once

#include <optional>

#include "engine/navigation/NavMesh.h"
#include "engine/scene/Behaviour.h"

namespace engine {

/// Walks its object to a destination, and keeps it on the map: when someone else moves the object, it slides along the
/// map's edges. Agents do not avoid each other.
class NavMeshAgent : public Behaviour {
    BRASK_CLASS(NavMeshAgent, Behaviour)

public:
    float speed = 3.5f;
    float acceleration = 8;
    float angularSpeed = 360;  ///< Degrees a second.
    float stoppingDistance = 0;
    float baseOffset = 0;  ///< The object's height over the map.
    int areaMask = NavMesh::kAllAreas;
    bool updateRotation = true;
    /// Halts it, and keeps its path.
    bool isStopped = false;

    /// False when the agent or the destination is off the map. A partial path is walked as far as it goes.
    bool SetDestination(const Vector3& destination);
    void ResetPath() { m_path.corners.clear(); }
    /// Puts it on the map near a place, and drops its path.
    bool Warp(const Vector3& position);
    void Move(const Vector3& offset);

    bool IsOnNavMesh() const { return Locate(Feet()).map != nullptr; }
    bool HasPath() const { return !m_path.corners.empty(); }
    NavMeshPathStatus PathStatus() const { return m_path.status; }
    /// The end of its path, or where it stands.
    Vector3 Destination() const { return HasPath() ? m_path.corners.back() : Feet(); }
    float RemainingDistance() const;
    const Vector3& Velocity() const { return m_velocity; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    Vector3 Feet() const { return GetTransform()->Position() - Vector3(0, baseOffset, 0); }
    NavMesh::Footing Locate(const Vector3& position) const {
        return NavMesh::Locate(position, NavMesh::kReach, areaMask);
    }
    void StandAt(const Vector3& feet);
    void SlideTo(const Vector3& goal);
    void Walk(float seconds);
    void Turn(float seconds);

    NavMeshPath m_path;  ///< The corners that are still ahead.
    std::optional<Vector3> m_lastFeet;
    Vector3 m_velocity;
};

}  // namespace engine
