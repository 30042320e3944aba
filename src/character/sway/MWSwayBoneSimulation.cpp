#include <algorithm>

#include "character/sway/MWSwayBone.h"
#include "character/sway/SwayColliders.h"

namespace Morwen::Animation {

using namespace engine;

namespace {

constexpr int kMostStepsPerFrame = 3;

/// Draws a point to within `reach` of `anchor`.
void Tether(Vector3& point, const Vector3& anchor, float reach) {
    const Vector3 toAnchor = anchor - point;
    const float distance = toAnchor.Magnitude();
    if (distance > reach && distance > Mathf::kEpsilon) {
        point += toAnchor * ((distance - reach) / distance);
    }
}

/// A stiff bone may stray less far from its animated place.
void Stiffen(Vector3& point, const Vector3& rest, float length, float stiffness) {
    if (stiffness > 0) {
        Tether(point, rest, 2 * length * (1 - stiffness));
    }
}

void KeepLength(Vector3& point, const Vector3& parent, float length) {
    const Vector3 toParent = parent - point;
    const float distance = toParent.Magnitude();
    if (distance > 0) {
        point += toParent * ((distance - length) / distance);
    }
}

/// `Transform::InverseTransformPoint` climbs the whole skeleton; this needs only the cached matrix.
Vector3 ToLocal(const Matrix4x4& toWorld, const Vector3& point) {
    const Vector3 x = toWorld.GetColumn(0).XYZ();
    const Vector3 y = toWorld.GetColumn(1).XYZ();
    const Vector3 z = toWorld.GetColumn(2).XYZ();
    const Vector3 offset = point - toWorld.Position();
    const Vector3 across = Vector3::Cross(y, z);
    const float volume = Vector3::Dot(x, across);
    const Vector3 scaled = {Vector3::Dot(offset, across), Vector3::Dot(offset, Vector3::Cross(z, x)),
                            Vector3::Dot(offset, Vector3::Cross(x, y))};
    return volume != 0 ? scaled / volume : Vector3::Zero();
}

/// What `Quaternion::FromToRotation` gives, from the half-way quaternion, which needs no angle: this runs for every
/// bone of every chain in every frame.
Quaternion Turn(const Vector3& from, const Vector3& to) {
    const float lengths = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    const float alike = lengths + Vector3::Dot(from, to);
    if (lengths < Mathf::kEpsilon || alike < Mathf::kEpsilon * lengths) {
        // Nothing to turn, or half a turn, about any axis.
        return Quaternion::FromToRotation(from, to);
    }
    // That quaternion's length is the root of 2 * lengths * alike.
    const Vector3 axis = Vector3::Cross(from, to);
    const float unit = 1 / Mathf::Sqrt(2 * lengths * alike);
    return {axis.x * unit, axis.y * unit, axis.z * unit, alike * unit};
}

}  // namespace

void MWSwayBone::UpdateSwayBones(float deltaTime) {
    if (!m_Root || m_Particles.empty() || !ReadAnimatedPose()) {
        return;
    }
    const Matrix4x4& toWorld = GetTransform()->LocalToWorldMatrix();
    m_ObjectScale = toWorld.GetColumn(0).XYZ().Magnitude();
    m_ObjectMove = toWorld.Position() - std::exchange(m_ObjectPrevPosition, toWorld.Position());

    const int steps = CountSteps(deltaTime);
    for (int step = 0; step < steps; ++step) {
        UpdateParticles1();
        UpdateParticles2();
        m_ObjectMove = {};
    }
    if (steps == 0) {
        SkipUpdateParticles();
    }
    ApplyParticlesToTransforms();
}

namespace {

/// The scale of a world matrix that only turns, moves and scales alike along all axes; 0 for any other.
float EvenScale(const Matrix4x4& toWorld) {
    const Vector3 x = toWorld.GetColumn(0).XYZ();
    const Vector3 y = toWorld.GetColumn(1).XYZ();
    const Vector3 z = toWorld.GetColumn(2).XYZ();
    const float square = x.SqrMagnitude();
    const float tolerance = 1e-5f * square;
    const bool isEven = std::abs(y.SqrMagnitude() - square) <= tolerance &&
                        std::abs(z.SqrMagnitude() - square) <= tolerance && std::abs(Vector3::Dot(x, y)) <= tolerance &&
                        std::abs(Vector3::Dot(y, z)) <= tolerance && std::abs(Vector3::Dot(z, x)) <= tolerance;
    return isEven ? Mathf::Sqrt(square) : 0;
}

}  // namespace

bool MWSwayBone::ReadAnimatedPose() {
    m_evenScale = 0;
    bool isEven = true;
    for (Particle& particle : m_Particles) {
        const Transform* bone = particle.m_Transform;
        if (!bone && particle.IsBone()) {
            return false;
        }
        isEven = isEven && (!bone || bone->LocalScale().Equals(Vector3::One()));
        if (particle.m_ParentIndex < 0) {
            const Matrix4x4& toWorld = bone->LocalToWorldMatrix();
            particle.animatedPosition = toWorld.Position();
            particle.rotation = bone->Rotation();
            m_evenScale = EvenScale(toWorld);
            continue;
        }
        const Particle& parent = m_Particles[particle.m_ParentIndex];
        particle.animatedPosition =
            bone ? bone->LocalToWorldMatrix().Position() : parent.m_Transform->TransformPoint(particle.m_EndOffset);
        particle.animatedOffset = particle.animatedPosition - parent.animatedPosition;
    }
    if (!isEven) {
        m_evenScale = 0;
    }
    return true;
}

int MWSwayBone::CountSteps(float deltaTime) {
    if (m_isLowOverhead || m_UpdateRate <= 0) {
        return 1;
    }
    const float period = 1 / m_UpdateRate;
    int steps = 0;
    for (m_Time += deltaTime; m_Time >= period; m_Time -= period) {
        if (++steps == kMostStepsPerFrame) {
            m_Time = 0;
            break;
        }
    }
    return steps;
}

Vector3 MWSwayBone::StepForce() const {
    // The pose at rest already shows the gravity that points the way the chain hangs.
    const Vector3 down = m_Gravity.Normalized();
    const float borne = std::max(Vector3::Dot(m_Particles.front().rotation * m_LocalGravity, down), 0.0f);
    return (m_Gravity - down * borne + m_Force) * m_ObjectScale;
}

void MWSwayBone::UpdateParticles1() {
    const Vector3 force = StepForce();
    for (Particle& particle : m_Particles) {
        const bool isRoot = particle.m_ParentIndex < 0;
        // The root's `m_PrePos` stays zero, and must not hold back a chain that passes the world's origin.
        if (!isRoot && particle.IsBone() && particle.animatedPosition == particle.m_PrePos) {
            particle.m_PrevPosition = particle.m_CachePrePos1;
            particle.m_Position = particle.m_CachePos1;
            continue;
        }
        if (isRoot) {
            particle.m_PrevPosition = std::exchange(particle.m_Position, particle.animatedPosition);
        } else {
            const float damping = m_isLowOverhead ? particle.dampingForPerformance : particle.m_Damping;
            const Vector3 velocity = particle.m_Position - particle.m_PrevPosition;
            const Vector3 carried = m_ObjectMove * particle.m_Inert;
            particle.m_PrevPosition = particle.m_Position + carried;
            particle.m_Position += velocity * (1 - damping) + force + carried;
        }
        particle.m_CachePos1 = particle.m_Position;
        particle.m_CachePrePos1 = particle.m_PrevPosition;
    }
}

void MWSwayBone::UpdateParticles2() {
    for (Particle& particle : std::span(m_Particles).subspan(1)) {
        if (particle.IsBone() && particle.animatedPosition == particle.m_PrePos) {
            particle.m_Position = particle.m_CachePos2;
            continue;
        }
        particle.m_PrePos = particle.animatedPosition;

        const Particle& parent = m_Particles[particle.m_ParentIndex];
        const Vector3 rest = parent.m_Position + particle.animatedOffset;
        // Scaled with the model, for an end particle too: an unscaled length would pull it off its own rest place.
        const float length = particle.animatedOffset.Magnitude();
        const float stiffness = m_isLowOverhead ? particle.stiffnessForPerformance : particle.m_Stiffness;
        particle.m_Position += (rest - particle.m_Position) * particle.m_Elasticity;
        Stiffen(particle.m_Position, rest, length, Mathf::Lerp(1, stiffness, m_Weight));
        Collide(particle);
        Freeze(particle, parent);
        KeepLength(particle.m_Position, parent.m_Position, length);
        particle.m_CachePos2 = particle.m_Position;
    }
}

void MWSwayBone::SkipUpdateParticles() {
    Particle& root = m_Particles.front();
    root.m_PrevPosition = std::exchange(root.m_Position, root.animatedPosition);
    for (Particle& particle : std::span(m_Particles).subspan(1)) {
        const Vector3& parent = m_Particles[particle.m_ParentIndex].m_Position;
        const float length = particle.animatedOffset.Magnitude();
        particle.m_PrevPosition += m_ObjectMove;
        particle.m_Position += m_ObjectMove;
        Stiffen(particle.m_Position, parent + particle.animatedOffset, length,
                Mathf::Lerp(1, particle.m_Stiffness, m_Weight));
        KeepLength(particle.m_Position, parent, length);
    }
}

void MWSwayBone::Collide(Particle& particle) const {
    if (!m_EnableCollide) {
        return;
    }
    for (const SwayColliderBase* collider : m_Colliders) {
        if (collider && collider->IsEnabled()) {
            collider->Collide(particle.m_Position, particle.m_Radius * m_ObjectScale);
        }
    }
}

void MWSwayBone::Freeze(Particle& particle, const Particle& parent) const {
    if (m_FreezeAxis == FreezeAxis::None) {
        return;
    }
    Vector3 axis;
    axis[static_cast<int>(m_FreezeAxis) - static_cast<int>(FreezeAxis::X)] = 1;
    const Vector3 normal = parent.m_Transform->TransformDirection(axis);
    particle.m_Position -= normal * Vector3::Dot(particle.m_Position - parent.m_Position, normal);
}

void MWSwayBone::ApplyParticlesToTransforms() {
    for (Particle& particle : std::span(m_Particles).subspan(1)) {
        Particle& parent = m_Particles[particle.m_ParentIndex];
        Transform& parentBone = *parent.m_Transform;
        Transform* bone = particle.m_Transform;
        // In the parent's own space, which spares both bones the climb to the root for their world rotations.
        const Vector3 swung = parent.rotation.Inverse() * (particle.m_Position - parent.m_Position);
        Quaternion turn;
        if (parentBone.ChildCount() <= 1) {
            turn = Turn(bone ? bone->LocalPosition() : particle.m_EndOffset, swung);
            parentBone.SetLocalRotation(parentBone.LocalRotation() * turn);
            parent.rotation *= turn;
        }
        if (!bone) {
            continue;
        }
        // Where the chain is only turned and evenly scaled, the parent stands at its particle, and the place in its
        // space follows without its world matrix, which is then worked out once, when it is next read.
        bone->SetLocalPosition(m_evenScale > 0 ? turn.Inverse() * swung * (1 / m_evenScale)
                                               : ToLocal(parentBone.LocalToWorldMatrix(), particle.m_Position));
        particle.rotation = parent.rotation * bone->LocalRotation();
    }
}

}  // namespace Morwen::Animation
