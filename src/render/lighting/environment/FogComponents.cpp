/*
 * Drives fog from scene components by three routes: properties on a fog mesh's own material, mask
 * settings in post-process profiles, and global shader properties. The two mesh components check
 * the scene quality every frame and switch their renderer to match. VolumetricFog does its work in
 * FogRenderInjector, which LateUpdate calls directly and which can also be hooked to
 * Camera::onPreCull. FogDisperseEffect reaches the height fog through the main camera's
 * post-process layer, and only when it is enabled, disabled or called.
 */
#include "render/lighting/environment/FogComponents.h"

#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/post/core/PostProcessLayer.h"
#include "render/post/core/PostProcessManager.h"
#include "render/post/core/PostProcessProfile.h"
#include "render/post/core/PostProcessVolume.h"
#include "render/post/core/RuntimeUtilities.h"
#include "render/post/effects/MWHeightFog.h"

using namespace engine;

namespace {

// Grades are compared by order, so High and those above it pass. The setting is read on each call,
// so a change of quality shows at the next check.
bool HighSceneQuality() {
    return Halvar::SRP::CustomGraphicsSettings::sceneQuality >= eGradeSettingLevel::High;
}

// The three _Bounds names go to the fog material; the others are written as globals by
// ParameterControl.
struct Names {
    static inline const ShaderName _BoundsCenter = "_BoundsCenter";
    static inline const ShaderName _BoundsExtents = "_BoundsExtents";
    static inline const ShaderName _BoundsBorder = "_BoundsBorder";
    static inline const ShaderName MainLightDirection = "MainLightDirection";
    static inline const ShaderName _SunScatterColor = "_SunScatterColor";
    static inline const ShaderName _SunScatterParams = "_SunScatterParams";
    static inline const ShaderName _DepthFogParams = "_DepthFogParams";
    static inline const ShaderName _HeightFogParams = "_HeightFogParams";
    static inline const ShaderName _HeightFogColor = "_HeightFogColor";
    static inline const ShaderName _FarFogColor = "_FarFogColor";
};

}  // namespace

// References set beforehand are kept, and only empty ones are looked up. A failed search is not
// remembered, so the next call tries again.
bool VolumetricFog::FindRenderer() {
    if (!r) {
        r = GetComponent<Renderer>();
    }
    if (!fogMat && r) {
        fogMat = r->SharedMaterial();
    }
    return r && fogMat;
}

// The result can be ignored, because FogRenderInjector searches again before it uses either
// reference.
void VolumetricFog::Start() {
    FindRenderer();
}

void VolumetricFog::LateUpdate() {
    FogRenderInjector(Camera::Main());
}

// Without this, a listener added by createFogRenderInjector would go on being called while the
// component is disabled.
void VolumetricFog::OnDisable() {
    releaseFogRenderInjector();
}

void VolumetricFog::FogRenderInjector(Handle<Camera> cam) {
    if (!cam || cam != Camera::Main()) {
        return;
    }
    if (!FindRenderer()) {
        return;
    }
    // Static, so all volumes share it; each call works it out afresh from the quality and replaces
    // the earlier value.
    enabledFog = HighSceneQuality();
    if (!enabledFog) {
        // Only the renderer is switched off. The component keeps running, which lets it show the
        // mesh again once the quality rises.
        if (r->IsEnabled()) {
            r->SetEnabled(false);
        }
        return;
    }
    if (!r->IsEnabled()) {
        r->SetEnabled(true);
    }
    const Bounds bounds = r->GetBounds();
    const Vector3& e = bounds.extents;
    fogMat->SetVector(Names::_BoundsCenter, Vector4(bounds.center, 0));
    fogMat->SetVector(Names::_BoundsExtents, Vector4(e, 0));
    // Holds the inner and outer limits for x, then for z; height has no band. With e.x = 10 and
    // _border = 0.2 the first two are 2.0001 and 8. The 0.0001 keeps the inner limits above zero
    // when _border is 0.
    fogMat->SetVector(Names::_BoundsBorder,
                      {e.x * _border + 0.0001f, e.x * (1 - _border), e.z * _border + 0.0001f, e.z * (1 - _border)});
    // Undoes any turn made since the last call; the world box of a turned mesh would be larger
    // than the mesh's own.
    GetTransform()->SetRotation(Quaternion());
}

void VolumetricFog::createFogRenderInjector() {
    // Removing first keeps a repeated call from adding the same listener twice, which would run
    // the injector twice per camera.
    releaseFogRenderInjector();
    // One listener hears every camera, the editor's too; the injector itself keeps to the main one.
    if (Camera::Main() || editorCam) {
        Camera::onPreCull += Bind(this, &VolumetricFog::FogRenderInjector);
    }
}

void VolumetricFog::releaseFogRenderInjector() {
    // A binding of the same object and method stands for the one that was added. This also runs
    // when none was, as on the first create.
    Camera::onPreCull -= Bind(this, &VolumetricFog::FogRenderInjector);
}

void VolumetricFog::Describe(ClassBuilder<VolumetricFog>& type) {
    // enabledFog belongs to no single volume, so scripts can reach it but it is not saved.
    type.Field("r", &VolumetricFog::r, Saved)
        .Field("fogMat", &VolumetricFog::fogMat, Saved)
        .Field("editorCam", &VolumetricFog::editorCam, Saved)
        .Field("_border", &VolumetricFog::_border, Saved)
        .Field("enabledFog", &VolumetricFog::enabledFog, Scripted)
        .Method("SetVolumetricFogEnabled", &VolumetricFog::SetVolumetricFogEnabled, Scripted)
        .Method("createFogRenderInjector", &VolumetricFog::createFogRenderInjector, Scripted)
        .Method("releaseFogRenderInjector", &VolumetricFog::releaseFogRenderInjector, Scripted);
}

// The renderer is set on every call, so a change made to its enabled state elsewhere lasts only
// until the next frame. An object with no renderer is left alone.
void FakeFogGradeController::Apply() {
    if (const auto renderer = GetComponent<Renderer>()) {
        renderer->SetEnabled(HighSceneQuality());
    }
}

void FakeFogGradeController::Describe(ClassBuilder<FakeFogGradeController>&) {}

// With m_fogMaskEnable false, enabling the component actively turns the mask off in the active
// volumes.
void FogDisperseEffect::OnEnable() {
    EnableFogDisperse(m_fogMaskEnable);
}

void FogDisperseEffect::OnDisable() {
    EnableFogDisperse(false);
}

// Does nothing when there is no main camera or it has no post-process layer. Volumes whose profile
// lacks an active height fog are passed over, and the mask target is set only if some fog is
// found.
void FogDisperseEffect::EnableFogDisperse(bool isEnable) {
    const Handle<Camera> camera = Camera::Main();
    if (!camera) {
        return;
    }
    const auto layer = camera->GetComponent<PostProcessing::PostProcessLayer>();
    if (!layer) {
        return;
    }
    std::vector<Handle<PostProcessing::PostProcessVolume>> volumes;
    PostProcessing::PostProcessManager::instance().GetActiveVolumes(*layer, volumes, true, true);
    for (const Handle<PostProcessing::PostProcessVolume>& volume : volumes) {
        if (!volume) {
            continue;
        }
        const Handle<PostProcessing::PostProcessProfile> profile = volume->profileRef();
        PostProcessing::MWHeightFog* fog = nullptr;
        // The order matters: fog stays null until TryGetSettings succeeds, so its active flag may
        // be read only after that.
        if (profile && profile->TryGetSettings(fog) && fog->active) {
            SetMWHeightFogMaskParam(*fog, isEnable);
        }
    }
}

void FogDisperseEffect::SetMWHeightFogMaskParam(PostProcessing::MWHeightFog& attr, bool enableMask) {
    // The target is set through one static call, not per profile, and turning the mask off passes
    // a null transform. The switch itself is an override on the given settings.
    PostProcessing::RuntimeUtilities::SetFogMaskTarget(Handle<Transform>(enableMask ? GetTransform() : nullptr));
    attr.m_FogMaskEnable.Override(enableMask);
}

void FogDisperseEffect::Describe(ClassBuilder<FogDisperseEffect>& type) {
    using T = FogDisperseEffect;
    type.Field("m_fogMaskEnable", &T::m_fogMaskEnable, Saved)
        .Field("m_fogMask", &T::m_fogMask, Saved)
        .Field("m_fogMaskWidth", &T::m_fogMaskWidth, Saved)
        .Field("m_fogMaskHeight", &T::m_fogMaskHeight, Saved)
        .Field("m_fogMaskOffset", &T::m_fogMaskOffset, Saved)
        .Field("m_fogMaskDistanceFallOff", &T::m_fogMaskDistanceFallOff, Saved)
        .Field("m_fogMaskFallOff", &T::m_fogMaskFallOff, Saved)
        .Field("m_fogMaskColor", &T::m_fogMaskColor, Saved);
}

void ParameterControl::Start() {
    MaterialPropertyBlock& globals = Shader::Globals();
    const Vector4& d = MainLightDirection;
    // Goes out through SetColor, so x, y, z and w travel as r, g, b and a.
    globals.SetColor(Names::MainLightDirection, Color(d.x, d.y, d.z, d.w));
    globals.SetColor(Names::_SunScatterColor, SunScatterColor);
    globals.SetVector(Names::_SunScatterParams, SunScatterParams);
    globals.SetVector(Names::_DepthFogParams, DepthFogParams);
    globals.SetVector(Names::_HeightFogParams, HeightFogParams);
    globals.SetColor(Names::_HeightFogColor, HeightFogColor);
    globals.SetColor(Names::_FarFogColor, FarFogColor);
}

void ParameterControl::Describe(ClassBuilder<ParameterControl>& type) {
    using T = ParameterControl;
    type.Field("MainLightDirection", &T::MainLightDirection, Saved)
        .Field("SunScatterColor", &T::SunScatterColor, Saved)
        .Field("SunScatterParams", &T::SunScatterParams, Saved)
        .Field("DepthFogParams", &T::DepthFogParams, Saved)
        .Field("HeightFogParams", &T::HeightFogParams, Saved)
        .Field("HeightFogColor", &T::HeightFogColor, Saved)
        .Field("FarFogColor", &T::FarFogColor, Saved);
}
