/*
 * Registers the HUD asset and its state label for saving and for scripts, and counts the asset's
 * styles across its three lists.
 */
#include "ui/hud/GpuHudAsset.h"

#include "engine/object/MathTypes.h"
#include "ui/hud/GpuHudStyles.h"

using namespace engine;

// Null entries count too, states do not: 2 image, 1 text and 1 health bar style give 4, whatever
// m_StateList holds.
int GpuHudAsset::TotalCount() const {
    return static_cast<int>(m_ImageAssetList.size() + m_TextAssetList.size() + m_HealthBarAssetList.size());
}

void GpuHudState::Describe(ClassBuilder<GpuHudState>& type) {
    type.Field("name", &GpuHudState::name, Saved | Scripted);
}

void GpuHudAsset::Describe(ClassBuilder<GpuHudAsset>& type) {
    using Self = GpuHudAsset;
    constexpr MemberFlags kOpen = Saved | Scripted;
    type.Field("Position", &Self::Position, kOpen)
        .Field("m_StateList", &Self::m_StateList, kOpen)
        .Field("m_ImageAssetList", &Self::m_ImageAssetList, kOpen)
        .Field("m_TextAssetList", &Self::m_TextAssetList, kOpen)
        .Field("m_HealthBarAssetList", &Self::m_HealthBarAssetList, kOpen)
        .Property("TotalCount", &Self::TotalCount, Scripted);
}
