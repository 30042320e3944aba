#pragma once

#include <string>
#include <vector>

#include "engine/content/DataAsset.h"

namespace engine {
class DistanceFieldFont;
class Material;
class Mesh;
}  // namespace engine

class GpuHudAsset;

namespace GpuHud {

/// What the HUD draws with: the mesh of every element and a material for each kind. Authored as the built-in resource
/// "GpuHudSettings".
class GpuHudSettings : public engine::DataAsset {
    BRASK_CLASS(GpuHudSettings, engine::DataAsset)

public:
    /// Loaded on first use, and again once destroyed; null when the package has none.
    static engine::Handle<GpuHudSettings> Instance();
    engine::Handle<engine::DistanceFieldFont> DefaultFontAsset() const { return m_DefaultFontAsset; }
    static std::string DefaultResourcePath() { return s_DefaultResourcePath; }

    static inline engine::Handle<GpuHudSettings> m_Instance;
    engine::Handle<engine::Mesh> mesh;  ///< Sub-mesh 0 is drawn for every element.
    engine::Handle<engine::Material> ImageStyleMaterial;
    int MaxTextLength = 10;  ///< Character slots of every text.
    engine::Handle<engine::Material> TextStyleMaterial;
    engine::Handle<engine::Material> HealthBarStyleMaterial;
    std::vector<engine::Handle<GpuHudAsset>> gpuHudAssetPathList;  ///< For editing.

private:
    static inline std::string s_DefaultResourcePath = "Assets/GpuHud/Resources/GpuHudSettings.Asset";

    engine::Handle<engine::DistanceFieldFont> m_DefaultFontAsset;
    std::string m_DefaultResourcePath = s_DefaultResourcePath;
};

}  // namespace GpuHud
