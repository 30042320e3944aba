#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

class MWWaterVolume;

/// Floats the rigid body beside it on a `MWWaterVolume`. On entering the water's trigger the prop cuts itself once
/// into a lattice of voxels; in each physics step every voxel pushes up as much as it is under water, tilted toward
/// the surface, and the body's drags blend toward their values in water. They keep the last of those once it leaves.
/// Main thread only; the forces are applied in the fixed step.
class MWFloatingObj : public engine::Behaviour, public engine::ITriggerListener {
    BRASK_CLASS(MWFloatingObj, engine::Behaviour)

public:
    /// What the fully submerged prop is pushed by.
    engine::Vector3 CalculateMaxBuoyancyForce() const;
    /// Voxel centres in this object's space, those that lie inside the collider; none for a voxel size of zero.
    std::vector<engine::Vector3> CutIntoVoxels();

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool calculateDensity = false;
    float density = 0.75f;
    float normalizedVoxelSize = 0.5f;  ///< A voxel's edge as a share of the collider's bounds, in each axis.
    float dragInWater = 1;
    float angularDragInWater = 1;
    engine::Handle<MWWaterVolume> water;
    engine::Handle<engine::Collider> collider;
    engine::Handle<engine::Rigidbody> rigidbody;
    float initialDrag = 0;
    float initialAngularDrag = 0;
    engine::Vector3 voxelSize;  ///< In world units, at no rotation.
    std::vector<engine::Vector3> voxels;
};

/// Keeps another object at the pose it had against this one when the game began, such as a floating prop's mast.
class MWFloatingTarget : public engine::Behaviour {
    BRASK_CLASS(MWFloatingTarget, engine::Behaviour)

protected:
    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::Transform> floatingTarget;
    engine::Quaternion deltaRotation;
    engine::Vector3 deltaPosition;
};
