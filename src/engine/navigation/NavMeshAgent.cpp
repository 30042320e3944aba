/*
 * Walks an object along the corners of a path while keeping its feet on the navigation map. Update
 * first notices whether something else has moved the object, slides it back along the map and
 * plans again, and only then walks and turns. All steps go through SlideTo, which starts from the
 * feet remembered by StandAt, so walls hold against outside movement too. An empty corner list
 * means that there is no path, and reached corners are removed from the front.
 */
#include "engine/navigation/NavMeshAgent.h"

namespace engine {
namespace {

/// An object that is put farther away than this has been carried there, and has not walked.
constexpr float kLongestStride = 3;

}  // namespace

bool NavMeshAgent::SetDestination(const Vector3& destination) {
    // A failed search empties m_path, so the agent also gives up its former destination.
    return NavMesh::CalculatePath(Feet(), destination, areaMask, m_path);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    const NavMesh::Footing footing = Locate(position);
    if (footing.map) {
        ResetPath();
        StandAt(footing.place.position);
    }
    return footing.map != nullptr;
}

void NavMeshAgent::Move(const Vector3& offset) {
    SlideTo(Feet() + offset);
    if (HasPath()) {
        // Destination returns by value, so the point survives when planning clears the corners.
        // After a partial path this is the end that could be reached, not the one first asked for.
        SetDestination(Destination());
    }
}

float NavMeshAgent::RemainingDistance() const {
    float distance = 0;
    Vector3 from = Feet();
    for (const Vector3& corner : m_path.corners) {
        // The exchange yields the previous point and moves `from` on to this corner. Feet at the
        // origin with corners (3, 0, 0) and (3, 0, 4) give 3 + 4 = 7.
        distance += Vector3::Distance(std::exchange(from, corner), corner);
    }
    return distance;
}

void NavMeshAgent::StandAt(const Vector3& feet) {
    GetTransform()->SetPosition(feet + Vector3(0, baseOffset, 0));
    // Read back from the transform, so that Update compares like with like and does not take
    // rounding for outside movement.
    m_lastFeet = Feet();
}

void NavMeshAgent::SlideTo(const Vector3& goal) {
    const bool hasWalked = m_lastFeet && Vector3::Distance(*m_lastFeet, Feet()) < kLongestStride;
    // Starting from the last feet makes edges block the way between. After a long jump the search
    // starts at the new place instead. If no map is near, the object stays where it is.
    if (const auto [map, place] = Locate(hasWalked ? *m_lastFeet : Feet()); map) {
        StandAt(map->MoveAlong(place, goal, NavMesh::FilterOf(areaMask)).position);
    }
}

void NavMeshAgent::Update() {
    // An empty m_lastFeet also differs, so the first update after enabling puts the object on the
    // map.
    if (m_lastFeet != Feet()) {
        Move(Vector3::Zero());
    }
    const float seconds = Time::DeltaTime();
    if (!HasPath() || isStopped) {
        m_velocity = Vector3::Zero();
    } else if (seconds > 0) {
        // Walk divides by the seconds, hence the test above, and sets the velocity that Turn then
        // faces.
        Walk(seconds);
        Turn(seconds);
    }
}

void NavMeshAgent::Walk(float seconds) {
    // Starts from the speed really achieved, so an agent held up by an edge has to accelerate
    // again. From rest, with acceleration 8, a step of 0.1 seconds gives 0.8.
    const float pace = Mathf::MoveTowards(m_velocity.XZ().Magnitude(), speed, acceleration * seconds);
    const float untilStop = RemainingDistance() - stoppingDistance;
    const Vector3 start = Feet();
    std::vector<Vector3>& corners = m_path.corners;
    float left = Mathf::Min(pace * seconds, Mathf::Max(untilStop, 0));
    while (!corners.empty()) {
        // Height is ignored, since the map decides it; a corner on a slope would otherwise use up
        // too much of the step.
        const Vector3 toCorner = (corners.front() - Feet()).WithY(0);
        const float distance = toCorner.Magnitude();
        SlideTo(Feet() + Vector3::ClampMagnitude(toCorner, left));
        if (left < distance) {
            break;
        }
        // What is left after a corner goes to the next one: with 1 to walk and a corner 0.4 away,
        // 0.6 remains.
        left -= distance;
        corners.erase(corners.begin());
    }
    // untilStop was measured before the step, so this asks whether the step was long enough to
    // arrive.
    if (untilStop <= pace * seconds) {
        ResetPath();
    }
    m_velocity = (Feet() - start) / seconds;
}

void NavMeshAgent::Turn(float seconds) {
    // Standing still or moving straight up gives no heading, so the rotation is kept.
    if (updateRotation && m_velocity.WithY(0) != Vector3::Zero()) {
        const Quaternion heading = Quaternion::LookRotation(m_velocity.WithY(0));
        GetTransform()->SetRotation(
            Quaternion::RotateTowards(GetTransform()->Rotation(), heading, angularSpeed * seconds));
    }
}

void NavMeshAgent::OnDisable() {
    ResetPath();
    // Forgets the old place, so that movement while disabled is not slid along the map from there.
    m_lastFeet.reset();
    m_velocity = Vector3::Zero();
}

void NavMeshAgent::Describe(ClassBuilder<NavMeshAgent>& type) {
    using A = NavMeshAgent;
    type.Field("speed", &A::speed, Saved | Scripted)
        .Field("acceleration", &A::acceleration, Saved | Scripted)
        .Field("angularSpeed", &A::angularSpeed, Saved | Scripted)
        .Field("stoppingDistance", &A::stoppingDistance, Saved | Scripted)
        .Field("baseOffset", &A::baseOffset, Saved | Scripted)
        .Field("areaMask", &A::areaMask, Saved | Scripted)
        .Field("updateRotation", &A::updateRotation, Saved | Scripted)
        .Field("isStopped", &A::isStopped, Scripted)
        .Property("isOnNavMesh", &A::IsOnNavMesh, Scripted)
        .Property("hasPath", &A::HasPath, Scripted)
        .Property("pathStatus", &A::PathStatus, Scripted)
        .Property("destination", &A::Destination, &A::SetDestination, Scripted)
        .Property("remainingDistance", &A::RemainingDistance, Scripted)
        .Property("velocity", &A::Velocity, Scripted)
        .Method("SetDestination", &A::SetDestination, Scripted)
        .Method("ResetPath", &A::ResetPath, Scripted)
        .Method("Warp", &A::Warp, Scripted)
        .Method("Move", &A::Move, Scripted);
}

}  // namespace engine
