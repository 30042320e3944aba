#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

#include <span>
#include <vector>

namespace Halvar::SRP {

/// The volume that a shadow receiver keeps of its mesh. The planes face inwards; a two-sided plane also bounds the
/// volume at its maximum distance. The first `scissorPlaneCount` are the sides.
struct ClipPlanes {
    BRASK_RECORD(ClipPlanes)

    /// Reallocates both arrays only when the count changes.
    void SetSize(int planeCount, int scissorCount, bool twoSided);
    int clipPlaneCount() const { return static_cast<int>(clipPlanes.size()); }
    /// Whether a point, in the planes' space, lies inside.
    bool Contains(const engine::Vector3& point) const;

    std::vector<engine::Plane> clipPlanes;
    std::vector<float> maxDistance;
    bool twoSideClipping = false;
    int scissorPlaneCount = 0;
};

/// How an object is expected to move until the next frame. Each is a box: its centre the expected change, its extents
/// the uncertainty. Positions are in the projector's own axes, angles in degrees about each axis.
class ITransformPredictor {
public:
    virtual ~ITransformPredictor() = default;

    virtual engine::Bounds PredictNextFramePositionChanges() const = 0;
    virtual engine::Bounds PredictNextFrameEulerAngleChanges() const = 0;
};

/// Something that throws a texture onto shadow receivers: it answers their questions about its volume.
class ProjectorBase : public engine::Behaviour {
    BRASK_CLASS(ProjectorBase, engine::Behaviour)

public:
    virtual bool isValid() const = 0;
    virtual bool isOrthographic() const = 0;
    virtual engine::Vector3 position() const = 0;
    virtual engine::Vector3 direction() const = 0;
    virtual engine::Quaternion rotation() const = 0;
    /// From the world to the texture, as in shaders/game/scene/Projector.shader.
    virtual engine::Matrix4x4 uvProjectionMatrix() const = 0;
    virtual float nearClipPlane() const = 0;
    virtual float farClipPlane() const = 0;
    /// The four points where the volume's side edges meet the plane.
    virtual void GetPlaneIntersection(std::vector<engine::Vector3>& vertices, const engine::Plane& plane) const = 0;
    /// In the space of `clipPlaneTransform`, or of the world without one.
    virtual void GetClipPlanes(ClipPlanes& clipPlanes, engine::Handle<engine::Transform> clipPlaneTransform) const = 0;
    /// Widened by the motion expected until the next frame.
    virtual void GetClipPlanes(ClipPlanes& clipPlanes, engine::Handle<engine::Transform> clipPlaneTransform,
                               const ITransformPredictor* predictor) const = 0;

    /// What the receivers draw their part of the mesh with.
    engine::Handle<engine::Material> projectorMaterial;
};

/// Draws the part of its object's mesh that lies in a projector's volume, with the projector's material and texture
/// projection ("_MWWorldToProjector" and "_MWWorldProjectDir", with the keyword "MW_PROJECTOR_FOR_SRP"),
/// once a frame.
class MeshShadowReceiver : public engine::Behaviour {
    BRASK_CLASS(MeshShadowReceiver, engine::Behaviour)

public:
    engine::Handle<ProjectorBase> projector;
    engine::Handle<engine::Mesh> receiverMesh;  ///< Taken from the object's mesh filter when not set.

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Prepare();

    ClipPlanes m_clipPlanes;
    engine::Handle<engine::Mesh> m_clipped;
    std::vector<engine::Vector3> m_polygon;
    std::vector<engine::Vector3> m_scratch;
    // What is kept of the mesh, made again each frame.
    std::vector<engine::Vector3> m_vertices;
    std::vector<engine::Vector3> m_normals;
    std::vector<int> m_indices;
    engine::MaterialPropertyBlock m_properties;
};

}  // namespace Halvar::SRP
