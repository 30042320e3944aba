/*
 * Draws height fog from the camera's depth into a small one-channel texture for the uber pass.
 * Init names the shader properties and must run before Render, which packs the settings into two
 * vectors, works out the rays to the far plane's corners and draws one fullscreen triangle. The
 * texture stays allocated after Render, and its id goes into the context. The ray and size helpers
 * are static and use no renderer state, so other effects can call them.
 */
#include "render/post/effects/MWHeightFog.h"

#include "engine/graphics/Material.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/RenderTextureUtils.h"
#include "render/post/core/PostProcessRenderContext.h"
#include "render/post/core/PropertySheet.h"
#include "render/post/core/RuntimeUtilities.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using Halvar::SRP::CustomGraphicsSettings;
using Halvar::SRP::eGraphicsQuality;

namespace PostProcessing {
namespace {

const ShaderName kHeightFogKeyword = "_HEIGHT_FOG";
const ShaderName kFogMaskKeyword = "_FOGMASK";

// The exponent's range keeps 2^(0.1 e) a normal float.
constexpr float kLowestExponent = -125;
// After the factor of 0.1 the power runs from -12.5 to 12.6, so the density is multiplied by about
// 6200 at most.
constexpr float kHighestExponent = 126;

}  // namespace

bool MWHeightFog::IsEnabledAndSupported(PostProcessRenderContext&) {
    return enabled.value && CustomGraphicsSettings::enablePPHeightFog;
}

void MWHeightFogRenderer::Init() {
    m_TempFog = "_Temp_Fog";
    m_FogTex = "_FogTex";
    m_FogColor = "_FogColor";
    m_FrustumRayId = "_FrustumRay";
    m_FogParams2Id = "_FogParams2";
    m_FogParams3Id = "_FogParams3";
}

// Subtracting the camera's position leaves direction and length together. Each ray ends on the far
// plane, so with a far plane of 1000 a quarter of the ray ends at a depth of 250.
Matrix4x4 MWHeightFogRenderer::FrustumRays(const Camera& camera) {
    const float far = camera.FarClipPlane();
    const Vector3 origin = camera.GetTransform()->Position();
    const auto corner = [&](float u, float v) {
        const Vector3 ray = camera.ViewportToWorldPoint({u, v, far}) - origin;
        return Vector4(ray.x, ray.y, ray.z, 0);
    };
    // All four rows are overwritten below, so nothing of the identity remains. The motion blur
    // hands the same matrix to its own shader, so a change of the row order touches both effects.
    Matrix4x4 rays = Matrix4x4::Identity();
    rays.SetRow(0, corner(0, 0));
    rays.SetRow(1, corner(1, 0));
    rays.SetRow(2, corner(0, 1));
    rays.SetRow(3, corner(1, 1));
    return rays;
}

Vector2Int MWHeightFogRenderer::FogTextureSize(int width, int height) {
    // Below High quality both sides are halved before the fit to the reference size, so 1920 by
    // 1080 goes in as 960 by 540.
    if (CustomGraphicsSettings::ppQuality != eGraphicsQuality::High) {
        width /= 2;
        height /= 2;
    }
    const Vector2Int size =
        RenderTextureUtils::GetRenderTextureSize(width, height, k_FogReferenceWidth, k_FogReferenceHeight, 1);
    // Halving a side of 1 gives 0, and a texture needs at least one pixel each way.
    return {std::max(1, size.x), std::max(1, size.y)};
}

void MWHeightFogRenderer::Render(PostProcessRenderContext& context) {
    CommandBuffer& cmd = *context.command;
    cmd.BeginSample("MWHeightFog");
    context.uberSheet->EnableKeyword(kHeightFogKeyword);

    MWHeightFog& fog = *settings;
    // The complement of the opacity is written into the settings' own colour, so 0.8 gives an
    // alpha of 0.2, and an alpha set on that colour by hand is replaced.
    fog.m_FogColor.value.a = 1 - fog.m_FogMaxOpacity.value;
    const Camera& camera = *context.camera();
    const float cameraHeight = camera.GetTransform()->Position().y;
    // With the default fall-off of 0.2 and fog height of 100, a camera at 50 gives -0.2 * -50 =
    // 10, so the density is multiplied by 2^1; at 150 the exponent is -10 and the density is
    // halved.
    const float exponent = std::clamp(-fog.m_FogHeightFallOff.value * (cameraHeight - fog.m_FogHeight.value),
                                      kLowestExponent, kHighestExponent);
    m_fogParams2 = {fog.m_FogDensity.value * std::exp2(0.1f * exponent), fog.m_FogHeightFallOff.value, m_fogParams2.z,
                    fog.m_FogStartDistance.value};
    m_fogParams3 = {fog.m_FogDensity.value, fog.m_FogHeight.value, m_fogParams3.z, fog.m_FogCutoffDistance.value};
    m_FrustumRay = FrustumRays(camera);

    PropertySheet& sheet = context.propertySheets->Get(context.resources->shaders.heightFog);
    const Vector2Int size = FogTextureSize(context.width, context.height);
    cmd.GetTemporaryRT(m_TempFog, size.x, size.y, 0, FilterMode::Bilinear, RenderTextureFormat::R8);

    sheet.DisableKeyword(kFogMaskKeyword);
    // The colour goes out as a global, which passes with other materials can read, while the rays
    // and the two vectors are set only on the fog's own material.
    cmd.SetGlobalColor(m_FogColor, fog.m_FogColor.value);
    sheet.material->SetMatrix(m_FrustumRayId, m_FrustumRay);
    sheet.material->SetVector(m_FogParams2Id, m_fogParams2);
    sheet.material->SetVector(m_FogParams3Id, m_fogParams3);

    // The pass reads only the depth.
    cmd.SetRenderTarget(m_TempFog, LoadAction::DontCare, StoreAction::Store);
    cmd.DrawMesh(RuntimeUtilities::fullscreenTriangle(), Matrix4x4::Identity(), sheet.material, 0, 0);

    context.heightFogBufferNameID = m_TempFog.Id();
    cmd.SetGlobalTexture(m_FogTex, m_TempFog);
    cmd.EndSample();
}

void MWHeightFog::Describe(ClassBuilder<MWHeightFog>& type) {
    // Each string is the name that a field is registered under, apart from the member pointer, so
    // a renamed member can keep its registered name.
    type.Field("m_FogHeight", &MWHeightFog::m_FogHeight, Saved | Scripted)
        .Field("m_FogDensity", &MWHeightFog::m_FogDensity, Saved | Scripted)
        .Field("m_FogHeightFallOff", &MWHeightFog::m_FogHeightFallOff, Saved | Scripted)
        .Field("m_FogMaxOpacity", &MWHeightFog::m_FogMaxOpacity, Saved | Scripted)
        .Field("m_FogStartDistance", &MWHeightFog::m_FogStartDistance, Saved | Scripted)
        .Field("m_FogCutoffDistance", &MWHeightFog::m_FogCutoffDistance, Saved | Scripted)
        .Field("m_FogColor", &MWHeightFog::m_FogColor, Saved | Scripted)
        .Field("m_FogMaskEnable", &MWHeightFog::m_FogMaskEnable, Saved | Scripted)
        .Field("m_OverrideVertexFog", &MWHeightFog::m_OverrideVertexFog, Saved | Scripted)
        .Field("m_VertexFogColor", &MWHeightFog::m_VertexFogColor, Saved | Scripted)
        .Field("m_VertexFogStartDistance", &MWHeightFog::m_VertexFogStartDistance, Saved | Scripted)
        .Field("m_VertexFogCutoffDistance", &MWHeightFog::m_VertexFogCutoffDistance, Saved | Scripted)
        .Field("m_FogHeight_FromTo", &MWHeightFog::m_FogHeight_FromTo, Saved | Scripted)
        .Field("m_FogDensity_FromTo", &MWHeightFog::m_FogDensity_FromTo, Saved | Scripted)
        .Field("m_FogHeightFallOff_FromTo", &MWHeightFog::m_FogHeightFallOff_FromTo, Saved | Scripted)
        .Field("m_FogMaxOpacity_FromTo", &MWHeightFog::m_FogMaxOpacity_FromTo, Saved | Scripted)
        .Field("m_FogStartDistance_FromTo", &MWHeightFog::m_FogStartDistance_FromTo, Saved | Scripted)
        .Field("m_FogCutoffDistance_FromTo", &MWHeightFog::m_FogCutoffDistance_FromTo, Saved | Scripted)
        .Field("m_FogHeightValue", &MWHeightFog::m_FogHeightValue, Saved | Scripted)
        .Field("m_FogDensityValue", &MWHeightFog::m_FogDensityValue, Saved | Scripted)
        .Field("m_FogHeightFallOffValue", &MWHeightFog::m_FogHeightFallOffValue, Saved | Scripted)
        .Field("m_FogMaxOpacityValue", &MWHeightFog::m_FogMaxOpacityValue, Saved | Scripted)
        .Field("m_FogStartDistanceValue", &MWHeightFog::m_FogStartDistanceValue, Saved | Scripted)
        .Field("m_FogCutoffDistanceValue", &MWHeightFog::m_FogCutoffDistanceValue, Saved | Scripted)
        .Field("m_FogColorFrom", &MWHeightFog::m_FogColorFrom, Saved | Scripted)
        .Field("m_FogColorTo", &MWHeightFog::m_FogColorTo, Saved | Scripted);
}

}  // namespace PostProcessing
