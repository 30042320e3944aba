#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"

namespace Morwen::Animation {

class SwayBoneInfo;
class SwayColliderBase;

/// Lets a bone and all below it swing after the animation, as hair, cloth or a tail does. Each bone is a particle that
/// keeps its speed, is drawn to its animated place, stays out of colliders and keeps its distance from its parent.
/// A bone whose animated place stands still repeats its last result, so a motionless chain freezes as it hangs.
class MWSwayBone : public engine::Behaviour {
    BRASK_CLASS(MWSwayBone, engine::Behaviour)

public:
    /// Only kept: the chain always moves in the late step, on scaled time.
    enum class UpdateMode { Normal, AnimatePhysics, UnscaledTime };
    /// Keeps each particle in the plane across this axis of its parent.
    enum class FreezeAxis { None, X, Y, Z };

    /// 1 sways freely; at 0 the bones are left alone.
    float GetWeight() const { return m_Weight; }
    void SetWeight(float w);

    /// Binds to the colliders and exclusions of a new wearer.
    void Reuse();
    engine::Handle<SwayColliderBase> GetCollider(std::string_view path);
    /// Records the present colliders and exclusions as paths.
    void SetCollidersInfoAndExclusionsPath();

    engine::Handle<engine::Transform> m_Root;
    float m_UpdateRate = 60;  ///< Steps a second, at the top character quality. Otherwise it is one a frame.
    UpdateMode m_UpdateMode = UpdateMode::Normal;

    // Each curve scales its value along the chain, from 0 at the root to 1 at the farthest tip.
    float m_Damping = 0.1f;
    engine::AnimationCurve m_DampingDistrib;
    float m_Elasticity = 0.1f;
    engine::AnimationCurve m_ElasticityDistrib;
    float m_Stiffness = 0.1f;
    engine::AnimationCurve m_StiffnessDistrib;
    float m_Inert = 0;  ///< The share of the model's own movement that makes nothing swing.
    engine::AnimationCurve m_InertDistrib;
    float m_Radius = 0;
    engine::AnimationCurve m_RadiusDistrib;

    // Either gives each tip one more particle: a share of the last bone further on, or at an offset.
    float m_EndLength = 0;
    engine::Vector3 m_EndOffset;

    engine::Vector3 m_Gravity;  ///< Acts only as far as the chain is turned away from how it hangs at rest.
    engine::Vector3 m_Force;
    bool m_EnableCollide = true;
    std::vector<engine::Handle<SwayColliderBase>> m_Colliders;
    std::vector<engine::Handle<engine::Transform>> m_Exclusions;
    FreezeAxis m_FreezeAxis = FreezeAxis::None;

    bool m_DistantDisable = false;
    engine::Handle<engine::Transform> m_ReferenceObject;  ///< Without one, the main camera.
    float m_DistanceToObject = 20;

    // Paths on the wearer, which begin with `m_bip001`.
    std::vector<std::string> m_CollidersPath;
    std::vector<std::string> m_ExclusionsPath;
    std::string m_bip001 = "Bip001";

protected:
    void OnLoaded() override;
    void Start() override { SetupParticles(); }
    void OnEnable() override;
    void OnDisable() override { InitTransforms(); }
    void Update() override { PreUpdate(); }
    void LateUpdate() override;

private:
    /// Positions are in the world.
    struct Particle {
        bool IsBone() const { return m_Transform.IsSet(); }

        engine::Handle<engine::Transform> m_Transform;  ///< None for an end particle.
        int m_ParentIndex = -1;
        float m_Damping = 0;
        float dampingForPerformance = 0;
        float m_Elasticity = 0;
        float m_Stiffness = 0;
        float stiffnessForPerformance = 0;
        float m_Inert = 0;
        float m_Radius = 0;
        float m_BoneLength = 0;  ///< Along the chain from the root.

        engine::Vector3 m_PrePos;  ///< The bone's animated place when the next three were worked out.
        engine::Vector3 m_CachePos1;
        engine::Vector3 m_CachePrePos1;
        engine::Vector3 m_CachePos2;

        engine::Vector3 m_Position;
        engine::Vector3 m_PrevPosition;
        engine::Vector3 m_EndOffset;  ///< In the parent bone's space.
        engine::Vector3 m_InitLocalPosition;
        engine::Quaternion m_InitLocalRotation;

        // Read from the bones once a frame.
        engine::Vector3 animatedPosition;
        engine::Vector3 animatedOffset;  ///< From the parent.
        engine::Quaternion rotation;     ///< In the world.
    };

    void SetupParticles();
    void AppendParticles(engine::Transform* bone, int parentIndex, float boneLength);
    engine::Vector3 EndOffsetBeyond(const engine::Transform& bone) const;
    void UpdateParameters();

    void PreUpdate();
    void BindPaths();
    bool HasSkeletonRoot();
    bool IsSuccessSetColliders();
    bool IsSuccessSetExclusions();

    bool IsSimulated() const { return m_Weight > 0 && !(m_DistantDisable && m_DistantDisabled); }
    void CheckDistance();
    void InitTransforms();
    void ResetParticlesPosition();

    void UpdateSwayBones(float deltaTime);
    /// False once a bone of the chain has been destroyed.
    bool ReadAnimatedPose();
    int CountSteps(float deltaTime);
    engine::Vector3 StepForce() const;
    void UpdateParticles1();
    void UpdateParticles2();
    void SkipUpdateParticles();
    void Collide(Particle& particle) const;
    void Freeze(Particle& particle, const Particle& parent) const;
    void ApplyParticlesToTransforms();
    /// For the editor: each particle's link to its parent, and its collision sphere.
    void DrawParticles() const;

    engine::Handle<SwayBoneInfo> m_SwayBoneInfo;
    engine::Handle<engine::Transform> m_transBip001;
    bool m_bInitColliders = true;
    bool m_bInitExclusions = true;

    std::vector<Particle> m_Particles;  ///< Parents first.
    engine::Vector3 m_LocalGravity;
    engine::Vector3 m_ObjectMove;
    engine::Vector3 m_ObjectPrevPosition;
    float m_BoneTotalLength = 0;
    float m_ObjectScale = 1;
    float m_evenScale = 0;  ///< Of the chain in the world, when it is the same along every axis; else 0.
    float m_Time = 0;
    float m_Weight = 1;
    bool m_DistantDisabled = false;
    bool m_isLowOverhead = false;
};

}  // namespace Morwen::Animation
