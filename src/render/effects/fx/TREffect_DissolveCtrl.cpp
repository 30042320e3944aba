/*
 * Swaps a skinned renderer's materials for temporary dissolve copies, feeds them the animated
 * amount, and puts the old ones back. Update drives it by polling two flags, so nothing happens
 * between frames. A non-empty m_originMaterials is the sign that a swap is in force, and the
 * ending, the per-frame write and the teardown all test it. Init must come first, since it
 * supplies the shader names used by the rest.
 */
#include "render/effects/fx/TREffect_DissolveCtrl.h"

#include "engine/base/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/GameObject.h"

using namespace engine;

void TREffect_DissolveCtrl::Init() {
    m_SPI_DissolveMap = "_DissolveTex";
    m_SPI_DissolveMask = "_Mask";
    m_SPI_Dissolve = "_Dissolve";
    m_SPI_EdgeWidth = "_EdgeWidth";
    m_SPI_EdgeColor = "_EdgeColor";
    m_SPI_EdgeColorScale = "_EdgeColorScale";
    m_MeshRender = GetComponent<SkinnedMeshRenderer>();
}

void TREffect_DissolveCtrl::Update() {
    if (m_testTrigger) {
        m_testTrigger = false;
        m_testTrigger_2nd = true;
        OnDissolveStart();
    }
    // A start that found no renderer leaves m_originMaterials empty, so clearing the second flag
    // then neither restores anything nor destroys the object.
    if (!m_testTrigger_2nd && !m_originMaterials.empty()) {
        OnDissolveEnd();
        Destroy(GetGameObject());
    }
    // After an ending in this same frame the list is empty and the call returns at once, so the
    // restored materials are not written to.
    UpdateDissolveValue();
}

void TREffect_DissolveCtrl::OnDissolveStart() {
    m_Dissolve = 0;
    m_MeshRender = GetComponent<SkinnedMeshRenderer>();
    if (!m_MeshRender) {
        Log::Info(GetGameObject()->Name() + " MeshRenderer Not Found while Dissolve Effect!!");
        return;
    }
    m_originMaterials = m_MeshRender->SharedMaterials();
    DestroyDissolveMaterials();
    // One copy is made for each slot, even an empty one, so the new list lines up with the old.
    for (const Handle<Material>& origin : m_originMaterials) {
        const Handle<Material> material = CreateObject<Material>(m_DissolveShader);
        if (origin) {
            material->CopyPropertiesFromMaterial(*origin);
        }
        // Set after the copy, so that these values win over any copied under the same names.
        material->SetTexture(m_SPI_DissolveMap, m_DissolveMap);
        material->SetTexture(m_SPI_DissolveMask, m_DissolveMask);
        material->SetFloat(m_SPI_Dissolve, m_Dissolve);
        material->SetFloat(m_SPI_EdgeWidth, m_Edge);
        material->SetColor(m_SPI_EdgeColor, m_EdgeColor);
        material->SetFloat(m_SPI_EdgeColorScale, m_EdgeColorScale);
        m_dissolveMaterials.push_back(material);
    }
    m_MeshRender->SetSharedMaterials(m_dissolveMaterials);
}

void TREffect_DissolveCtrl::OnDissolveEnd() {
    if (m_MeshRender) {
        // The renderer gets its own materials back before the copies are destroyed, so it is not
        // left drawing with them.
        m_MeshRender->SetSharedMaterials(m_originMaterials);
    }
    m_originMaterials.clear();
    DestroyDissolveMaterials();
}

void TREffect_DissolveCtrl::UpdateDissolveValue() {
    if (m_originMaterials.empty() || !m_MeshRender) {
        return;
    }
    for (const Handle<Material>& material : m_MeshRender->SharedMaterials()) {
        if (material) {
            material->SetFloat(m_SPI_Dissolve, m_Dissolve);
        }
    }
}

void TREffect_DissolveCtrl::OnDestroy() {
    // Removed while it runs, it leaves the model its own materials rather than ones that are about to go.
    if (!m_originMaterials.empty() && m_MeshRender) {
        OnDissolveEnd();
    }
    // Does nothing after OnDissolveEnd, which empties the list; it matters when the renderer is
    // already gone.
    DestroyDissolveMaterials();
}

void TREffect_DissolveCtrl::DestroyDissolveMaterials() {
    for (const Handle<Material>& material : m_dissolveMaterials) {
        if (material) {
            Destroy(material.Get());
        }
    }
    m_dissolveMaterials.clear();
}

void TREffect_DissolveCtrl::Describe(ClassBuilder<TREffect_DissolveCtrl>& type) {
    using T = TREffect_DissolveCtrl;
    type.Field("m_DissolveMap", &T::m_DissolveMap, Saved)
        .Field("m_DissolveMask", &T::m_DissolveMask, Saved)
        .Field("m_Dissolve", &T::m_Dissolve, Saved)
        .Field("m_Edge", &T::m_Edge, Saved)
        .Field("m_EdgeColor", &T::m_EdgeColor, Saved)
        .Field("m_EdgeColorScale", &T::m_EdgeColorScale, Saved)
        .Field("m_DissolveShader", &T::m_DissolveShader, Saved)
        .Field("m_MeshRender", &T::m_MeshRender, Saved)
        .Field("m_testTrigger", &T::m_testTrigger, Saved)
        .Field("m_testTrigger_2nd", &T::m_testTrigger_2nd, Saved);
}
