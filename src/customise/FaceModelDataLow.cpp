/*
 * Keeps the original skin of a character's face so that baked textures and meshes can be put on it
 * and taken off again. Awake runs init, which records the diffuse texture, mesh, bones and bone
 * poses and then hands over to the virtual initComplete. When the model is pooled, PoolReset gives
 * up the baked texture; PoolReuse puts the recorded texture and skin back and destroys the baked
 * mesh. A mesh passed to KeepBakedMesh is owned here and goes in OnDestroy at the latest.
 */
#include "customise/FaceModelDataLow.h"

#include "core/Debugger.h"
#include "customise/LookAtCtrl.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

// The face material, when it is drawn with the skin shader whose diffuse the bake replaces.
Handle<Material> SkinMaterialOf(const Handle<SkinnedMeshRenderer>& renderer) {
    // An empty result covers a missing renderer, material or shader as well as a different shader,
    // so callers need just one test before they touch the diffuse texture.
    const Handle<Material> material = renderer ? renderer->SharedMaterial() : Handle<Material>();
    if (!material || !material->GetShader() || material->GetShader()->Name() != FaceModelDataLow::ShaderName) {
        return {};
    }
    return material;
}

std::string_view ShaderNameOf(const Handle<Material>& material) {
    return material && material->GetShader() ? std::string_view(material->GetShader()->Name()) : std::string_view();
}

// Scripts see a shader property as its id, as `Engine.Shader.PropertyToID` gives it.
int DiffuseTexId() {
    return FaceModelDataLow::SID_DiffuseTex.Id();
}

int MainTexId() {
    return FaceModelDataLow::SID_MainTex.Id();
}

}  // namespace

void FaceModelDataLow::Awake() {
    Debugger::Log(" enter FaceModelDataLow Awake");
    init();
}

void FaceModelDataLow::OnDestroy() {
    // The baked mesh was made for this face alone, and nothing else would ever free it or its GL buffers.
    KeepBakedMesh({});
}

// A missing renderer is logged but does not stop init: SkinMaterialOf and RememberRawSkin both
// accept an empty handle, and initComplete still runs.
void FaceModelDataLow::init() {
    block = std::make_shared<MaterialPropertyBlock>();
    Debugger::Log("  FaceModelDataLow init");
    if (!skinnedMeshRenderer) {
        Debugger::LogError("模型结构不符合要求！");
    } else if (skinnedMeshRenderer->Bones().empty()) {
        Debugger::LogError(" 模型结构不符合要求 骨骼数为0");
    }
    const Handle<Material> material = SkinMaterialOf(skinnedMeshRenderer);
    if (material && material->HasProperty(SID_DiffuseTex)) {
        m_rawDiffuseTexture = material->GetTexture(SID_DiffuseTex);
    }
    // Must come before initComplete, whose override may start rig tools: the poses recorded here
    // are the ones that a recycled model returns to.
    RememberRawSkin();
    initComplete();
}

void FaceModelDataLow::initComplete() {
    Debugger::Log(" FaceModelDataLow initComplete");
}

void FaceModelDataLow::releaseBakeTex(Handle<RenderTexture> texture) {
    if (texture) {
        RenderTexture::ReleaseTemporary(texture);
    }
}

void FaceModelDataLow::startLookAt() {
    if (lookAtForHead) {
        lookAtForHead->enableLookat = true;
    }
}

void FaceModelDataLow::stopLookAt() {
    if (lookAtForHead) {
        lookAtForHead->enableLookat = false;
    }
}

void FaceModelDataLow::PoolReset() {
    // Clearing the handle keeps a second reset from releasing the same texture twice.
    if (faceBakedRT) {
        RenderTexture::ReleaseTemporary(faceBakedRT);
        faceBakedRT = {};
    }
}

void FaceModelDataLow::PoolReuse() {
    ResetRawTexture();
    ResetRawSkin();
}

void FaceModelDataLow::RememberRawSkin() {
    // Only the first sight counts: by a later `init` a bake may have replaced the mesh.
    if (m_rawMesh || !skinnedMeshRenderer) {
        return;
    }
    // A renderer without a mesh leaves m_rawMesh empty, so a later init tries again.
    m_rawMesh = skinnedMeshRenderer->SharedMesh();
    m_rawBones = skinnedMeshRenderer->Bones();
    m_restPoses.clear();
    // m_rawBones keeps its empty entries, because a mesh's skin weights refer to bones by their
    // position in that list; only the poses skip them. Bones {A, none, B} give three entries there
    // and two in m_restPoses.
    for (const Handle<Transform>& bone : m_rawBones) {
        if (bone) {
            m_restPoses.push_back({bone, bone->LocalPosition(), bone->LocalRotation(), bone->LocalScale()});
        }
    }
}

void FaceModelDataLow::ResetRawSkin() {
    if (!skinnedMeshRenderer || !m_rawMesh) {
        return;
    }
    // The poses are relative to each bone's parent, so the bones can be reset in list order
    // without regard to the hierarchy.
    for (const RestPose& rest : m_restPoses) {
        if (rest.bone) {
            rest.bone->SetLocalPose(rest.position, rest.rotation, rest.scale);
        }
    }
    // The renderer gets its first mesh back before the baked one is destroyed, so that it is not
    // left with a destroyed mesh.
    skinnedMeshRenderer->SetSharedMesh(m_rawMesh);
    skinnedMeshRenderer->SetBones(m_rawBones);
    KeepBakedMesh({});
}

// Passing the mesh that is already held changes nothing, and the raw mesh is spared because
// ResetRawSkin needs it again. An empty handle just drops the current bake.
void FaceModelDataLow::KeepBakedMesh(Handle<Mesh> mesh) {
    if (m_bakedMesh && m_bakedMesh != mesh && m_bakedMesh != m_rawMesh) {
        Destroy(m_bakedMesh);
    }
    m_bakedMesh = mesh;
}

void FaceModelDataLow::ResetRawTexture() {
    if (const Handle<Material> material = SkinMaterialOf(skinnedMeshRenderer)) {
        material->SetTexture(SID_DiffuseTex, m_rawDiffuseTexture);
    }
}

// Materials are matched by shader name, so a slot counts as replaced skin whichever material
// instance it holds. Slots {replaced skin, metal} become {cloth skin, metal}; a second call then
// meets the cloth shader and returns before it sets anything.
void FaceModelDataLow::UpdateClothLodsMat(Handle<Renderer> renderer) {
    if (!clothSkinMat || !replacedSkinMat || !renderer) {
        return;
    }
    matList.clear();
    const std::string_view clothShader = ShaderNameOf(clothSkinMat);
    const std::string_view replacedShader = ShaderNameOf(replacedSkinMat);
    for (const Handle<Material>& material : renderer->SharedMaterials()) {
        const std::string_view shader = ShaderNameOf(material);
        // This test comes before the replacement, so no slot is replaced when both materials use
        // the same shader. After the return, matList holds just the slots before the match.
        if (shader == clothShader) {
            return;
        }
        matList.push_back(shader == replacedShader ? clothSkinMat : material);
    }
    renderer->SetSharedMaterials(matList);
}

void FaceModelDataLow::Describe(ClassBuilder<FaceModelDataLow>& type) {
    type.Field("ShaderName", &ShaderName, Scripted)
        .Property("SID_DiffuseTex", &DiffuseTexId, Scripted)
        .Property("SID_MainTex", &MainTexId, Scripted)
        .Field("body", &FaceModelDataLow::body, Saved | Scripted)
        .Field("skinnedMeshRenderer", &FaceModelDataLow::skinnedMeshRenderer, Saved | Scripted)
        .Field("faceMeshRenderer", &FaceModelDataLow::faceMeshRenderer, Saved | Scripted)
        .Field("browSmr", &FaceModelDataLow::browSmr, Saved | Scripted)
        .Field("eyeSmr", &FaceModelDataLow::eyeSmr, Saved | Scripted)
        .Field("eyeLashSmr", &FaceModelDataLow::eyeLashSmr, Saved | Scripted)
        .Field("faceBakedRT", &FaceModelDataLow::faceBakedRT, Scripted)
        .Field("block", &FaceModelDataLow::block, Scripted)
        .Field("lookAtForHead", &FaceModelDataLow::lookAtForHead, Saved | Scripted)
        .Field("clothSkinMat", &FaceModelDataLow::clothSkinMat, Saved | Scripted)
        .Field("replacedSkinMat", &FaceModelDataLow::replacedSkinMat, Saved | Scripted)
        .Field("matList", &FaceModelDataLow::matList, Scripted)
        .Method("init", &FaceModelDataLow::init, Scripted)
        .Method("initComplete", &FaceModelDataLow::initComplete, Scripted)
        .Method("releaseBakeTex", &FaceModelDataLow::releaseBakeTex, Scripted)
        .Method("startLookAt", &FaceModelDataLow::startLookAt, Scripted)
        .Method("stopLookAt", &FaceModelDataLow::stopLookAt, Scripted)
        .Method("PoolReset", &FaceModelDataLow::PoolReset, Scripted)
        .Method("PoolReuse", &FaceModelDataLow::PoolReuse, Scripted)
        .Method("LuaReuse", &FaceModelDataLow::LuaReuse, Scripted)
        .Method("ResetRawTexture", &FaceModelDataLow::ResetRawTexture, Scripted)
        .Method("UpdateClothLodsMat", &FaceModelDataLow::UpdateClothLodsMat, Scripted);
}

}  // namespace CharacterCustomize
