/*
 * Shows a face's makeup as one baked texture while it holds still, and as live layers while it
 * changes. Update watches the property block and reports changes to FaceBakeHelp, whose change
 * event marks this baker dirty, turns the shader keyword off and restarts a timer. When the timer
 * passes the delay, Update bakes and the keyword goes on again. The event is static, so raising it
 * once marks every enabled baker dirty.
 */
#include "customise/bake/KneadFaceTextureBaker.h"

#include "customise/bake/FaceBakeHelp.h"
#include "customise/bake/KneadFaceTextureBakeUtil.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

const ShaderName kMainTex = "_MainTex";
const ShaderName kBakedMainTex = "_BakedMainTex";

}  // namespace

void KneadFaceTextureBaker::OnEnable() {
    if (!renderer) {
        renderer = GetGameObject()->GetComponent<Renderer>();
    }
    m_block = {};
    if (renderer) {
        renderer->GetPropertyBlock(m_block);
    }
    // These subscriptions must match the removals in OnDisable, with the same object and methods.
    FaceBakeHelp::OnFaceDecalChangedEvent += Bind(this, &KneadFaceTextureBaker::OnFaceDecalChanged);
    FaceBakeHelp::onTextureBakerFeatureToggleEvent += Bind(this, &KneadFaceTextureBaker::OnToggle);
    Bake();
}

// This setter serves change detection in Update and m_copyMat. Bake goes through the shared
// utility's own setter, so it does not depend on this call.
void KneadFaceTextureBaker::Start() {
    TA::KneadFaceTextureBakeUtil::instance()->InitPropSetter(m_materialPropertySetter);
}

void KneadFaceTextureBaker::Update() {
    if (!FaceBakeHelp::isUseTextureBaker) {
        return;
    }
    if (isDetectByLookCheck && renderer) {
        renderer->GetPropertyBlock(m_block);
        if (m_materialPropertySetter.CopyPropFromBlock(m_block)) {
            if (m_copyMat) {
                m_materialPropertySetter.CopyPropToMat(*m_copyMat);
            }
            FaceBakeHelp::OnFaceDecalStatusChanged();
        }
    }
    // Each change sets the timer back to zero, so only a pause leads to a bake. With a delay of
    // 0.3, changes at 0 s and 0.2 s give one bake, just after 0.5 s.
    m_delayBakeTimer += Time::DeltaTime();
    if (m_delayBakeTimer > delayBakeDuration && isDirty) {
        // Cleared before the attempt, so a Bake that returns early is not repeated until the next
        // change.
        isDirty = false;
        Bake();
    }
}

void KneadFaceTextureBaker::OnDisable() {
    FaceBakeHelp::OnFaceDecalChangedEvent -= Bind(this, &KneadFaceTextureBaker::OnFaceDecalChanged);
    FaceBakeHelp::onTextureBakerFeatureToggleEvent -= Bind(this, &KneadFaceTextureBaker::OnToggle);
    SwitchKeyword(false);
    Clean();
}

void KneadFaceTextureBaker::OnDestroy() {
    Clean();
}

void KneadFaceTextureBaker::OnFaceDecalChanged() {
    isDirty = true;
    SwitchKeyword(false);
    m_delayBakeTimer = 0;
}

// Switching the feature on bakes nothing here. Update then runs a bake that is still pending,
// since changes set isDirty even while the feature is off.
void KneadFaceTextureBaker::OnToggle() {
    if (!FaceBakeHelp::isUseTextureBaker) {
        Clean();
    }
}

// Only the first material takes part. Null stands for no renderer or no materials, and callers
// check for it.
Handle<Material> KneadFaceTextureBaker::TargetMaterial() {
    if (!renderer) {
        return {};
    }
    const std::vector<Handle<Material>>& materials = renderer->GetMaterials();
    return materials.empty() ? Handle<Material>() : materials.front();
}

void KneadFaceTextureBaker::Bake() {
    if (!FaceBakeHelp::isUseTextureBaker || !renderer) {
        return;
    }
    const Handle<Material> material = TargetMaterial();
    const Handle<SkinnedMeshRenderer> face = renderer.As<SkinnedMeshRenderer>();
    if (!material || !face) {
        return;
    }
    // Passing m_bakedRT back in reuses the same texture after the first bake. The source is
    // _MainTex and the result goes to _BakedMainTex, so repeated bakes do not stack makeup on
    // makeup.
    m_bakedRT =
        TA::KneadFaceTextureBakeUtil::instance()->Bake(face, material, m_bakedRT, material->GetTexture(kMainTex));
    if (m_bakedRT) {
        material->SetTexture(kBakedMainTex, m_bakedRT);
        SwitchKeyword(true);
    }
}

void KneadFaceTextureBaker::SwitchKeyword(bool on) {
    if (const Handle<Material> material = TargetMaterial()) {
        if (on && FaceBakeHelp::isUseTextureBaker) {
            material->EnableKeyword(SID_BakeTexKeyword);
        } else {
            material->DisableKeyword(SID_BakeTexKeyword);
        }
    }
}

// The keyword goes off before the texture is released, so the face no longer samples it. Clearing
// the handles lets OnDisable and OnDestroy both call this. A material placed in m_copyMat is
// destroyed here, so it must not be shared.
void KneadFaceTextureBaker::Clean() {
    SwitchKeyword(false);
    if (m_bakedRT) {
        RenderTexture::ReleaseTemporary(m_bakedRT);
        m_bakedRT = {};
    }
    if (m_copyMat) {
        Destroy(m_copyMat);
        m_copyMat = {};
    }
}

void KneadFaceTextureBaker::Describe(ClassBuilder<KneadFaceTextureBaker>& type) {
    type.Field("isDetectByLookCheck", &KneadFaceTextureBaker::isDetectByLookCheck, Saved)
        .Field("delayBakeDuration", &KneadFaceTextureBaker::delayBakeDuration, Saved)
        .Field("renderer", &KneadFaceTextureBaker::renderer, Saved)
        .Field("m_copyMat", &KneadFaceTextureBaker::m_copyMat, Saved);
}

}  // namespace CharacterCustomize
