/*
 * Redraws the scene's meshes by hand with two shared bake materials, one for opaque and one for
 * cut-out surfaces. Start collects the mesh filters and switches their objects off, and Update
 * walks that same list every frame, issuing one draw per sub-mesh. Whatever differs from mesh to
 * mesh travels in a single reused property block, since the materials are common to the draws.
 */
#include "render/shadows/mask/MWShadowMaskDrawer.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "render/ShaderManager.h"

using namespace engine;

namespace Halvar::SRP {
namespace {

const ShaderName kLightmapST = "_Lightmap_ST";
const ShaderName kLightmapOn = "LIGHTMAP_ON";
const ShaderName kMainTex = "_MainTex";
const ShaderName kCutoff = "_Cutoff";
const ShaderName kAlphaTestOn = "_ALPHATEST_ON";
constexpr std::string_view kCutOutType = "TransparentCutout";

/// A shader may say what it draws under "RenderType". Ours draw opaque and cut-out alike, and leave it to the material,
/// which cuts out under "_ALPHATEST_ON".
bool IsCutOut(const Material& material) {
    // The tag wins over the keyword: "Opaque" gives false even with "_ALPHATEST_ON" enabled, and
    // "TransparentCutout" gives true without it.
    const std::string type = material.DrawingShader().GetTag("RenderType");
    return type.empty() ? material.IsKeywordEnabled(kAlphaTestOn) : type == kCutOutType;
}

}  // namespace

void MWShadowMaskDrawer::Start() {
    m_BakeShadowMaskCast = ShaderManager::ShaderFind("Morwen/ShadowmaskCast");
    m_BakeShadowMaskCastAlpha = ShaderManager::ShaderFind("Morwen/ShadowmaskCastAlpha");
    meshFilters.clear();
    // All are found before any is switched off, so that a mesh below another mesh is taken over too.
    for (const Handle<MeshFilter>& filter : FindObjectsOfType<MeshFilter>()) {
        if (filter->SharedMesh() && filter->GetGameObject()->ActiveInHierarchy()) {
            meshFilters.push_back(filter);
        }
    }
    for (const Handle<MeshFilter>& filter : meshFilters) {
        filter->GetGameObject()->SetActive(false);
    }
}

void MWShadowMaskDrawer::Update() {
    // Made on the first frame that lacks them. A material already set in the public field is kept,
    // and the shader found in Start is then not used for it.
    if (!m_BakeShadowMaskCastMat) {
        m_BakeShadowMaskCastMat = CreateObject<Material>(m_BakeShadowMaskCast);
    }
    if (!m_BakeShadowMaskCastAlphaMat) {
        m_BakeShadowMaskCastAlphaMat = CreateObject<Material>(m_BakeShadowMaskCastAlpha);
    }
    if (!m_MaterialPropertyBlock) {
        m_MaterialPropertyBlock = std::make_unique<MaterialPropertyBlock>();
    }
    MaterialPropertyBlock& block = *m_MaterialPropertyBlock;
    for (const Handle<MeshFilter>& filter : meshFilters) {
        const Handle<MeshRenderer> renderer = filter ? filter->GetComponent<MeshRenderer>() : nullptr;
        const Handle<Mesh> mesh = renderer ? filter->SharedMesh() : nullptr;
        if (!mesh) {
            continue;
        }
        const std::vector<Handle<Material>>& materials = renderer->SharedMaterials();
        const Matrix4x4& toWorld = filter->GetTransform()->LocalToWorldMatrix();
        for (int subMesh = 0; subMesh < mesh->SubMeshCount(); ++subMesh) {
            // Sub-meshes beyond the material list are skipped: with 3 sub-meshes and 2 materials,
            // 0 and 1 are drawn and 2 is not.
            const Handle<Material> material =
                static_cast<size_t>(subMesh) < materials.size() ? materials[subMesh] : nullptr;
            if (!material) {
                continue;
            }
            // Must come before the setters below, so that the bake values win over the renderer's
            // own under the same names.
            renderer->GetPropertyBlock(block);
            const bool isCutOut = IsCutOut(*material);
            if (isCutOut) {
                // Passed through the block, because setting them on the shared cut-out material
                // would change it for the other meshes too.
                block.SetTexture(kMainTex, material->GetTexture(kMainTex));
                block.SetFloat(kCutoff, material->GetFloat(kCutoff));
            }
            block.SetVector(kLightmapST, renderer->LightmapScaleOffset());
            Material& cast = isCutOut ? *m_BakeShadowMaskCastAlphaMat : *m_BakeShadowMaskCastMat;
            cast.EnableKeyword(kLightmapOn);
            // The object is switched off, so its layer and matrix are read from it here and handed
            // over with the draw.
            Graphics::DrawMesh(*mesh, subMesh, cast, toWorld,
                               {.layer = filter->GetGameObject()->Layer(), .properties = &block});
        }
    }
}

void MWShadowMaskDrawer::Describe(ClassBuilder<MWShadowMaskDrawer>& type) {
    type.Field("m_BakeShadowMaskCast", &MWShadowMaskDrawer::m_BakeShadowMaskCast, Saved)
        .Field("m_BakeShadowMaskCastAlpha", &MWShadowMaskDrawer::m_BakeShadowMaskCastAlpha, Saved)
        .Field("m_BakeShadowMaskCastMat", &MWShadowMaskDrawer::m_BakeShadowMaskCastMat, Saved)
        .Field("m_BakeShadowMaskCastAlphaMat", &MWShadowMaskDrawer::m_BakeShadowMaskCastAlphaMat, Saved);
}

}  // namespace Halvar::SRP
