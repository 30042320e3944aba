/*
 * Exposes the quality values to scripts, none of them marked as saved; most are plain static
 * fields, while the texture limit is forwarded to `Texture` and has no copy here.
 */
#include "engine/graphics/QualitySettings.h"

#include "engine/device/Window.h"
#include "engine/graphics/Texture.h"

namespace engine {

void QualitySettings::SetVSyncCount(int refreshes) {
    // A count of -1 becomes 0. Clamping first keeps `VSyncCount` equal to what the window was
    // given.
    s_vSyncCount = Mathf::Max(refreshes, 0);
    Window::SetSwapInterval(s_vSyncCount);
}

void QualitySettings::Describe(ClassBuilder<QualitySettings>& type) {
    BRASK_ENUM(ShadowQuality, Disable, HardOnly, All);
    type.Field("shadows", &shadows, Scripted)
        .Field("shadowDistance", &shadowDistance, Scripted)
        .Field("shadowNearPlaneOffset", &shadowNearPlaneOffset, Scripted)
        .Field("lodBias", &lodBias, Scripted)
        .Field("skinWeights", &skinWeights, Scripted)
        .Property("vSyncCount", &VSyncCount, &SetVSyncCount, Scripted)
        .Property("masterTextureLimit", &Texture::MasterTextureLimit, &Texture::SetMasterTextureLimit, Scripted);
}

}  // namespace engine
