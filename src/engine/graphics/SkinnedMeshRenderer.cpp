/*
 * Draws a mesh that bones and blend shapes deform, and measures its bounds for culling. What is
 * worked out from mesh, bones and weights is kept in `Derived` and remade only when asked for:
 * `BoneWatch` marks it stale when a transform moves, and `MeshVersion` notices another or changed
 * mesh. A skinned mesh is posed in the vertex shader, from buffers that `CollectDraws` uploads;
 * its shapes are added there too unless it has too many frames. Unskinned meshes, and those with
 * too many frames, get their shapes applied to a private copy. `BakeMesh` does all of it on the
 * CPU and keeps nothing.
 */
#include "engine/graphics/SkinnedMeshRenderer.h"

#include "engine/base/Error.h"
#include "engine/graphics/GraphicsBuffer.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/internal/scene/Geometry.h"
#include "engine/graphics/internal/scene/SkinReach.h"
#include "engine/graphics/mesh/Deformation.h"
#include "engine/object/MathTypes.h"

#include <algorithm>
#include <deque>

namespace engine {
namespace {

/// Tells when something made from a mesh must be made again.
class MeshVersion {
public:
    /// True when the mesh is another, or has changed, since the last call.
    bool Follow(Mesh& mesh) {
        // The call records what it saw and so answers true once per change. That is why each
        // derived thing has a `MeshVersion` of its own.
        const bool hasChanged = m_mesh != &mesh || m_version != mesh.Version();
        m_mesh = &mesh;
        m_version = mesh.Version();
        return hasChanged;
    }

private:
    Handle<Mesh> m_mesh;
    uint64_t m_version = 0;
};

/// As many frames of blend shapes as the vertex shader adds up; a mesh with more has them applied here.
constexpr int kMostShaderBlendFrames = 32;  // Four to each of the shader's 8 vectors.

MeshData WithoutBlendShapes(MeshData data) {
    // The copy gets the shapes added into its vertices, so it must not carry them as well.
    data.blendShapes.clear();
    return data;
}

}  // namespace

/// Listens to one transform for as long as it lives.
class SkinnedMeshRenderer::BoneWatch final : private engine::TransformListener {
public:
    // The transform keeps the address of this watch, so a watch must neither be copied nor move in
    // memory.
    BoneWatch(SkinnedMeshRenderer& owner, Transform& bone) : m_owner(owner), m_bone(&bone) { bone.AddListener(*this); }
    BoneWatch(const BoneWatch&) = delete;
    ~BoneWatch() {
        // The transform may have been destroyed first.
        if (m_bone) {
            m_bone->RemoveListener(*this);
        }
    }

private:
    void OnTransformMoved() override;

    SkinnedMeshRenderer& m_owner;
    Handle<Transform> m_bone;
};

/// All that is worked out from the mesh, the bones and the weights.
struct SkinnedMeshRenderer::Derived {
    // A deque, because adding to it leaves the existing watches at their addresses.
    std::deque<BoneWatch> watches;

    MeshVersion reachVersion;
    // By bone, in the mesh's own space; empty for a bone that adds nothing to the bounds.
    std::vector<std::optional<Bounds>> boneReach;
    SkinReach skinReach;
    bool isSkinReachStale = true;
    uint64_t skinReachHierarchy = 0;  ///< The hierarchy's version that `skinReach` was built in.

    MeshVersion shapeVersion;
    // The weights that `shapedMesh` was last shaped with.
    std::vector<float> shapeWeights;
    Handle<Mesh> shapedMesh;

    MeshVersion matrixVersion;
    bool areMatricesStale = true;
    std::vector<Matrix4x4> skinMatrices;  ///< For the bounds and the shader alike.

    MeshVersion poseVersion;
    // Apart from `areMatricesStale`, because the bounds may refresh the matrices before the buffer
    // has been given them.
    bool isPoseStale = true;
    std::shared_ptr<GraphicsBuffer> boneBuffer;
    // What is bound for the shapes: the mesh's deltas, or `boneBuffer` in their place.
    std::shared_ptr<GraphicsBuffer> shapeBuffer;
    MaterialPropertyBlock skin;
};

void SkinnedMeshRenderer::BoneWatch::OnTransformMoved() {
    // `skinReach` is not marked, since `MeasureReach` measures it afresh at each call.
    m_owner.m_derived->areMatricesStale = true;
    m_owner.m_derived->isPoseStale = true;
    m_owner.InvalidateBounds();
}

SkinnedMeshRenderer::SkinnedMeshRenderer() : m_derived(std::make_unique<Derived>()) {}

SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

void SkinnedMeshRenderer::OnEnable() {
    Renderer::OnEnable();
    WatchBones();
}

void SkinnedMeshRenderer::OnDisable() {
    // From here no move is heard, so `WatchBones` marks everything stale when the renderer is
    // enabled again.
    m_derived->watches.clear();
    Renderer::OnDisable();
}

void SkinnedMeshRenderer::OnDestroy() {
    // The shaped copy is an object of its own that this renderer created, so it does not go with
    // `Derived`.
    DestroyImmediate(m_derived->shapedMesh);
    // Replaced rather than reset, as the other methods dereference it without a check.
    m_derived = std::make_unique<Derived>();
}

void SkinnedMeshRenderer::WatchBones() {
    m_derived->watches.clear();
    m_derived->isSkinReachStale = true;
    m_derived->areMatricesStale = true;
    m_derived->isPoseStale = true;
    InvalidateBounds();
    // Comes after the marking, so that a renderer that is not watching still works from the new
    // bones when asked.
    if (!IsActiveAndEnabled()) {
        return;
    }
    // Empty entries are skipped. A transform that is both root bone and in `m_bones` gets two
    // watches, and a move just sets the same flags twice.
    const auto watch = [this](Transform* bone) {
        if (bone) {
            m_derived->watches.emplace_back(*this, *bone);
        }
    };
    watch(GetTransform());
    watch(m_rootBone);
    std::for_each(m_bones.begin(), m_bones.end(), watch);
}

void SkinnedMeshRenderer::SetSharedMesh(Handle<Mesh> mesh) {
    // Nothing else needs marking, because each `MeshVersion` notices the new mesh. The weights are
    // kept.
    m_mesh = mesh;
    InvalidateBounds();
}

void SkinnedMeshRenderer::SetBones(const std::vector<Handle<Transform>>& bones) {
    m_bones = bones;
    WatchBones();
}

void SkinnedMeshRenderer::SetRootBone(Handle<Transform> bone) {
    m_rootBone = bone;
    WatchBones();
}

void SkinnedMeshRenderer::SetLocalBounds(const std::optional<Bounds>& bounds) {
    m_localBounds = bounds;
    InvalidateBounds();
}

void SkinnedMeshRenderer::SetUpdateWhenOffscreen(bool update) {
    m_updateWhenOffscreen = update;
    InvalidateBounds();
}

void SkinnedMeshRenderer::CheckShape(int shape) const {
    if (!m_mesh || shape < 0 || shape >= m_mesh->BlendShapeCount()) {
        throw Error("The mesh of '{}' has no blend shape {}.", Name(), shape);
    }
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int shape) const {
    CheckShape(shape);
    // The list may be shorter than the mesh's shapes, and those beyond its end count as 0.
    return shape < std::ssize(m_blendShapeWeights) ? m_blendShapeWeights[shape] : 0;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int shape, float weight) {
    CheckShape(shape);
    // Fits the list to the mesh: with 2 weights held and 5 shapes, setting shape 3 leaves 5
    // weights, of which 2 and 4 are 0. Weights beyond the mesh's last shape are dropped.
    m_blendShapeWeights.resize(m_mesh->BlendShapeCount());
    m_blendShapeWeights[shape] = weight;
    // The shaped copy and the shader's shares need no flag, as both are compared with their inputs
    // when next used.
    InvalidateBounds();
}

bool SkinnedMeshRenderer::IsSkinned() const {
    // The mesh must be there; callers check that first.
    return !m_bones.empty() && !m_mesh->BindPoses().empty() && !m_mesh->BoneWeights().empty();
}

// Leads from the mesh's space to the world. `bone` must be below the number of bind poses, but may
// lie beyond `m_bones`: a missing bone falls back to the renderer's own transform with no bind
// pose, which leaves its vertices where the mesh has them.
Matrix4x4 SkinnedMeshRenderer::SkinMatrix(size_t bone) const {
    const Transform* transform = bone < m_bones.size() ? m_bones[bone].Get() : nullptr;
    return transform ? transform->LocalToWorldMatrix() * m_mesh->BindPoses()[bone]
                     : GetTransform()->LocalToWorldMatrix();
}

const std::vector<Matrix4x4>& SkinnedMeshRenderer::SkinMatrices() {
    Derived& derived = *m_derived;
    // `Follow` stands first so that it always runs. After the flag, it could be skipped, and the
    // version left unrecorded would cause a needless rebuild next time.
    if (derived.matrixVersion.Follow(*m_mesh) || derived.areMatricesStale) {
        derived.areMatricesStale = false;
        derived.skinMatrices.clear();
        // One matrix for each bind pose, however many bones are set, so that the indices in the
        // mesh's weights find theirs.
        for (size_t bone = 0; bone < m_mesh->BindPoses().size(); ++bone) {
            derived.skinMatrices.push_back(SkinMatrix(bone));
        }
    }
    return derived.skinMatrices;
}

Bounds SkinnedMeshRenderer::MeasureBounds() {
    // A given box wins unless the renderer is to update offscreen; it is in the space of the root
    // bone, or of the renderer if there is none.
    if (m_localBounds && !m_updateWhenOffscreen) {
        return m_localBounds->Transformed((m_rootBone ? m_rootBone.Get() : GetTransform())->LocalToWorldMatrix());
    }
    if (BoundsFollowBones()) {
        return MeasureBones();
    }
    // Left here are a mesh without skinning and no mesh at all. The latter gives empty bounds at
    // the renderer, and `m_mesh` is tested before `IsSkinned`, which would dereference it.
    return (m_mesh ? ShapedMesh().GetBounds() : Bounds())
        .Transformed(m_mesh && !IsSkinned() ? UnskinnedMatrix() : GetTransform()->LocalToWorldMatrix());
}

// Used for both the bounds and the draw, which must agree or culling would test the wrong place.
Matrix4x4 SkinnedMeshRenderer::UnskinnedMatrix() const {
    return (m_rootBone ? m_rootBone.Get() : GetTransform())->LocalToWorldMatrix();
}

bool SkinnedMeshRenderer::BoundsFollowBones() const {
    return !(m_localBounds && !m_updateWhenOffscreen) && m_mesh && IsSkinned();
}

const std::vector<std::optional<Bounds>>& SkinnedMeshRenderer::BoneReach() {
    Derived& derived = *m_derived;
    if (derived.reachVersion.Follow(*m_mesh)) {
        derived.boneReach = MeasureBoneReach(m_mesh->Data());
        // `skinReach` was built from the old boxes.
        derived.isSkinReachStale = true;
    }
    return derived.boneReach;
}

/// Measuring the bones works out every bone's matrix, which a character that no view touches does not need.
std::optional<Bounds> SkinnedMeshRenderer::MeasureReach() {
    if (!BoundsFollowBones()) {
        return std::nullopt;
    }
    Derived& derived = *m_derived;
    const std::vector<std::optional<Bounds>>& reach = BoneReach();
    // `IsIntact` is asked only after the hierarchy's version has changed. The version is recorded
    // below even without a rebuild, so the question is not repeated until the next change.
    const bool isReshaped = derived.skinReachHierarchy != Transform::HierarchyVersion();
    if (derived.isSkinReachStale || (isReshaped && !derived.skinReach.IsIntact())) {
        derived.skinReach.Build(m_bones, m_mesh->Data(), reach);
        derived.isSkinReachStale = false;
    }
    derived.skinReachHierarchy = Transform::HierarchyVersion();
    return derived.skinReach.Measure();
}

Bounds SkinnedMeshRenderer::MeasureBones() {
    // Called to refresh `m_derived->boneReach`, which the loop reads.
    BoneReach();
    const std::vector<Matrix4x4>& matrices = SkinMatrices();
    std::optional<Bounds> total;
    for (size_t bone = 0; bone < m_derived->boneReach.size(); ++bone) {
        if (const std::optional<Bounds>& reach = m_derived->boneReach[bone]) {
            Encapsulate(total, reach->Transformed(matrices[bone]));
        }
    }
    // When no bone has a box, the result is a box of no size at the renderer's position.
    return total.value_or(Bounds(GetTransform()->Position(), Vector3::Zero()));
}

const Mesh& SkinnedMeshRenderer::ShapedMesh() {
    const auto isZero = [](float weight) { return weight == 0; };
    // One that never woke would not be told to destroy its copy.
    if (!IsAwake() || std::all_of(m_blendShapeWeights.begin(), m_blendShapeWeights.end(), isZero)) {
        return *m_mesh;
    }
    Derived& derived = *m_derived;
    if (derived.shapeVersion.Follow(*m_mesh) || !derived.shapedMesh) {
        if (!derived.shapedMesh) {
            derived.shapedMesh = CreateObject<Mesh>();
        }
        derived.shapedMesh->SetData(WithoutBlendShapes(m_mesh->Data()));
        // Some weight is not 0 here, so the emptied list is sure to differ below, and the fresh
        // copy gets its shapes.
        derived.shapeWeights.clear();
    }
    if (derived.shapeWeights != m_blendShapeWeights) {
        // Shared by all renderers, so that its memory is used again.
        static MeshData shaped;
        derived.shapeWeights = m_blendShapeWeights;
        ApplyBlendShapes(m_mesh->Data(), m_blendShapeWeights, shaped);
        // Shapes change only these three; the bone weights, bind poses and the rest stay as
        // `SetData` left them.
        derived.shapedMesh->SetVertices(shaped.vertices);
        derived.shapedMesh->SetNormals(shaped.normals);
        derived.shapedMesh->SetTangents(shaped.tangents);
    }
    return *derived.shapedMesh;
}

void SkinnedMeshRenderer::UploadPose() {
    static const ShaderName kBones = "_Bones";
    Derived& derived = *m_derived;
    if (!derived.poseVersion.Follow(*m_mesh) && !derived.isPoseStale) {
        return;
    }
    derived.isPoseStale = false;
    const std::vector<Matrix4x4>& matrices = SkinMatrices();
    // A uniform block reads the whole of its array.
    const int records = std::max(static_cast<int>(matrices.size()), kBonesInUniformBlock);
    // A new buffer only when the count changes: every mesh with up to `kBonesInUniformBlock` bind
    // poses has that same number of records and keeps its buffer.
    if (!derived.boneBuffer || derived.boneBuffer->Count() != records) {
        derived.boneBuffer = std::make_shared<GraphicsBuffer>(records, sizeof(Matrix4x4));
        derived.skin.SetBuffer(kBones, derived.boneBuffer);
    }
    derived.boneBuffer->SetData(matrices);
}

bool SkinnedMeshRenderer::ShapesInShader() const {
    // Counts all the mesh's frames, whatever their weights: 32 are added up in the shader, 33 are
    // applied on the CPU.
    return IsSkinned() && BlendFrameCount(m_mesh->Data()) <= kMostShaderBlendFrames;
}

/// The vertex shader of a skinned mesh adds up the frames of its shapes, so that the mesh is shared by every renderer
/// and nothing is copied when the weights change. It adds none of a mesh whose shapes are applied here.
void SkinnedMeshRenderer::UploadShapes(bool inShader) {
    static const ShaderName kDeltas = "_BlendShapes";
    static const ShaderName kShares = "_BlendShapeShares";
    static const ShaderName kLayout = "_BlendShapeLayout";
    static std::vector<float> shares;
    Derived& derived = *m_derived;
    // Without shapes the shader reads nothing from its buffer, which must still be bound.
    const std::shared_ptr<GraphicsBuffer>& deltas = inShader ? m_mesh->BlendShapeBuffer() : nullptr;
    const std::shared_ptr<GraphicsBuffer>& bound = deltas ? deltas : derived.boneBuffer;
    if (derived.shapeBuffer != bound) {
        derived.shapeBuffer = bound;
        derived.skin.SetBuffer(kDeltas, bound);
    }
    if (inShader) {
        BlendFrameShares(m_mesh->Data(), m_blendShapeWeights, shares);
    } else {
        // The list is static and may still hold another renderer's shares.
        shares.clear();
    }
    // `Has` makes the first call write the layout even when there are no shares. After that the
    // block is left alone while the shares are the same.
    if (!derived.skin.Has(kShares) || !std::ranges::equal(derived.skin.GetFloatArray(kShares), shares)) {
        derived.skin.SetFloatArray(kShares, shares);
        derived.skin.SetVector(
            kLayout, Vector4(static_cast<float>(shares.size()), static_cast<float>(m_mesh->VertexCount()), 0, 0));
    }
}

void SkinnedMeshRenderer::CollectDraws(const Camera&, DrawCalls& draws) {
    if (!m_mesh) {
        return;
    }
    if (!IsSkinned()) {
        // No skin block goes along, so the shapes have to be in the vertices already.
        AddMeshDraws(ShapedMesh(), UnskinnedMatrix(), draws);
        return;
    }
    static const ShaderName kInfluences = "_SkinInfluences";
    const bool inShader = ShapesInShader();
    const Vector4 influences(static_cast<float>(Influences()), static_cast<float>(m_mesh->BindPoses().size()), 0, 0);
    const Vector4 held = m_derived->skin.GetVector(kInfluences);
    // Written only when a number differs, to leave the block untouched in a frame without changes.
    if (!m_derived->skin.Has(kInfluences) || held.x != influences.x || held.y != influences.y) {
        m_derived->skin.SetVector(kInfluences, influences);
    }
    // Must come before `UploadShapes`, which may bind the bone buffer in place of the deltas and
    // so needs the current one.
    UploadPose();
    UploadShapes(inShader);
    // The shaped copy keeps its weights and bind poses, so the shader skins it just as it would
    // the shared mesh.
    AddMeshDraws(inShader ? *m_mesh : ShapedMesh(), GetTransform()->LocalToWorldMatrix(), draws, &m_derived->skin);
}

void SkinnedMeshRenderer::BakeMesh(Mesh& result) {
    if (!m_mesh) {
        throw Error("'{}' has no mesh to bake.", Name());
    }
    MeshData baked = WithoutBlendShapes(m_mesh->Data());
    // Starts from the shared mesh rather than `ShapedMesh`, so it also works for a renderer that
    // never woke.
    ApplyBlendShapes(m_mesh->Data(), m_blendShapeWeights, baked);

    const Transform& self = *GetTransform();
    // Takes away the renderer's position and rotation but not its scale, which ends up in the
    // vertices: for an unskinned renderer without a parent, at scale 2, a vertex at x = 1 is baked
    // at x = 2.
    const Matrix4x4 worldToResult = Matrix4x4::TRS(self.Position(), self.Rotation(), Vector3::One()).Inverse();
    std::vector<Matrix4x4> matrices;
    if (IsSkinned()) {
        for (size_t bone = 0; bone < baked.bindPoses.size(); ++bone) {
            matrices.push_back(worldToResult * SkinMatrix(bone));
        }
    } else {
        // The single matrix below is for the whole mesh, so weights that name bones must not
        // remain.
        baked.boneWeights.clear();
        matrices.push_back(worldToResult * self.LocalToWorldMatrix());
    }
    // Applies the same limit as drawing does, so that the baked pose matches the drawn one.
    LimitInfluences(baked.boneWeights, Influences());
    ApplySkin(baked, matrices);
    // The vertices are posed now; with weights and bind poses left in, the result could be skinned
    // a second time.
    baked.boneWeights.clear();
    baked.bindPoses.clear();
    result.SetData(std::move(baked));
}

int SkinnedMeshRenderer::Influences() const {
    const int wanted = m_quality == SkinQuality::Auto ? QualitySettings::skinWeights : static_cast<int>(m_quality);
    // Rounds up to a supported number: 0 gives 1, and 3 gives 4, as does anything higher.
    return wanted <= 1 ? 1 : wanted <= 2 ? 2 : 4;
}

void SkinnedMeshRenderer::Describe(ClassBuilder<SkinnedMeshRenderer>& type) {
    using Self = SkinnedMeshRenderer;
    BRASK_ENUM(SkinQuality, Auto, Bone1, Bones2, Bones4);
    // The bones and the root bone go through their setters, so that assigning them renews the
    // watches. The weights are a plain field, so a loaded list may differ in length from the
    // mesh's shapes.
    type.Property("sharedMesh", &Self::SharedMesh, &Self::SetSharedMesh, Saved | Scripted)
        .Property("bones", &Self::Bones, &Self::SetBones, Saved | Scripted)
        .Property("rootBone", &Self::RootBone, &Self::SetRootBone, Saved | Scripted)
        .Property("localBounds", &Self::LocalBounds, &Self::SetLocalBounds, Saved | Scripted)
        .Property("updateWhenOffscreen", &Self::UpdateWhenOffscreen, &Self::SetUpdateWhenOffscreen, Saved | Scripted)
        .Field("blendShapeWeights", &Self::m_blendShapeWeights, Saved)
        .Field("quality", &Self::m_quality, Saved | Scripted)
        .Field("skinnedMotionVectors", &Self::m_skinnedMotionVectors, Saved | Scripted)
        .Method("GetBlendShapeWeight", &Self::GetBlendShapeWeight, Scripted)
        .Method("SetBlendShapeWeight", &Self::SetBlendShapeWeight, Scripted)
        .Method("BakeMesh", &Self::BakeMesh, Scripted);
}

}  // namespace engine
