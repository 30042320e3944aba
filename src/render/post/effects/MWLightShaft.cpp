/*
 * Makes light shafts in a reduced texture: a bright pass takes the picture, then pairs of radial
 * blur passes go back and forth between two temporaries, and the result reaches the uber pass
 * through a global and an id in the context. Render places the main light in the viewport, both to
 * steer the blur and to fade the intensity as the light moves away from the centre. Init must have
 * named the shader properties first.
 */
#include "render/post/effects/MWLightShaft.h"

#include "engine/math/Mathf.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/HVPipeline.h"
#include "render/post/core/PostProcessRenderContext.h"
#include "render/post/core/PropertySheet.h"
#include "render/post/core/RuntimeUtilities.h"

#include <algorithm>

using namespace engine;
using Halvar::SRP::CustomGraphicsSettings;
using Halvar::SRP::eGraphicsQuality;
using Halvar::SRP::HVPipeline;

namespace PostProcessing {
namespace {

const ShaderName kLightShaftKeyword = "_LIGHTSHAFT";

// The values are passed as pass indices of the light shaft shader, so their order must match it.
enum Pass { BrightPass, RadialBlur };

/// Far enough that a directional light's place is its direction.
constexpr float kLightDistance = 10000;

}  // namespace

bool MWLightShaft::IsEnabledAndSupported(PostProcessRenderContext&) {
    return enabled.value && CustomGraphicsSettings::enablePPLightShaft;
}

void MWLightShaftRenderer::Init() {
    m_TempLightShaft = "_Temp_MWLightShaft";
    m_TempLightShaft2 = "_Temp_MWLightShaft_2";
    m_LightShaftParams = "_LightShaftParams";
    m_LightShaftColor = "_LightShaftColor";
    m_LightPosition = "_LightPosition";
    m_LightShaftBlurCnt = "_LightShaftBlurCnt";
    m_LightShaftTexMW = "_LightShaftTexMW";
}

Vector3 MWLightShaftRenderer::LightViewportPosition(const Camera& camera, const Vector4& mainLightPos) {
    const Vector3 direction = {mainLightPos.x, mainLightPos.y, mainLightPos.z};
    // A zero vector has no direction to normalise. The centre lies at distance 0 in the fade
    // below, so the intensity stays whole.
    if (direction == Vector3::Zero()) {
        return {0.5f, 0.5f, 0};
    }
    const Vector3 place = camera.GetTransform()->Position() + direction.Normalized() * kLightDistance;
    return camera.WorldToViewportPoint(place);
}

void MWLightShaftRenderer::Render(PostProcessRenderContext& context) {
    CommandBuffer& cmd = *context.command;
    cmd.BeginSample("MWLightShaft");
    context.uberSheet->EnableKeyword(kLightShaftKeyword);
    PropertySheet& sheet = context.propertySheets->Get(context.resources->shaders.lightShaft);
    const MWLightShaft& shaft = *settings;

    // A shift of 3 turns 1920 by 1080 into 240 by 135. The clamp rules out a shift that is
    // negative or as wide as an int, both of which are undefined in C++.
    const int scale = std::clamp(shaft.m_ResolutionScale.value, 0, 16);
    const int width = std::max(1, context.width >> scale);
    const int height = std::max(1, context.height >> scale);
    cmd.GetTemporaryRT(m_TempLightShaft, width, height, 0, FilterMode::Bilinear);
    cmd.GetTemporaryRT(m_TempLightShaft2, width, height, 0, FilterMode::Bilinear);

    const Vector3 light = LightViewportPosition(*context.camera(), HVPipeline::mainLightPos);
    float intensity = shaft.m_LightShaftIntensity.value;
    const float distance = Vector2(light.x - 0.5f, light.y - 0.5f).Magnitude();
    if (distance > k_FadeStart) {
        // At a distance of 0.75 the factor is (0.9 - 0.75) / 0.3 = 0.5, so the default intensity
        // of 3 becomes 1.5; from 0.9 on it is 0.
        intensity *= (k_FadeEnd - std::clamp(distance, k_FadeStart, k_FadeEnd)) / (k_FadeEnd - k_FadeStart);
    }
    // The offset is divided by the full width, not the reduced one: 10 on a picture 1920 wide
    // becomes about 0.0052.
    const Vector4 params = {shaft.m_LightShaftOffset.value / static_cast<float>(std::max(1, context.width)), 0,
                            shaft.m_LightShaftThreshold.value, intensity};
    sheet.material->SetVector(m_LightShaftParams, params);
    sheet.material->SetColor(m_LightShaftColor, shaft.m_LightShaftColor.value);
    sheet.material->SetVector(m_LightPosition, {light.x, light.y, light.z, 0});
    // The final texture can be bound by name already, because the bright pass and each blur pair
    // end in this same target.
    cmd.SetGlobalTexture(m_LightShaftTexMW, m_TempLightShaft);
    cmd.SetGlobalColor(m_LightShaftColor, shaft.m_LightShaftColor.value);
    cmd.SetGlobalVector(m_LightShaftParams, params);

    sheet.properties.Clear();
    RuntimeUtilities::BlitFullscreenTriangle(cmd, context.OptimalSource(), m_TempLightShaft, sheet, BrightPass);

    int count = shaft.m_BlurCount.value;
    // Low quality allows one pair and medium two, whatever the setting; a count of 0 or less
    // leaves the bare bright pass.
    if (CustomGraphicsSettings::ppQuality == eGraphicsQuality::Low) {
        count = std::min(count, 1);
    } else if (CustomGraphicsSettings::ppQuality == eGraphicsQuality::Medium) {
        count = std::min(count, 2);
    }
    // The count changes between draws of one frame, so it goes with each draw.
    for (int k = 1; k <= count; ++k) {
        // The number runs on across the pairs: 1 and 2, then 3 and 4, so three pairs end at 6.
        sheet.properties.SetFloat(m_LightShaftBlurCnt, static_cast<float>(2 * k - 1));
        RuntimeUtilities::BlitFullscreenTriangle(cmd, m_TempLightShaft, m_TempLightShaft2, sheet, RadialBlur);
        sheet.properties.SetFloat(m_LightShaftBlurCnt, static_cast<float>(2 * k));
        RuntimeUtilities::BlitFullscreenTriangle(cmd, m_TempLightShaft2, m_TempLightShaft, sheet, RadialBlur);
    }
    context.lightShaftBufferNameID = m_TempLightShaft.Id();
    // Only the second temporary can go; the first holds the result that is still to be read.
    cmd.ReleaseTemporaryRT(m_TempLightShaft2);
    cmd.EndSample();
}

void MWLightShaft::Describe(ClassBuilder<MWLightShaft>& type) {
    type.Field("m_LightShaftThreshold", &MWLightShaft::m_LightShaftThreshold, Saved | Scripted)
        .Field("m_LightShaftIntensity", &MWLightShaft::m_LightShaftIntensity, Saved | Scripted)
        .Field("m_LightShaftOffset", &MWLightShaft::m_LightShaftOffset, Saved | Scripted)
        .Field("m_ResolutionScale", &MWLightShaft::m_ResolutionScale, Saved | Scripted)
        .Field("m_BlurCount", &MWLightShaft::m_BlurCount, Saved | Scripted)
        .Field("m_LightShaftColor", &MWLightShaft::m_LightShaftColor, Saved | Scripted)
        .Field("s_forceClose", &MWLightShaft::s_forceClose, Scripted);
}

}  // namespace PostProcessing
