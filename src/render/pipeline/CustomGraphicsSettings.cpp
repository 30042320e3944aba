/*
 * Keeps the user count behind the grab pass switch and registers the settings by name for scripts.
 * All the state is static, so a change by one caller is seen by every reader in the process.
 * Unlike the grab pass, `SetEnableSSSSPass` keeps no count, and its last caller decides.
 */
#include "render/pipeline/CustomGraphicsSettings.h"

#include <algorithm>

using namespace engine;

namespace Halvar::SRP {

void CustomGraphicsSettings::SetEnableGrabPass(bool enable) {
    // Two users switching on give 2; the first to switch off leaves 1 and the pass stays on, and
    // the second leaves 0 and turns it off. The floor at 0 absorbs a surplus switch-off: without
    // it the count would reach -1, and later users would be counted one short. Calls must still be
    // paired, as a surplus one made while others hold the pass takes away their count.
    activeCount = enable ? activeCount + 1 : std::max(activeCount - 1, 0);
    enablePPGrabPass = enable || activeCount > 0;
}

void CustomGraphicsSettings::Describe(ClassBuilder<CustomGraphicsSettings>& type) {
    // The members are static, so these are plain pointers and not pointers to members. No field is
    // marked `Saved`.
    type.Field("enablePPHeightFog", &enablePPHeightFog, Scripted)
        .Field("enablePPBloom", &enablePPBloom, Scripted)
        .Field("enablePPRadialBlur", &enablePPRadialBlur, Scripted)
        .Field("enablePPFreeze", &enablePPFreeze, Scripted)
        .Field("enablePPWaterEffect", &enablePPWaterEffect, Scripted)
        .Field("enablePPGlitchEffect", &enablePPGlitchEffect, Scripted)
        .Field("enablePPDizzyEffect", &enablePPDizzyEffect, Scripted)
        .Field("enablePPMotionBlur", &enablePPMotionBlur, Scripted)
        .Field("enablePPWaterDrop", &enablePPWaterDrop, Scripted)
        .Field("enablePPLensFlare", &enablePPLensFlare, Scripted)
        .Field("enablePPLightShaft", &enablePPLightShaft, Scripted)
        .Field("enablePPColorGrading", &enablePPColorGrading, Scripted)
        .Field("m_IsDofOn", &m_IsDofOn, Scripted)
        .Field("ppQuality", &ppQuality, Scripted)
        .Field("fxQuality", &fxQuality, Scripted)
        .Field("sceneQuality", &sceneQuality, Scripted)
        .Field("characterQuality", &characterQuality, Scripted)
        .Field("enableFSAA", &enableFSAA, Scripted)
        .Field("enableSSSS", &enableSSSS, Scripted)
        .Field("enableCSM", &enableCSM, Scripted)
        .Field("enableMirrorReflection", &enableMirrorReflection, Scripted)
        .Field("shadowMapResolution", &shadowMapResolution, Scripted)
        .Field("closePlayerShadowmapResolution", &closePlayerShadowmapResolution, Scripted)
        .Field("isClosePlayer", &isClosePlayer, Scripted)
        .Field("shadowMapRTRenderScale", &shadowMapRTRenderScale, Scripted)
        .Field("meshShadowReceiverMargin", &meshShadowReceiverMargin, Scripted)
        .Field("renderTextureScale", &renderTextureScale, Scripted)
        .Field("levelOffset", &levelOffset, Scripted)
        .Field("sceneQualityBefore", &sceneQualityBefore, Scripted)
        .Field("characterQualityBefore", &characterQualityBefore, Scripted)
        .Field("enablePPGrabPass", &enablePPGrabPass, Scripted)
        .Field("activeCount", &activeCount, Scripted)
        .Field("isCutSceneOn", &isCutSceneOn, Scripted)
        .Method("SetEnableGrabPass", &SetEnableGrabPass, Scripted)
        .Method("SetEnableSSSSPass", &SetEnableSSSSPass, Scripted);
}

}  // namespace Halvar::SRP
