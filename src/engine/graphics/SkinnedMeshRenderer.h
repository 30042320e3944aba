#pragma once

#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"

#include <optional>
#include <vector>

namespace engine {

/// How many bones may move one vertex. `Auto` takes `QualitySettings.skinWeights`.
enum class SkinQuality { Auto = 0, Bone1 = 1, Bones2 = 2, Bones4 = 4 };

/// Draws a mesh that is bent by bones, on the GPU, after its blend shapes have been applied: by the vertex shader too,
/// unless the mesh has more frames of them than it adds up, or no bones.
/// The vertices of a bone that is missing stay where the mesh has them.
class SkinnedMeshRenderer : public Renderer {
    BRASK_CLASS(SkinnedMeshRenderer, Renderer)

public:
    /// The bones that the vertex shader reads from a uniform block, 16 KiB, which every device gives and the driver
    /// reads faster; a larger skeleton is read from a storage buffer.
    static constexpr int kBonesInUniformBlock = 256;

    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;

    Handle<Mesh> SharedMesh() const { return m_mesh; }
    void SetSharedMesh(Handle<Mesh> mesh);
    /// One for each of the mesh's bind poses.
    const std::vector<Handle<Transform>>& Bones() const { return m_bones; }
    void SetBones(const std::vector<Handle<Transform>>& bones);
    Handle<Transform> RootBone() const { return m_rootBone; }
    /// A mesh without bone weights is drawn in the root bone's space, as its local bounds are, or else in the
    /// renderer's own.
    void SetRootBone(Handle<Transform> bone);

    /// Once set, the bounds are this box in the root bone's space, which is cheaper than following every bone.
    const std::optional<Bounds>& LocalBounds() const { return m_localBounds; }
    void SetLocalBounds(const std::optional<Bounds>& bounds);
    /// Makes the bounds follow every bone, whatever box is set.
    bool UpdateWhenOffscreen() const { return m_updateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool update);

    /// Obeyed when drawing and baking; the bounds still follow every bone.
    SkinQuality Quality() const { return m_quality; }
    void SetQuality(SkinQuality quality) { m_quality = quality; }
    /// The influences that a vertex takes at the present quality: 1, 2 or 4.
    int Influences() const;
    /// Whether the renderer asks for motion vectors from its bones. The pipeline draws none yet; the wish is kept.
    bool SkinnedMotionVectors() const { return m_skinnedMotionVectors; }
    void SetSkinnedMotionVectors(bool on) { m_skinnedMotionVectors = on; }

    /// 100 is the full shape. Both throw for a shape that the mesh lacks.
    float GetBlendShapeWeight(int shape) const;
    void SetBlendShapeWeight(int shape, float weight);

    /// Fills `result` with the present shape, without bones, for drawing at this object's position and rotation.
    void BakeMesh(Mesh& result);

    void CollectDraws(const Camera& camera, DrawCalls& draws) override;
    void OnAnimated() override { InvalidateBounds(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Bounds MeasureBounds() override;
    Handle<Mesh> BoundingMesh() const override { return m_mesh; }
    std::optional<Bounds> MeasureReach() override;

private:
    /// Where a mesh without bone weights is drawn.
    Matrix4x4 UnskinnedMatrix() const;
    class BoneWatch;
    struct Derived;

    bool IsSkinned() const;
    void CheckShape(int shape) const;
    void WatchBones();
    Matrix4x4 SkinMatrix(size_t bone) const;
    /// One for each bind pose, made again after a bone has moved.
    const std::vector<Matrix4x4>& SkinMatrices();
    Bounds MeasureBones();
    bool BoundsFollowBones() const;
    const std::vector<std::optional<Bounds>>& BoneReach();
    bool ShapesInShader() const;
    const Mesh& ShapedMesh();
    void UploadPose();
    void UploadShapes(bool inShader);

    Handle<Mesh> m_mesh;
    std::vector<Handle<Transform>> m_bones;
    Handle<Transform> m_rootBone;
    std::optional<Bounds> m_localBounds;
    bool m_updateWhenOffscreen = false;
    std::vector<float> m_blendShapeWeights;
    SkinQuality m_quality = SkinQuality::Auto;
    bool m_skinnedMotionVectors = true;
    std::unique_ptr<Derived> m_derived;
};

}  // namespace engine
