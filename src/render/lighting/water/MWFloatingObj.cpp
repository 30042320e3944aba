/*
 * Makes rigid bodies float by splitting the collider into voxels and pushing each one up by how
 * deep it lies in the water. Awake fixes the density and the drag in air, entering a water trigger
 * supplies the volume and the voxels, and FixedUpdate turns them into one force, one torque and
 * blended drag. MWFloatingTarget is independent of this: it makes another transform follow its own
 * object at the offset found in Start.
 */
#include "render/lighting/water/MWFloatingObj.h"

#include <limits>

#include "core/Debugger.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "render/lighting/water/MWHelpUtils.h"
#include "render/lighting/water/MWWaterVolume.h"

using namespace engine;

namespace {

constexpr float kDefaultDensity = 0.75f;

}  // namespace

void MWFloatingObj::Awake() {
    collider = GetComponent<Collider>();
    rigidbody = GetComponent<Rigidbody>();
    // Read before the density check, because FixedUpdate blends from these values whether or not
    // the density is calculated.
    if (rigidbody) {
        initialDrag = rigidbody->Drag();
        initialAngularDrag = rigidbody->AngularDrag();
    }
    if (!calculateDensity) {
        return;
    }
    const auto filter = GetComponent<MeshFilter>();
    const Handle<Mesh> mesh = filter ? filter->SharedMesh() : Handle<Mesh>();
    float volume = mesh ? MWHelpUtils::CalculateVolume_Mesh(*mesh, *GetTransform()) : 0;
    // A missing mesh or a zero volume counts as 1, which keeps the division below defined.
    if (volume == 0) {
        volume = 1;
    }
    density = (rigidbody ? rigidbody->Mass() : 0) / volume;
    // Reached without a rigidbody or with zero mass. CalculateMaxBuoyancyForce divides by the
    // density, so it must not stay 0.
    if (density == 0) {
        density = kDefaultDensity;
    }
}

// Archimedes' force for the whole body under water: mass / density is the displaced volume. With
// mass 10, density 0.5, water density 1 and gravity 9.81 it is 196.2 upward against a weight of
// 98.1, so the body rests about half submerged. Without water or a rigidbody it is zero.
Vector3 MWFloatingObj::CalculateMaxBuoyancyForce() const {
    const float mass = rigidbody ? rigidbody->Mass() : 0;
    const float waterDensity = water ? water->Density() : 0;
    return -Physics::Gravity() * ((mass / density) * waterDensity);
}

std::vector<Vector3> MWFloatingObj::CutIntoVoxels() {
    // Written as a negated comparison so that NaN is rejected along with zero and negative sizes.
    if (!(normalizedVoxelSize > std::numeric_limits<float>::denorm_min())) {
        Debugger::LogError("normalizedVoxelSize == 0");
        return {};
    }
    if (!collider) {
        return {};
    }
    Transform& transform = *GetTransform();
    const Quaternion rotation = transform.Rotation();
    // The bounds are aligned to the world axes. With the rotation removed they fit the body along
    // its own axes, so the grid does not depend on how the body was turned on entering the water.
    transform.SetRotation(Quaternion::Identity());

    const Bounds bounds = collider->GetBounds();
    voxelSize = bounds.Size() * normalizedVoxelSize;
    // A size of 0.5 gives 2 cells per axis and 8 candidates. The count grows with the cube, so 0.1
    // already tests 1000 points.
    const int perAxis = Mathf::RoundToInt(1 / normalizedVoxelSize);
    const Vector3 min = bounds.Min();
    std::vector<Vector3> kept;
    for (int i = 0; i < perAxis; ++i) {
        for (int j = 0; j < perAxis; ++j) {
            for (int k = 0; k < perAxis; ++k) {
                // The half steps give cell centres: for bounds 2 wide and size 0.5 the cells are 1
                // wide, with centres 0.5 and 1.5 from the minimum.
                const Vector3 point =
                    min + Vector3((i + 0.5f) * voxelSize.x, (j + 0.5f) * voxelSize.y, (k + 0.5f) * voxelSize.z);
                if (MWHelpUtils::IsPointInsideCollider(point, *collider, bounds)) {
                    // Stored in local space so that FixedUpdate can place the voxels for the
                    // current pose. The conversion must happen before the rotation is restored.
                    kept.push_back(transform.InverseTransformPoint(point));
                }
            }
        }
    }
    transform.SetRotation(rotation);
    return kept;
}

void MWFloatingObj::OnTriggerEnter(Collider& other) {
    if (!other.GetGameObject()->CompareTag(MWWaterVolume::TAG)) {
        return;
    }
    water = other.GetComponent<MWWaterVolume>();
    // The grid is cut on the first entry and reused afterwards. If no point was kept, the next
    // entry tries again.
    if (voxels.empty()) {
        voxels = CutIntoVoxels();
    }
}

void MWFloatingObj::OnTriggerExit(Collider& other) {
    if (other.GetGameObject()->CompareTag(MWWaterVolume::TAG)) {
        water = {};
    }
}

void MWFloatingObj::FixedUpdate() {
    if (!water || voxels.empty() || !rigidbody || !collider) {
        return;
    }
    const float count = static_cast<float>(voxels.size());
    // The shares of the full force add up to it again when each voxel is wholly submerged.
    const Vector3 voxelForce = CalculateMaxBuoyancyForce() / count;
    float height = collider->GetBounds().Size().y * normalizedVoxelSize;
    if (height == 0) {
        height = 1;
    }
    const float half = 0.5f * height;
    const Vector3 waterUp = water->GetTransform()->Up();
    const Matrix4x4& toWorld = GetTransform()->LocalToWorldMatrix();
    // The voxels' forces act together as one force at the centre of mass and a torque about it.
    const Vector3 centreOfMass = rigidbody->WorldCenterOfMass();
    Vector3 force;
    Vector3 torque;
    float submerged = 0;
    for (const Vector3& voxel : voxels) {
        const Vector3 world = toWorld.MultiplyPoint3x4(voxel);
        const MWWaterVolume::Surface surface = water->SampleSurface(world);
        // The fraction of the voxel's height below the surface. With height 1, a level 0.25 above
        // the centre gives 0.75; 0.5 or more above gives 1, and 0.5 or more below gives 0.
        const float share = Mathf::Clamp01((half + (surface.level - world.y)) / height);
        submerged += share;
        if (share == 0) {
            continue;
        }
        Vector3 push = voxelForce * share;
        // Wholly under, the tilt is none; between, it leans toward the surface's normal the less it is submerged.
        if (share < 1) {
            const Quaternion toSurface = Quaternion::FromToRotation(waterUp, surface.normal);
            // At a share of 0.25 three quarters of the tilt remain, which lets a body near the
            // surface drift down a wave's slope.
            push = Quaternion::Slerp(toSurface, Quaternion::Identity(), share) * push;
        }
        force += push;
        // The lever arm runs from the centre of mass, so voxels submerged unevenly turn the body.
        torque += Vector3::Cross(world - centreOfMass, push);
    }
    rigidbody->AddForce(force);
    rigidbody->AddTorque(torque);
    // Blends from the drag stored in Awake, not from the current one, so nothing accumulates over
    // the steps. Four voxels with shares 1, 1, 0.5 and 0 give a factor of 2.5 / 4 = 0.625.
    rigidbody->SetDrag(Mathf::Lerp(initialDrag, dragInWater, submerged / count));
    rigidbody->SetAngularDrag(Mathf::Lerp(initialAngularDrag, angularDragInWater, submerged / count));
}

void MWFloatingObj::Describe(ClassBuilder<MWFloatingObj>& type) {
    type.Field("calculateDensity", &MWFloatingObj::calculateDensity, Saved | Scripted)
        .Field("density", &MWFloatingObj::density, Saved | Scripted)
        .Field("normalizedVoxelSize", &MWFloatingObj::normalizedVoxelSize, Saved | Scripted)
        .Field("dragInWater", &MWFloatingObj::dragInWater, Saved | Scripted)
        .Field("angularDragInWater", &MWFloatingObj::angularDragInWater, Saved | Scripted)
        .Field("water", &MWFloatingObj::water, Scripted)
        .Field("collider", &MWFloatingObj::collider, Scripted)
        .Field("rigidbody", &MWFloatingObj::rigidbody, Scripted)
        .Field("initialDrag", &MWFloatingObj::initialDrag, Scripted)
        .Field("initialAngularDrag", &MWFloatingObj::initialAngularDrag, Scripted)
        .Field("voxelSize", &MWFloatingObj::voxelSize, Scripted)
        .Field("voxels", &MWFloatingObj::voxels, Scripted)
        .Method("CalculateMaxBuoyancyForce", &MWFloatingObj::CalculateMaxBuoyancyForce, Scripted)
        .Method("CutIntoVoxels", &MWFloatingObj::CutIntoVoxels, Scripted);
}

void MWFloatingTarget::Start() {
    if (!floatingTarget) {
        return;
    }
    const Transform& transform = *GetTransform();
    deltaRotation = Quaternion::FromToRotation(transform.Forward(), floatingTarget->Forward());
    // A difference in world axes, which does not turn with this object. If this object starts at y
    // = 5 and the target at y = 2, the offset is 3, and a rise to 5.4 puts the target at 2.4.
    deltaPosition = transform.Position() - floatingTarget->Position();
}

void MWFloatingTarget::Update() {
    if (!floatingTarget) {
        return;
    }
    const Transform& transform = *GetTransform();
    // The target's pose is overwritten each frame, so movement applied to it elsewhere does not
    // last.
    floatingTarget->SetPosition(transform.Position() - deltaPosition);
    floatingTarget->SetRotation(transform.Rotation() * deltaRotation);
}

void MWFloatingTarget::Describe(ClassBuilder<MWFloatingTarget>& type) {
    type.Field("floatingTarget", &MWFloatingTarget::floatingTarget, Saved | Scripted)
        .Field("deltaRotation", &MWFloatingTarget::deltaRotation, Scripted)
        .Field("deltaPosition", &MWFloatingTarget::deltaPosition, Scripted);
}
