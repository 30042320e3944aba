/*
 * Bakes a customised high-detail face into the low-detail one, as a texture and as a mesh. The
 * texture bake tones a base texture and draws the makeup layers over it in a fixed order. The mesh
 * bake copies the morph bones' pose from the high skeleton to the low one, skins the low mesh in
 * that pose into a new mesh, and rebinds that mesh to the remaining bones, so these steps depend
 * on their order. `makeUps` is shared state of the single instance and is replaced or refilled by
 * the texture bakes.
 */
#include "customise/bake/FaceBakeHelp.h"

#include "core/Debugger.h"
#include "customise/FaceMakeup.h"
#include "customise/FaceModelDataHigh.h"
#include "customise/FaceModelDataLow.h"
#include "customise/bake/KneadFaceTextureBakeUtil.h"
#include "engine/base/Error.h"
#include "engine/base/OrderedMap.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/drawing/Primitives.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "render/ShaderManager.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

// `IsMorphBone` asks for more than this prefix, whereas `RecvGetTrans` also collects a transform
// named exactly "Morphs". Such a node has its pose copied, but as a bone of the skin it is kept.
constexpr std::string_view kMorphPrefix = "Morphs";
// Layers are placed in a square of this size whatever the resolution of the texture: on a base
// 2048 wide, 512 units cover 1024 pixels.
constexpr float kFaceMapUnits = 1024;

// The passes of "TA/BakeFace".
constexpr int kLayerPass = 0;
constexpr int kAppliquePass = 1;
constexpr int kSkinPass = 3;
constexpr int kEyelinerPass = 4;

// One makeup texture and its place on the face. For the fixed layers `scaleOffset` and `corner`
// describe the same rectangle, the first measured from the bottom and the second from the top. The
// lips have offset (0.375, 0.25) and height 0.125, so the corner is at x = 0.375 * 1024 = 384 and
// y = (1 - 0.25 - 0.125) * 1024 = 640. Change both together.
struct Layer {
    Handle<Texture> texture;
    Color color;
    float density;
    Vector4 scaleOffset;
    Vector2 corner;  ///< Top left, in face-map units.
    int pass;
};

/// The streams that skinning keeps as they are: all but the positions, normals, tangents, first texture coordinates
/// and blend shapes, which it writes anew.
MeshData UnskinnedStreams(const MeshData& data) {
    MeshData copy;
    copy.colors = data.colors;
    // Channel 0 is left out because `Skin` fills it from the source mesh.
    for (size_t channel = 1; channel < data.uvs.size(); ++channel) {
        copy.uvs[channel] = data.uvs[channel];
    }
    copy.boneWeights = data.boneWeights;
    copy.indices = data.indices;
    copy.subMeshes = data.subMeshes;
    copy.bindPoses = data.bindPoses;
    return copy;
}

// A normal through a bone's matrix: by the inverse transpose of its 3x3 part, as the skinning shader turns it, so that
// a bone scaled unevenly leans the normal the way the surface leans. Under rotation and even scale that is the
// direction transform over the scale squared; a matrix that flattens space keeps its cofactors' direction.
Vector3 TransformNormal(const SkinningBone& bone, const Vector3& normal) {
    // For a bone scaled by 2 along x the cofactors are (1,0,0), (0,2,0) and (0,0,2) and the
    // determinant is 2, so the normal (1,1,0) becomes (0.5,1,0). The result is not brought to unit
    // length.
    const Vector3 turned = bone.cofactors[0] * normal.x + bone.cofactors[1] * normal.y + bone.cofactors[2] * normal.z;
    // Dividing by the signed determinant also keeps the direction right for a mirroring matrix.
    // With a determinant of 0 there is no inverse, and the undivided sum still points the right
    // way.
    return bone.determinant != 0 ? turned / bone.determinant : turned;
}

// This pair lets `SkinVertex` take either kind of bone: a prepared one passes through by
// reference, and a bare matrix is prepared on the spot.
const SkinningBone& AsSkinningBone(const SkinningBone& bone) {
    return bone;
}

SkinningBone AsSkinningBone(const Matrix4x4& matrix) {
    return SkinningBone::Of(matrix);
}

// Sums the vertex as each influencing bone moves it, times the weight. The weights are used as
// they are, not scaled to a total of 1, so a vertex without a positive weight ends at the origin.
// With weights 0.75 and 0.25 on bones shifted by 0 and 4 along x, it moves by 1. The tangent's w
// is passed through untouched.
template <class Bone>
SkinnedVertex SkinVertex(const BoneWeight& influence, std::span<const Bone> bones, const Vector3& position,
                         const Vector3& normal, const Vector4& tangent) {
    SkinnedVertex out{Vector3::Zero(), Vector3::Zero(), {0, 0, 0, tangent.w}};
    const Vector3 tangent3(tangent.x, tangent.y, tangent.z);
    Vector3 tangentSum = Vector3::Zero();
    for (size_t slot = 0; slot < 4; ++slot) {
        const float weight = influence.weights[slot];
        // Written so that a NaN weight is skipped as well. A skipped slot may name any bone index,
        // since the range check comes after.
        if (!(weight > 0)) {
            continue;
        }
        const int index = influence.bones[slot];
        if (index < 0 || static_cast<size_t>(index) >= bones.size()) {
            throw Error("A bone influence names bone {0}, but the skin has {1}.", index, bones.size());
        }
        // The const reference keeps a bone made from a matrix alive to the end of the loop body,
        // and copies nothing for a prepared one.
        const SkinningBone& bone = AsSkinningBone(bones[static_cast<size_t>(index)]);
        out.position += bone.matrix.MultiplyPoint3x4(position) * weight;
        out.normal += TransformNormal(bone, normal) * weight;
        // A tangent lies in the surface, so it turns with the matrix itself and not with the
        // inverse transpose that a normal needs.
        tangentSum += bone.matrix.MultiplyVector(tangent3) * weight;
    }
    out.tangent = {tangentSum.x, tangentSum.y, tangentSum.z, tangent.w};
    return out;
}

/// Skins `source` as the renderer poses it into `data`, which holds the streams that skinning keeps: positions,
/// normals, tangents, the first texture coordinates, and each blend shape's deltas as the skinned shape minus the
/// skinned mesh.
void Skin(MeshData& data, const Mesh& sourceMesh, const SkinnedMeshRenderer& renderer) {
    const MeshData& source = sourceMesh.Data();
    const size_t count = source.vertices.size();
    // The loops below index the influences by vertex, so the two counts have to agree.
    if (source.boneWeights.size() != count) {
        throw Error("The face mesh {0} has {1} vertices but {2} bone influences.", sourceMesh.Name(), count,
                    source.boneWeights.size());
    }
    const std::vector<Handle<Transform>>& bones = renderer.Bones();
    // Surplus bind poses do no harm; too few would be read past their end.
    if (source.bindPoses.size() < bones.size()) {
        throw Error("The face mesh {0} has {1} bind poses for {2} bones.", sourceMesh.Name(), source.bindPoses.size(),
                    bones.size());
    }
    // Leads back from the world into the renderer's own space, so the baked vertices do not depend
    // on where the character stands.
    const Matrix4x4 space = renderer.GetTransform()->WorldToLocalMatrix();
    std::vector<Matrix4x4> matrices(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        // Read from the right: mesh space to bone space, to the world, to the renderer's space. A
        // missing bone counts as the identity and leaves its share of the vertex where the mesh
        // has it.
        matrices[i] = bones[i] ? space * bones[i]->LocalToWorldMatrix() * source.bindPoses[i] : Matrix4x4::Identity();
    }
    // Prepared once for each bone, because every vertex uses them again for each frame of each
    // blend shape.
    const std::vector<SkinningBone> skin = FaceBakeHelp::SkinningBones(matrices);
    const std::span<const SkinningBone> skinBones = skin;
    const auto normalAt = [&](size_t k) { return k < source.normals.size() ? source.normals[k] : Vector3::Zero(); };
    const auto tangentAt = [&](size_t k) {
        return k < source.tangents.size() ? source.tangents[k] : Vector4(0, 0, 0, 1);
    };

    data.vertices.resize(count);
    // A stream that the source lacks stays empty and is not filled with zeros.
    data.normals.resize(source.normals.empty() ? 0 : count);
    data.tangents.resize(source.tangents.empty() ? 0 : count);
    std::vector<SkinnedVertex> skinned(count);
    for (size_t k = 0; k < count; ++k) {
        skinned[k] = SkinVertex(source.boneWeights[k], skinBones, source.vertices[k], normalAt(k), tangentAt(k));
        data.vertices[k] = skinned[k].position;
        if (!data.normals.empty()) {
            data.normals[k] = skinned[k].normal;
        }
        if (!data.tangents.empty()) {
            data.tangents[k] = skinned[k].tangent;
        }
    }
    data.uvs[0] = source.uvs[0];

    data.blendShapes.clear();
    data.blendShapes.reserve(source.blendShapes.size());
    for (const BlendShape& shape : source.blendShapes) {
        BlendShape& baked = data.blendShapes.emplace_back(BlendShape{shape.name, {}});
        baked.frames.reserve(shape.frames.size());
        for (const BlendShapeFrame& frame : shape.frames) {
            // Each frame's deltas are written where the mesh keeps them.
            BlendShapeFrame& out = baked.frames.emplace_back(BlendShapeFrame{
                frame.weight, std::vector<Vector3>(count), std::vector<Vector3>(count), std::vector<Vector3>(count)});
            for (size_t k = 0; k < count; ++k) {
                const Vector3 dv = k < frame.deltaVertices.size() ? frame.deltaVertices[k] : Vector3::Zero();
                const Vector3 dn = k < frame.deltaNormals.size() ? frame.deltaNormals[k] : Vector3::Zero();
                const Vector3 dt = k < frame.deltaTangents.size() ? frame.deltaTangents[k] : Vector3::Zero();
                const Vector4 t = tangentAt(k);
                // The shape is skinned as a full vertex and the plain skinned vertex is
                // subtracted, which cancels the bones' translation. With full weight on a bone
                // scaled by 2, the delta (0,1,0) becomes (0,2,0). The w of 0 is irrelevant, as
                // tangent deltas have only three components.
                const SkinnedVertex moved = SkinVertex(source.boneWeights[k], skinBones, source.vertices[k] + dv,
                                                       normalAt(k) + dn, {t.x + dt.x, t.y + dt.y, t.z + dt.z, 0});
                out.deltaVertices[k] = moved.position - skinned[k].position;
                out.deltaNormals[k] = moved.normal - skinned[k].normal;
                const Vector4& base = skinned[k].tangent;
                out.deltaTangents[k] = {moved.tangent.x - base.x, moved.tangent.y - base.y, moved.tangent.z - base.z};
            }
        }
    }
}

// Null without a renderer or without materials, so that the caller needs only one test.
Handle<Material> FirstMaterial(const Handle<SkinnedMeshRenderer>& renderer) {
    if (!renderer) {
        return {};
    }
    const std::vector<Handle<Material>>& materials = renderer->GetMaterials();
    return materials.empty() ? Handle<Material>() : materials.front();
}

}  // namespace

FaceBakeHelp& FaceBakeHelp::Instance() {
    return *SharedInstance();
}

// Created on first use and kept for the process. Scripts receive this shared pointer and
// `Instance` gives a reference to the same object, so both see the same `makeUps`.
std::shared_ptr<FaceBakeHelp> FaceBakeHelp::SharedInstance() {
    static const std::shared_ptr<FaceBakeHelp> instance = std::make_shared<FaceBakeHelp>();
    return instance;
}

void FaceBakeHelp::ToggleTextureBaker(bool on) {
    // Set before the event, so that a listener reads the new value. The event is raised even when
    // the value has not changed.
    isUseTextureBaker = on;
    if (onTextureBakerFeatureToggleEvent) {
        onTextureBakerFeatureToggleEvent();
    }
}

void FaceBakeHelp::OnFaceDecalStatusChanged() {
    if (OnFaceDecalChangedEvent) {
        OnFaceDecalChangedEvent();
    }
}

void FaceBakeHelp::Bake(Handle<FaceModelDataLow> low, Handle<FaceModelDataHigh> high) {
    // The two halves do not wait on each other's result: a texture bake that gives up still lets
    // the mesh bake run.
    BakeTexture(low, high);
    BakeMesh(low, high);
}

// Bakes from the high face's first material and shows the result on the low face's material. Each
// early return leaves the low model's texture and material as they were.
void FaceBakeHelp::BakeTexture(Handle<FaceModelDataLow> low, Handle<FaceModelDataHigh> high) {
    if (!low || !high || !low->skinnedMeshRenderer || !high->skinnedMeshRenderer) {
        Debugger::LogError("FaceBakeHelp.BakeTexture needs a low and a high model, each with its face renderer");
        return;
    }
    if (!makeUps) {
        makeUps = std::make_shared<FaceMakeup>();
    }
    // Done on each bake, so that the record follows the high face's present look.
    makeUps->SetData(*high->skinnedMeshRenderer);
    const Handle<Material> lowMaterial = low->skinnedMeshRenderer->GetMaterial();
    const Handle<Material> highMaterial = FirstMaterial(high->skinnedMeshRenderer);
    if (!lowMaterial || !highMaterial) {
        Debugger::LogError("FaceBakeHelp.BakeTexture: a face renderer has no material");
        return;
    }
    const Handle<Texture> mainTex = highMaterial->GetTexture(FaceModelDataLow::SID_MainTex);
    const Handle<RenderTexture> baked = TA::KneadFaceTextureBakeUtil::instance()->Bake(
        high->skinnedMeshRenderer, highMaterial, low->faceBakedRT, mainTex);
    if (!baked) {
        return;
    }
    // Stored on the model as well as in the material, since `AOI_KneadFaceBaker::SetBakeData`
    // takes the texture over from here.
    low->faceBakedRT = baked;
    lowMaterial->SetTexture(FaceModelDataLow::SID_DiffuseTex, baked);
}

// Draws the toned skin into the target and the makeup over it. Callers must go on with the
// returned handle: it is the given target when the shader or the base is missing or the size fits,
// and otherwise a new temporary texture. A null `makeup` gives the base run through the skin pass,
// with no layers.
Handle<RenderTexture> FaceBakeHelp::BakeTexture(Handle<RenderTexture> target, std::shared_ptr<FaceMakeup> makeup,
                                                Handle<Texture> base) {
    makeUps = makeup;
    const Handle<Shader> shader = ShaderManager::ShaderFind("TA/BakeFace");
    if (!shader) {
        Debugger::LogError("FaceBakeHelp.BakeTexture: cannot find shader TA/BakeFace");
        return target;
    }
    if (!base) {
        Debugger::LogError("FaceBakeHelp.BakeTexture needs a base texture");
        return target;
    }
    const Handle<Material> material = CreateObject<Material>(shader);
    // The record holds its colours as the editor gives them, in gamma space, which is what the shader reads.
    if (makeup) {
        material->SetColor("_SkinColor", makeup->SkinColor);
        material->SetFloat("_SkinColorScale", makeup->SkinColorScale);
    }
    const int width = base->Width();
    const int height = base->Height();
    // A texture of its own for the toned skin, because the layers read it as `_FaceTex` while they
    // are drawn into the target.
    const Handle<RenderTexture> skin = RenderTexture::GetTemporary(width, height, 0);
    Graphics::Blit(base, skin, material, kSkinPass);
    material->SetTexture("_FaceTex", skin);
    // A target of another size is replaced, not resized; the one passed in is not released here
    // and remains the caller's.
    if (!target || target->Width() != width || target->Height() != height) {
        target = RenderTexture::GetTemporary(width, height, 0);
    }
    // The target starts as the bare skin, which is what remains visible where no layer is drawn.
    Graphics::Blit(skin, target);

    Graphics::PushMatrix();
    // Puts the origin at the top left with y running down, which is what the layers' corners are
    // measured in.
    Graphics::LoadPixelMatrix(0, kFaceMapUnits, kFaceMapUnits, 0);
    if (makeup) {
        const FaceMakeup& m = *makeup;
        const float s = m.AppliqueScale;
        const float centreX = m.AppliqueX + 0.5f;
        // The record's y runs upwards from the middle of the face and the map's runs down, hence
        // the flip: `AppliqueY` 0.25 gives 1 - 0.75 = 0.25, or 256 units below the top.
        const float centreY = 1 - (m.AppliqueY + 0.5f);
        // Drawn in this order, so where two layers overlap the later one comes on top. The
        // applique differs from the rest: its `scaleOffset` carries the centre, not an edge, and
        // its corner is the centre less half the size. Centred at 0.5 with scale 0.25, it starts
        // at 512 - 128 = 384.
        const Layer layers[] = {
            {m.eyelinerTexture,
             m.Eyeliner_Color,
             m.EyelinerDensity,
             {0.5f, 0.125f, 0.25f, 0.375f},
             {256, 512},
             kEyelinerPass},
            {m.eyeshadowTexture,
             m.Eyeshadow_Color,
             m.EyeshadowDensity,
             {0.5f, 0.125f, 0.25f, 0.375f},
             {256, 512},
             kLayerPass},
            {m.blushTexture, m.Blush_Color, m.BlushDensity, {0.5f, 0.25f, 0.25f, 0.25f}, {256, 512}, kLayerPass},
            {m.appliqueTexture,
             m.Applique_Color,
             m.AppliqueDensity,
             {s, s, centreX, centreY},
             {centreX * kFaceMapUnits - 512 * s, centreY * kFaceMapUnits - 512 * s},
             kAppliquePass},
            {m.beardTexture, m.BeardColor, m.BeardDensity, {0.5f, 0.5f, 0.25f, 0}, {256, 512}, kLayerPass},
            {m.lipTexture, m.lipStyle_Color, m.lipStyleDensity, {0.25f, 0.125f, 0.375f, 0.25f}, {384, 640}, kLayerPass},
        };
        for (const Layer& layer : layers) {
            if (!layer.texture) {
                continue;
            }
            material->SetColor("_Color", layer.color);
            if (layer.pass == kAppliquePass) {
                material->SetFloat("_Rotate", m.Applique_Rotate);
            }
            material->SetFloat("_Density", layer.density);
            material->SetVector("_FaceTex_ST", layer.scaleOffset);
            const bool applique = layer.pass == kAppliquePass;
            // The applique is sized by its scale, 256 units for 0.25. The others use their own
            // pixel size as units, so a texture must be 512 wide to match a scale of 0.5.
            const float w = applique ? kFaceMapUnits * s : static_cast<float>(layer.texture->Width());
            const float h = applique ? kFaceMapUnits * s : static_cast<float>(layer.texture->Height());
            Graphics::DrawTexture({layer.corner.x, layer.corner.y, w, h}, layer.texture, material, layer.pass);
        }
    }
    Graphics::PopMatrix();
    Debugger::Log("Bake MakeUp: {0}", makeUps ? makeUps->ToString() : std::string("no makeup"));
    // Only now, after the last layer that samples it has been drawn.
    RenderTexture::ReleaseTemporary(skin);
    Destroy(material);
    return target;
}

// Shows a baked texture on an unlit quad. The quad is neither kept nor returned, so nothing here
// removes it again.
void FaceBakeHelp::CreateDebugGO(Handle<RenderTexture> texture) {
    const Handle<GameObject> quad = engine::CreatePrimitive(PrimitiveType::Quad);
    quad->SetName("BakedFaceDebugQuad");
    const Handle<Material> material = CreateObject<Material>(ShaderManager::ShaderFind("Halvar/SRP/Unlit"));
    material->SetTexture("_MainTex", texture);
    quad->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
}

// The mesh bake.

bool FaceBakeHelp::IsMorphBone(std::string_view name) {
    // "MorphsJaw" is a morph bone; "Morphs" alone is not.
    return name.size() > kMorphPrefix.size() && name.starts_with(kMorphPrefix);
}

// Freezes the morph bones' pose into the vertices, so that the low face no longer needs those
// bones. The source mesh is not written to; the renderer is given a new mesh instead. An early
// return leaves the renderer's mesh and bone list alone, though the low skeleton may already have
// taken the high one's pose.
void FaceBakeHelp::BakeMesh(Handle<FaceModelDataLow> low, Handle<FaceModelDataHigh> high) {
    if (!low || !high) {
        Debugger::LogError(" At least one SkinnedMeshRenderer is null ");
        return;
    }
    const Handle<SkinnedMeshRenderer> renderer = low->skinnedMeshRenderer;
    // First of all, because `Skin` reads the bones as they stand and has to find the customised
    // pose.
    if (!TransformBone(renderer, high->skinnedMeshRenderer)) {
        return;
    }
    const Handle<Mesh> source = renderer->SharedMesh();
    if (!source) {
        Debugger::LogError("FaceBakeHelp.BakeMesh: the low face renderer has no mesh");
        return;
    }
    // A copy, because `BindBones` replaces the renderer's list while the old order is still what
    // the old influences refer to.
    const std::vector<Handle<Transform>> previousBones = renderer->Bones();
    // Read in place: the rebinding changes only the baked copy, and a mesh destroyed meanwhile keeps its memory to the
    // frame's end.
    const std::vector<BoneWeight>& previousWeights = source->BoneWeights();
    const Handle<Mesh> baked = CreateObject<Mesh>();
    baked->SetName(source->Name());
    // The copy that `ApplyBones` would fill, made once: skinning writes the streams it does not copy.
    MeshData data = UnskinnedStreams(source->Data());
    Skin(data, *source, *renderer);
    baked->SetData(std::move(data));
    // Bounds set on the renderer take precedence over those of the baked mesh, which are read
    // after its vertices are in place.
    baked->SetBounds(renderer->LocalBounds() ? *renderer->LocalBounds() : baked->GetBounds());
    // Has to precede `BindBones`, which writes bind poses and influences into whatever mesh the
    // renderer holds; otherwise it would change the source.
    renderer->SetSharedMesh(baked);
    low->KeepBakedMesh(baked);

    std::vector<Handle<Transform>> bones;
    // The indices rise, so the bones that stay keep their order. From a neck, a morph bone and a
    // jaw come indices 0 and 2, and the jaw moves from place 2 to place 1.
    for (const int index : GetNoMorphBonesIndex(renderer)) {
        bones.push_back(previousBones[index]);
    }
    BindBones(renderer, bones, previousBones, previousWeights);
}

// Walks the tree level by level from the root, which is itself tested, and appends each transform
// with the morph prefix. Children are searched whether or not their parent matched. A null root
// adds nothing.
void FaceBakeHelp::RecvGetTrans(Handle<Transform> root, std::vector<Handle<Transform>>& list) {
    if (!root) {
        return;
    }
    std::vector<Handle<Transform>> level{root};
    while (!level.empty()) {
        std::vector<Handle<Transform>> next;
        for (const Handle<Transform>& transform : level) {
            if (transform->Name().starts_with(kMorphPrefix)) {
                list.push_back(transform);
            }
            for (Transform* child : transform->Children()) {
                next.emplace_back(child);
            }
        }
        level = std::move(next);
    }
}

// Gives the low skeleton's morph bones the pose of the high one's, paired by name, so the two
// trees may be ordered differently. Returns false without changing a bone when the counts differ
// or a name is missing. With no morph bones on either side it succeeds and copies nothing.
bool FaceBakeHelp::TransformBone(Handle<SkinnedMeshRenderer> low, Handle<SkinnedMeshRenderer> high) {
    if (!low || !high) {
        Debugger::LogError(" At least one SkinnedMeshRenderer is null ");
        return false;
    }
    std::vector<Handle<Transform>> lowBones;
    std::vector<Handle<Transform>> highBones;
    RecvGetTrans(low->RootBone(), lowBones);
    RecvGetTrans(high->RootBone(), highBones);
    if (lowBones.size() != highBones.size()) {
        Debugger::LogError(" 高 低 模型的骨骼数量不同 !");
        return false;
    }
    OrderedMap<std::string, Handle<Transform>> byName;
    for (const Handle<Transform>& bone : highBones) {
        if (byName.contains(bone->Name())) {
            Debugger::LogError("拥有相同名字的的骨骼！！  {0}", bone->Name());
        }
        // For a repeated name the last bone found wins. The bake goes on after the message, unless
        // some low bone then finds no partner.
        byName.insert_or_assign(bone->Name(), bone);
    }
    // Every name first, so that a skeleton that does not match is left as it was.
    for (const Handle<Transform>& bone : lowBones) {
        if (!byName.contains(bone->Name())) {
            Debugger::LogError("FaceBakeHelp.TransformBone: the high model has no morph bone {0}", bone->Name());
            return false;
        }
    }
    for (const Handle<Transform>& bone : lowBones) {
        const Transform& from = *byName.at(bone->Name());
        // The pose relative to the parent, so the two characters may stand in different places.
        bone->SetLocalPose(from.LocalPosition(), from.LocalRotation(), from.LocalScale());
    }
    return true;
}

// The cross products of the matrix's columns are its cofactors, and x · (y × z) is the
// determinant; `TransformNormal` needs both. Flattening z to 0 leaves only the third cofactor,
// (0,0,1), with determinant 0, so a normal along z survives. Translation plays no part here but
// stays in `matrix`.
SkinningBone SkinningBone::Of(const Matrix4x4& matrix) {
    const Vector3 x = matrix.GetColumn(0).XYZ();
    const Vector3 y = matrix.GetColumn(1).XYZ();
    const Vector3 z = matrix.GetColumn(2).XYZ();
    SkinningBone bone{matrix, {Vector3::Cross(y, z), Vector3::Cross(z, x), Vector3::Cross(x, y)}};
    bone.determinant = Vector3::Dot(x, bone.cofactors[0]);
    return bone;
}

// Keeps the order of the matrices, since influences name their bones by index.
std::vector<SkinningBone> FaceBakeHelp::SkinningBones(std::span<const Matrix4x4> matrices) {
    std::vector<SkinningBone> bones;
    bones.reserve(matrices.size());
    for (const Matrix4x4& matrix : matrices) {
        bones.push_back(SkinningBone::Of(matrix));
    }
    return bones;
}

// Works out the cofactors again for each influence with a positive weight. For many vertices,
// prepare the bones once with `SkinningBones` and use the other overload.
SkinnedVertex FaceBakeHelp::ApplyBoneMatrix(const BoneWeight& influence, std::span<const Matrix4x4> bones,
                                            const Vector3& position, const Vector3& normal, const Vector4& tangent) {
    return SkinVertex(influence, bones, position, normal, tangent);
}

SkinnedVertex FaceBakeHelp::ApplyBoneMatrix(const BoneWeight& influence, std::span<const SkinningBone> bones,
                                            const Vector3& position, const Vector3& normal, const Vector4& tangent) {
    return SkinVertex(influence, bones, position, normal, tangent);
}

// Writes the renderer's posed mesh into `target`, which must already hold matching colours,
// influences and triangles, because those are taken from it and not from the renderer's mesh. The
// new data is built apart and set at the end, so an error thrown while skinning leaves `target`
// unchanged.
void FaceBakeHelp::ApplyBones(Mesh& target, SkinnedMeshRenderer& renderer) {
    MeshData data = UnskinnedStreams(target.Data());
    Skin(data, *renderer.SharedMesh(), renderer);
    target.SetData(std::move(data));
    target.SetBounds(renderer.LocalBounds() ? *renderer.LocalBounds() : target.GetBounds());
}

std::vector<int> FaceBakeHelp::GetNoMorphBonesIndex(Handle<SkinnedMeshRenderer> renderer) {
    std::vector<int> indices;
    if (!renderer) {
        return indices;
    }
    const std::vector<Handle<Transform>>& bones = renderer->Bones();
    for (size_t i = 0; i < bones.size(); ++i) {
        // A missing bone counts as no morph bone and keeps its place in the list.
        if (!bones[i] || !IsMorphBone(bones[i]->Name())) {
            indices.push_back(static_cast<int>(i));
        }
    }
    return indices;
}

// Binds the renderer's mesh to `bones` in their present pose, so the vertices must already be
// baked in that pose. `previousWeights` index into `previousBones`, and `GetBone` translates them
// into the new list. Without a renderer or mesh nothing changes.
void FaceBakeHelp::BindBones(Handle<SkinnedMeshRenderer> renderer, const std::vector<Handle<Transform>>& bones,
                             const std::vector<Handle<Transform>>& previousBones,
                             const std::vector<BoneWeight>& previousWeights) {
    if (!renderer || !renderer->SharedMesh()) {
        Debugger::LogError(" At least one SkinnedMeshRenderer is null ");
        return;
    }
    Mesh& mesh = *renderer->SharedMesh();
    const Matrix4x4 toWorld = renderer->GetTransform()->LocalToWorldMatrix();
    std::vector<Matrix4x4> bindPoses;
    int headIndex = 0;
    for (size_t i = 0; i < bones.size(); ++i) {
        // The inverse of what skinning applies: at this moment renderer inverse * bone * bind pose
        // gives the identity, so the baked vertices stay exactly where they are until a bone
        // moves.
        bindPoses.push_back(bones[i] ? bones[i]->WorldToLocalMatrix() * toWorld : Matrix4x4::Identity());
        // The place in the new list, to which the weight of removed bones goes. Without a head
        // bone it remains 0, the first bone.
        if (bones[i] && bones[i]->Name() == kHeadBone) {
            headIndex = static_cast<int>(i);
        }
    }
    // Collected apart from the mesh, because `previousWeights` may be the very list that
    // `SetBoneWeights` replaces.
    std::vector<BoneWeight> weights;
    weights.reserve(previousWeights.size());
    for (const BoneWeight& influence : previousWeights) {
        weights.push_back(GetBone(influence, previousBones, bones, headIndex));
    }
    // Emptied for the time in which the mesh's bind poses and influences change, so that the old
    // bones are not paired with new data.
    renderer->SetBones({});
    mesh.SetBindPoses(bindPoses);
    mesh.SetBoneWeights(weights);
    renderer->SetBones(bones);
}

BoneWeight FaceBakeHelp::GetBone(const BoneWeight& influence, const std::vector<Handle<Transform>>& previousBones,
                                 const std::vector<Handle<Transform>>& bones, int headIndex) {
    BoneWeight result;
    std::array<std::string, 4> names;
    for (size_t slot = 0; slot < 4; ++slot) {
        const int index = influence.bones[slot];
        const bool known = index >= 0 && static_cast<size_t>(index) < previousBones.size() && previousBones[index];
        names[slot] = known ? previousBones[index]->Name() : std::string();
        result.weights[slot] = influence.weights[slot];
        // The fallback for a bone that is out of range, missing or not in the new list: the slot
        // keeps its weight but follows the head.
        result.bones[slot] = headIndex;
        for (size_t i = 0; i < bones.size(); ++i) {
            // Matched by name because positions shift when the morph bones drop out; the first
            // bone of that name is taken.
            if (bones[i] && bones[i]->Name() == names[slot]) {
                result.bones[slot] = static_cast<int>(i);
                break;
            }
        }
    }
    float headTotal = 0;
    float morphTotal = 0;
    int headSlot = -1;
    int firstMorphSlot = -1;
    for (int slot = 0; slot < 4; ++slot) {
        if (names[slot] == kHeadBone) {
            headTotal += result.weights[slot];
            if (headSlot < 0) {
                headSlot = slot;
            } else {
                // Further head slots are cleared since their weight is already in `headTotal`;
                // left alone, it would count twice.
                result.weights[slot] = 0;
            }
        } else if (IsMorphBone(names[slot])) {
            morphTotal += result.weights[slot];
            if (firstMorphSlot < 0) {
                firstMorphSlot = slot;
            }
            result.weights[slot] = 0;
        }
    }
    // The first head slot takes everything. With no head among the four, the first morph slot is
    // turned into one: morphs 0.5 and 0.25 beside a neck of 0.25 become head 0.75 and neck 0.25.
    // With neither, the weights stay as they were.
    if (headSlot >= 0) {
        result.weights[headSlot] = morphTotal + headTotal;
    } else if (firstMorphSlot >= 0) {
        result.bones[firstMorphSlot] = headIndex;
        result.weights[firstMorphSlot] = morphTotal;
    }
    return result;
}

namespace {

// Scripts hand over the previous influences as the mesh that holds them, since an influence is no scripted value.
void BindBonesFromMesh(FaceBakeHelp& self, Handle<SkinnedMeshRenderer> renderer,
                       const std::vector<Handle<Transform>>& bones, const std::vector<Handle<Transform>>& previousBones,
                       Handle<Mesh> previousMesh) {
    if (!previousMesh) {
        throw Error("FaceBakeHelp.BindBones needs the mesh whose bone influences are to be rebound.");
    }
    self.BindBones(renderer, bones, previousBones, previousMesh->BoneWeights());
}

}  // namespace

// `BakeTexture` is overloaded, so each registration needs a cast to choose its version.
void FaceBakeHelp::Describe(ClassBuilder<FaceBakeHelp>& type) {
    type.Constructor<>()
        .Property("Instance", &FaceBakeHelp::SharedInstance, Scripted)
        .Field("makeUps", &FaceBakeHelp::makeUps, Scripted)
        .Field("isUseTextureBaker", &isUseTextureBaker, Scripted)
        .Field("OnFaceDecalChangedEvent", &OnFaceDecalChangedEvent, Scripted)
        .Field("onTextureBakerFeatureToggleEvent", &onTextureBakerFeatureToggleEvent, Scripted)
        .Method("ToggleTextureBaker", &FaceBakeHelp::ToggleTextureBaker, Scripted)
        .Method("OnFaceDecalStatusChanged", &FaceBakeHelp::OnFaceDecalStatusChanged, Scripted)
        .Method("Bake", &FaceBakeHelp::Bake, Scripted)
        .Method("BakeMesh", &FaceBakeHelp::BakeMesh, Scripted)
        .Method("BakeTexture",
                static_cast<void (FaceBakeHelp::*)(Handle<FaceModelDataLow>, Handle<FaceModelDataHigh>)>(
                    &FaceBakeHelp::BakeTexture),
                Scripted)
        .Method("BakeTexture",
                static_cast<Handle<RenderTexture> (FaceBakeHelp::*)(Handle<RenderTexture>, std::shared_ptr<FaceMakeup>,
                                                                    Handle<Texture>)>(&FaceBakeHelp::BakeTexture),
                Scripted)
        .Method("BakeAndSetTeture", &FaceBakeHelp::BakeAndSetTeture, Scripted)
        .Method("GetNoMorphBonesIndex", &FaceBakeHelp::GetNoMorphBonesIndex, Scripted)
        .Extension("BindBones", &BindBonesFromMesh, Scripted);
}

}  // namespace CharacterCustomize
