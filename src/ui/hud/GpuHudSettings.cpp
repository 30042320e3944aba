/*
 * Supplies the HUD's shared settings object and describes its members for saving and scripting.
 * The loaded handle is kept in a static member, so every caller works on the same object.
 */
#include "ui/hud/GpuHudSettings.h"

#include "engine/content/Resources.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/text/DistanceFieldFont.h"
#include "ui/hud/GpuHudAsset.h"

namespace GpuHud {

using namespace engine;

Handle<GpuHudSettings> GpuHudSettings::Instance() {
    // While the handle stays null, as after a load that found nothing, each further call tries the
    // load again.
    if (!m_Instance) {
        m_Instance = Resources::Load<GpuHudSettings>("GpuHudSettings");
    }
    return m_Instance;
}

void GpuHudSettings::Describe(ClassBuilder<GpuHudSettings>& type) {
    using Self = GpuHudSettings;
    constexpr MemberFlags kOpen = Saved | Scripted;
    // The two private members are saved but not open to scripts, which read through the properties
    // below instead.
    type.Field("mesh", &Self::mesh, kOpen)
        .Field("ImageStyleMaterial", &Self::ImageStyleMaterial, kOpen)
        .Field("MaxTextLength", &Self::MaxTextLength, kOpen)
        .Field("TextStyleMaterial", &Self::TextStyleMaterial, kOpen)
        .Field("m_DefaultFontAsset", &Self::m_DefaultFontAsset, Saved)
        .Field("HealthBarStyleMaterial", &Self::HealthBarStyleMaterial, kOpen)
        .Field("m_DefaultResourcePath", &Self::m_DefaultResourcePath, Saved)
        .Field("gpuHudAssetPathList", &Self::gpuHudAssetPathList, kOpen)
        .Property("DefaultFontAsset", &Self::DefaultFontAsset, Scripted)
        .Property("DefaultResourcePath", &Self::DefaultResourcePath, Scripted)
        .Property("Instance", &Self::Instance, Scripted);
}

}  // namespace GpuHud
