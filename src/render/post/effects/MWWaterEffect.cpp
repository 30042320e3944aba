/*
 * Draws the water into a half-size temporary target and leaves it for the uber pass to combine
 * with the picture. Render advances the effect's clock, fills the water shader's material, blits
 * the source through it, then publishes the target and the intensity as shader globals. The target
 * has to outlive Render because it is sampled later, so its id is also left in the context.
 */
#include "render/post/effects/MWWaterEffect.h"

#include "engine/graphics/Material.h"
#include "engine/scene/Time.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/post/core/PostProcessRenderContext.h"
#include "render/post/core/PropertySheet.h"
#include "render/post/core/RuntimeUtilities.h"

#include <algorithm>

using namespace engine;
using Halvar::SRP::CustomGraphicsSettings;

namespace PostProcessing {
namespace {

const ShaderName kWaterEffectKeyword = "_WATEREFFECT";

struct Ids {
    ShaderName temp = "_Temp_MWWaterEffect";
    ShaderName dripTex = "_DripTex";
    ShaderName turbulenceTex = "_TurbulenceTex";
    ShaderName splashProgress = "_SplashProgress";
    ShaderName splashScale = "_SplashScale";
    ShaderName splashAmount = "_SplashAmount";
    ShaderName splashTransparency = "_SplashTransparency";
    ShaderName curTime = "_CurTime";
    ShaderName distortion = "_Distortion";
    ShaderName turbulenceSizeX = "_TurbulenceSizeX";
    ShaderName turbulenceSizeY = "_TurbulenceSizeY";
    ShaderName turbulenceSpeed = "_TurbulenceSpeed";
    ShaderName waterEffectTexMW = "_WaterEffectTexMW";
    ShaderName intensityUber = "_WaterEffectIntensity_Uber";
};

// Built on the first call rather than during static initialisation, then shared by every renderer.
const Ids& Names() {
    static const Ids s_ids;
    return s_ids;
}

// Falls back to the shared noise texture, so the material is given a texture either way.
Handle<Texture> OrNoise(Handle<Texture> texture) {
    return texture ? texture : Handle<Texture>(&RuntimeUtilities::noiseTexture());
}

}  // namespace

bool MWWaterEffect::IsEnabledAndSupported(PostProcessRenderContext&) {
    // The effect's own switch and the global graphics setting must both be on. Intensity is not
    // tested, so an intensity of 0 does not skip the pass.
    return enabled.value && CustomGraphicsSettings::enablePPWaterEffect;
}

void MWWaterEffectRenderer::Render(PostProcessRenderContext& context) {
    const Ids& ids = Names();
    const MWWaterEffect& water = *settings;
    CommandBuffer& cmd = *context.command;
    cmd.BeginSample("MWWaterEffect");
    context.uberSheet->EnableKeyword(kWaterEffectKeyword);
    // The clock moves once per call, so rendering twice in a frame would run the water at double
    // speed. At 99.99 s, a 0.02 s frame passes 100 and gives 0, not the 0.01 left over.
    const float time = m_Time.Advance(Time::DeltaTime());
    PropertySheet& sheet = context.propertySheets->Get(context.resources->shaders.waterEffect);
    // Half size each way is a quarter of the pixels: 1920 x 1080 gives 960 x 540. A width of 1
    // would halve to 0, so the floor of 1 keeps the target from being empty.
    cmd.GetTemporaryRT(ids.temp, std::max(1, context.width / 2), std::max(1, context.height / 2), 0,
                       FilterMode::Bilinear);
    Material& material = *sheet.material;
    material.SetTexture(ids.dripTex, OrNoise(context.resources->DripTex));
    material.SetTexture(ids.turbulenceTex, OrNoise(context.resources->TurbulenceTex));
    material.SetFloat(ids.splashProgress, water.SplashProgress.value);
    material.SetFloat(ids.splashScale, water.SplashScale.value);
    material.SetFloat(ids.splashAmount, water.SplashAmount.value);
    material.SetFloat(ids.splashTransparency, water.SplashTransparency.value);
    material.SetFloat(ids.curTime, time);
    material.SetFloat(ids.distortion, water.Distortion.value);
    material.SetFloat(ids.turbulenceSizeX, water.TurbulenceSizeX.value);
    material.SetFloat(ids.turbulenceSizeY, water.TurbulenceSizeY.value);
    material.SetFloat(ids.turbulenceSpeed, water.TurbulenceSpeed.value);
    // This pass keeps its values on the material, so the sheet's own properties are emptied to
    // stop leftovers from an earlier use going into the blit.
    sheet.properties.Clear();
    RuntimeUtilities::BlitFullscreenTriangle(cmd, context.OptimalSource(), ids.temp, sheet, 0);
    context.waterEffectBufferNameID = ids.temp.Id();
    cmd.SetGlobalTexture(ids.waterEffectTexMW, ids.temp);
    // Intensity stays out of the water material, so the water target comes out the same at any
    // intensity.
    cmd.SetGlobalFloat(ids.intensityUber, water.WaterEffectIntensity.value);
    cmd.EndSample();
}

// The strings are separate from the C++ members: renaming a member does not rename the registered
// field.
void MWWaterEffect::Describe(ClassBuilder<MWWaterEffect>& type) {
    type.Field("SplashScale", &MWWaterEffect::SplashScale, Saved | Scripted)
        .Field("SplashProgress", &MWWaterEffect::SplashProgress, Saved | Scripted)
        .Field("SplashAmount", &MWWaterEffect::SplashAmount, Saved | Scripted)
        .Field("SplashTransparency", &MWWaterEffect::SplashTransparency, Saved | Scripted)
        .Field("TurbulenceSizeX", &MWWaterEffect::TurbulenceSizeX, Saved | Scripted)
        .Field("TurbulenceSizeY", &MWWaterEffect::TurbulenceSizeY, Saved | Scripted)
        .Field("TurbulenceSpeed", &MWWaterEffect::TurbulenceSpeed, Saved | Scripted)
        .Field("Distortion", &MWWaterEffect::Distortion, Saved | Scripted)
        .Field("WaterEffectIntensity", &MWWaterEffect::WaterEffectIntensity, Saved | Scripted);
}

}  // namespace PostProcessing
