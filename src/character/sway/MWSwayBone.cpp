/*
 * Turns the bones under m_Root into a tree of particles and drives their sway each frame.
 * SetupParticles fills m_Particles, parents before children, and spreads the settings along the
 * chains. PreUpdate then puts the bones back in their stored local pose, and LateUpdate advances
 * the simulation and, in the editor, draws it. Colliders and excluded bones can be given as paths;
 * BindPaths resolves them on enable and tries again before each update until it succeeds.
 * ResetParticlesPosition restarts the motion from the animated pose wherever the sway resumes.
 */
#include "character/sway/MWSwayBone.h"

#include <algorithm>

#include "character/LateOrder.h"
#include "character/sway/SkeletonPaths.h"
#include "character/sway/SwayBoneInfo.h"
#include "core/EngineExtends.h"
#include "core/GameState.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/DebugLines.h"
#include "render/pipeline/CustomGraphicsSettings.h"

namespace Morwen::Animation {

using namespace engine;

namespace {

// Keeps the order of the first occurrences. Null handles are left out, and two components on the
// same object give one path.
template <class T>
std::vector<std::string> DistinctPaths(const std::vector<Handle<T>>& components, std::string_view rootName) {
    std::vector<std::string> paths;
    for (const Handle<T> component : components) {
        if (!component) {
            continue;
        }
        std::string path = EngineExtends::GetPath(*component->GetTransform(), rootName);
        if (std::ranges::find(paths, path) == paths.end()) {
            paths.push_back(std::move(path));
        }
    }
    return paths;
}

}  // namespace

void MWSwayBone::OnLoaded() {
    // Saved values are forced into the ranges the simulation works with: rate and radius not
    // negative, the four shares between 0 and 1.
    m_UpdateRate = std::max(m_UpdateRate, 0.0f);
    m_Radius = std::max(m_Radius, 0.0f);
    for (float* share : {&m_Damping, &m_Elasticity, &m_Stiffness, &m_Inert}) {
        *share = Mathf::Clamp01(*share);
    }
}

void MWSwayBone::OnEnable() {
    ResetParticlesPosition();
    BindPaths();
}

void MWSwayBone::PreUpdate() {
    // Last frame's sway is taken off the bones first, so that it is not carried into this frame's
    // pose.
    if (IsSimulated()) {
        InitTransforms();
    }
    BindPaths();
}

void MWSwayBone::LateUpdate() {
    if (m_DistantDisable) {
        CheckDistance();
    }
    if (IsSimulated()) {
        // Read again each frame, so a change of the quality setting takes effect at the next
        // update.
        m_isLowOverhead = Halvar::SRP::CustomGraphicsSettings::characterQuality != eGradeSettingLevel::Supreme;
        UpdateSwayBones(Time::DeltaTime());
    }
    // Only an editor's view shows these lines, so a player's build does not record them.
    if (BraskClient::GameState::IsEditor) {
        DrawParticles();
    }
}

void MWSwayBone::DrawParticles() const {
    constexpr int kSides = 12;
    for (const Particle& particle : m_Particles) {
        if (particle.m_ParentIndex >= 0) {
            DebugLines::Add(m_Particles[particle.m_ParentIndex].m_Position, particle.m_Position, Color::White());
        }
        const float radius = particle.m_Radius * m_ObjectScale;
        if (radius <= 0) {
            continue;
        }
        // A circle about each axis.
        for (int axis = 0; axis < 3; ++axis) {
            const auto around = [&](int side) {
                const float angle = Mathf::kPi * 2 * static_cast<float>(side) / kSides;
                Vector3 offset;
                // The two axes other than the current one span the circle: axis 0 uses y and z,
                // axis 1 uses z and x, axis 2 uses x and y.
                offset[(axis + 1) % 3] = Mathf::Cos(angle) * radius;
                offset[(axis + 2) % 3] = Mathf::Sin(angle) * radius;
                return particle.m_Position + offset;
            };
            for (int side = 0; side < kSides; ++side) {
                // Twelve sides make steps of 30 degrees; the last segment ends at side 12, a full
                // turn, which closes the circle.
                DebugLines::Add(around(side), around(side + 1), Color::Yellow());
            }
        }
    }
}

// Only the changes to and from 0 need extra work. Going to 0 returns the bones to their stored
// pose, as they would otherwise keep their last sway; leaving 0 restarts the particles, whose
// positions are out of date by then.
void MWSwayBone::SetWeight(float w) {
    if (w == m_Weight) {
        return;
    }
    if (w == 0) {
        InitTransforms();
    } else if (m_Weight == 0) {
        ResetParticlesPosition();
    }
    m_Weight = w;
}

// Measures against m_ReferenceObject, or the main camera if none is set. With neither, the last
// result stands.
void MWSwayBone::CheckDistance() {
    Handle<Transform> reference = m_ReferenceObject;
    if (const Handle<Camera> camera = reference ? nullptr : Camera::Main()) {
        reference = camera->GetTransform();
    }
    if (!reference) {
        return;
    }
    const float sqrDistance = (reference->Position() - GetTransform()->Position()).SqrMagnitude();
    // Squares are compared to save the root: a limit of 20 is tested as 400, and a distance of
    // exactly 20 still counts as near.
    const bool isFar = sqrDistance > m_DistanceToObject * m_DistanceToObject;
    // Coming back into range, the particles still hold the positions they had when the object went
    // far, so they are restarted.
    if (m_DistantDisabled && !isFar) {
        ResetParticlesPosition();
    }
    m_DistantDisabled = isFar;
}

void MWSwayBone::InitTransforms() {
    for (const Particle& particle : m_Particles) {
        // End particles have no bone and are skipped. The bone's present scale is kept, as only
        // position and rotation were stored.
        if (Transform* bone = particle.m_Transform) {
            bone->SetLocalPose(particle.m_InitLocalPosition, particle.m_InitLocalRotation, bone->LocalScale());
        }
    }
}

void MWSwayBone::ResetParticlesPosition() {
    if (ReadAnimatedPose()) {
        for (Particle& particle : m_Particles) {
            // Equal current and previous positions leave no leftover motion that would make the
            // bones jump at the next step.
            particle.m_Position = particle.m_PrevPosition = particle.animatedPosition;
        }
    }
    // Moved along as well, so that a jump of the whole object does not count as movement to react
    // to.
    m_ObjectPrevPosition = GetTransform()->Position();
}

void MWSwayBone::SetupParticles() {
    m_Particles.clear();
    if (!m_Root) {
        return;
    }
    // One axis stands for the whole scale, which presumes uniform scaling; the absolute value
    // keeps a mirrored object's radii positive.
    m_ObjectScale = std::abs(GetTransform()->LossyScale().x);
    m_ObjectPrevPosition = GetTransform()->Position();
    m_ObjectMove = {};
    // Must be zero before the walk, which only ever raises it, and final before UpdateParameters
    // divides by it.
    m_BoneTotalLength = 0;
    AppendParticles(m_Root, -1, 0);
    UpdateParameters();
}

// Adds one particle and then, depth first, those below it. A null bone means an end particle, a
// point beyond its parent's bone, so it needs a valid parentIndex. boneLength is the parent's
// distance from the root along the chain.
void MWSwayBone::AppendParticles(Transform* bone, int parentIndex, float boneLength) {
    const Transform* parentBone = parentIndex >= 0 ? m_Particles[parentIndex].m_Transform.Get() : nullptr;
    Particle particle = {.m_Transform = bone, .m_ParentIndex = parentIndex};
    if (bone) {
        particle.m_InitLocalPosition = bone->LocalPosition();
        particle.m_InitLocalRotation = bone->LocalRotation();
    } else {
        particle.m_EndOffset = EndOffsetBeyond(*parentBone);
    }
    particle.m_Position = bone ? bone->Position() : parentBone->TransformPoint(particle.m_EndOffset);
    particle.m_PrevPosition = particle.m_Position;
    if (parentBone) {
        particle.m_BoneLength = boneLength + Vector3::Distance(parentBone->Position(), particle.m_Position);
        // Holds the longest chain, not the sum of the branches: a bone 1 from the root and a child
        // 0.5 further on have lengths 1 and 1.5, and the total is 1.5.
        m_BoneTotalLength = std::max(m_BoneTotalLength, particle.m_BoneLength);
    }
    // Taken before the push, so it is this particle's own place, which its children store as their
    // parent.
    const int index = static_cast<int>(m_Particles.size());
    m_Particles.push_back(particle);
    if (!bone) {
        return;
    }

    const bool hasEnds = m_EndLength > 0 || m_EndOffset != Vector3::Zero();
    for (Transform* child : bone->Children()) {
        const bool isExcluded = std::ranges::find(m_Exclusions, Handle(child)) != m_Exclusions.end();
        if (!isExcluded || hasEnds) {
            // An excluded child is replaced by an end particle, and as that call stops at the null
            // bone, nothing below the child sways. Without end settings the whole branch is left
            // out.
            AppendParticles(isExcluded ? nullptr : child, index, particle.m_BoneLength);
        }
    }
    // The last bone of a chain gets an end particle, which gives it something to point at.
    if (bone->ChildCount() == 0 && hasEnds) {
        AppendParticles(nullptr, index, particle.m_BoneLength);
    }
}

// Gives the end point in the bone's local space. A positive m_EndLength takes precedence over
// m_EndOffset, which is read in the axes of this component's object.
Vector3 MWSwayBone::EndOffsetBeyond(const Transform& bone) const {
    if (m_EndLength <= 0) {
        return bone.InverseTransformPoint(GetTransform()->TransformDirection(m_EndOffset) + bone.Position());
    }
    if (!bone.Parent()) {
        return {m_EndLength, 0, 0};
    }
    // Mirrors the parent through the bone and scales the result. With the parent at height 0, the
    // bone at height 1, no rotation and unit scale, the mirrored point is at height 2, or 1 in
    // local terms; an m_EndLength of 0.5 puts the end 0.5 above the bone.
    return bone.InverseTransformPoint(bone.Position() * 2 - bone.Parent()->Position()) * m_EndLength;
}

// Needs a non-null m_Root and a finished m_BoneTotalLength.
void MWSwayBone::UpdateParameters() {
    m_LocalGravity = m_Root->InverseTransformDirection(m_Gravity);
    for (Particle& particle : m_Particles) {
        const auto along = [&](const AnimationCurve& curve) {
            // An empty curve, or a tree without length, leaves the base value unchanged and avoids
            // a division by zero.
            const bool applies = m_BoneTotalLength > 0 && !curve.IsEmpty();
            return applies ? curve.Evaluate(particle.m_BoneLength / m_BoneTotalLength) : 1;
        };
        // The curve is read at the particle's share of the longest chain, 0 at the root and 1 at
        // the farthest end. A damping of 0.4 with a curve value of 0.5 there gives 0.2.
        particle.m_Damping = Mathf::Clamp01(m_Damping * along(m_DampingDistrib));
        particle.m_Elasticity = Mathf::Clamp01(m_Elasticity * along(m_ElasticityDistrib));
        particle.m_Stiffness = Mathf::Clamp01(m_Stiffness * along(m_StiffnessDistrib));
        particle.m_Inert = Mathf::Clamp01(m_Inert * along(m_InertDistrib));
        particle.m_Radius = std::max(m_Radius * along(m_RadiusDistrib), 0.0f);
        // Derived from the clamped values, so both stay between 0 and 1: a damping of 0.2 gives
        // 0.04, a stiffness of 0.25 gives 0.5.
        particle.dampingForPerformance = particle.m_Damping * particle.m_Damping;
        particle.stiffnessForPerformance = std::sqrt(particle.m_Stiffness);
    }
}

// Forgets the skeleton root and both binding results, so that the paths are resolved anew. An
// active object then runs a whole update at once instead of waiting for the next frame.
void MWSwayBone::Reuse() {
    m_transBip001 = nullptr;
    m_bInitColliders = false;
    m_bInitExclusions = false;
    if (IsActiveAndEnabled()) {
        PreUpdate();
        LateUpdate();
    }
}

void MWSwayBone::BindPaths() {
    m_bInitColliders = IsSuccessSetColliders();
    m_bInitExclusions = IsSuccessSetExclusions();
}

bool MWSwayBone::HasSkeletonRoot() {
    m_transBip001 = FindSkeletonRoot(*GetTransform(), m_bip001, m_transBip001);
    return m_transBip001 != nullptr;
}

Handle<SwayColliderBase> MWSwayBone::GetCollider(std::string_view path) {
    if (!m_SwayBoneInfo) {
        m_SwayBoneInfo = GetComponentInParent<SwayBoneInfo>(true);
    }
    return m_SwayBoneInfo ? m_SwayBoneInfo->GetCollider(path) : nullptr;
}

bool MWSwayBone::IsSuccessSetColliders() {
    // Without paths the saved collider list is used as it stands. After a success the search is
    // not repeated until Reuse clears the flag.
    if (m_bInitColliders || m_CollidersPath.empty()) {
        return true;
    }
    if (!HasSkeletonRoot()) {
        return false;
    }
    m_Colliders.clear();
    for (const std::string& path : m_CollidersPath) {
        if (const Handle<SwayColliderBase> collider = GetCollider(path)) {
            m_Colliders.push_back(collider);
        }
    }
    // One collider found is enough, and paths that lead to none are left out; with none at all the
    // next BindPaths tries again.
    return !m_Colliders.empty();
}

bool MWSwayBone::IsSuccessSetExclusions() {
    if (m_bInitExclusions || m_ExclusionsPath.empty()) {
        return true;
    }
    if (!HasSkeletonRoot()) {
        return false;
    }
    // A failed attempt may have left some bones in the list, which would otherwise be added twice.
    m_Exclusions.clear();
    for (const std::string& path : m_ExclusionsPath) {
        const Handle<Transform> bone = FindBone(*m_transBip001, path);
        if (!bone) {
            // Unlike the colliders, the exclusions must all be found; a single missing bone makes
            // the whole binding be tried again.
            return false;
        }
        m_Exclusions.push_back(bone);
    }
    return true;
}

// The reverse of the binding: writes the current references down as paths relative to m_bip001,
// from which IsSuccessSetColliders and IsSuccessSetExclusions can find them again. An empty list
// also empties its paths.
void MWSwayBone::SetCollidersInfoAndExclusionsPath() {
    m_CollidersPath = DistinctPaths(m_Colliders, m_bip001);
    m_ExclusionsPath = DistinctPaths(m_Exclusions, m_bip001);
}

void MWSwayBone::Describe(ClassBuilder<MWSwayBone>& type) {
    BRASK_ENUM(UpdateMode, Normal, AnimatePhysics, UnscaledTime);
    BRASK_ENUM(FreezeAxis, None, X, Y, Z);
    type.ExecutionOrder(LateOrder::kSway)
        .Field("m_Root", &MWSwayBone::m_Root, Saved)
        .Field("m_UpdateRate", &MWSwayBone::m_UpdateRate, Saved)
        .Field("m_UpdateMode", &MWSwayBone::m_UpdateMode, Saved)
        .Field("m_Damping", &MWSwayBone::m_Damping, Saved)
        .Field("m_DampingDistrib", &MWSwayBone::m_DampingDistrib, Saved)
        .Field("m_Elasticity", &MWSwayBone::m_Elasticity, Saved)
        .Field("m_ElasticityDistrib", &MWSwayBone::m_ElasticityDistrib, Saved)
        .Field("m_Stiffness", &MWSwayBone::m_Stiffness, Saved)
        .Field("m_StiffnessDistrib", &MWSwayBone::m_StiffnessDistrib, Saved)
        .Field("m_Inert", &MWSwayBone::m_Inert, Saved)
        .Field("m_InertDistrib", &MWSwayBone::m_InertDistrib, Saved)
        .Field("m_Radius", &MWSwayBone::m_Radius, Saved)
        .Field("m_RadiusDistrib", &MWSwayBone::m_RadiusDistrib, Saved)
        .Field("m_EndLength", &MWSwayBone::m_EndLength, Saved)
        .Field("m_EndOffset", &MWSwayBone::m_EndOffset, Saved)
        .Field("m_Gravity", &MWSwayBone::m_Gravity, Saved)
        .Field("m_Force", &MWSwayBone::m_Force, Saved)
        .Field("m_EnableCollide", &MWSwayBone::m_EnableCollide, Saved)
        .Field("m_Colliders", &MWSwayBone::m_Colliders, Saved)
        .Field("m_Exclusions", &MWSwayBone::m_Exclusions, Saved)
        .Field("m_SwayBoneInfo", &MWSwayBone::m_SwayBoneInfo, Saved)
        .Field("m_FreezeAxis", &MWSwayBone::m_FreezeAxis, Saved)
        .Field("m_DistantDisable", &MWSwayBone::m_DistantDisable, Saved)
        .Field("m_ReferenceObject", &MWSwayBone::m_ReferenceObject, Saved)
        .Field("m_DistanceToObject", &MWSwayBone::m_DistanceToObject, Saved)
        .Field("m_CollidersPath", &MWSwayBone::m_CollidersPath, Saved)
        .Field("m_ExclusionsPath", &MWSwayBone::m_ExclusionsPath, Saved)
        .Field("m_bip001", &MWSwayBone::m_bip001, Saved)
        .Method("SetWeight", &MWSwayBone::SetWeight, ByName)
        .Method("SetCollidersInfoAndExclusionsPath", &MWSwayBone::SetCollidersInfoAndExclusionsPath, ByName);
}

}  // namespace Morwen::Animation
