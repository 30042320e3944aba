#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/math/Vector3.h"

namespace GpuHud {
class GpuHudImageStyleAsset;
class GpuHudTextStyleAsset;
class GpuHudHealthBarStyleAsset;
}  // namespace GpuHud

/// The label of a state, for editing.
struct GpuHudState {
    BRASK_RECORD(GpuHudState)

    std::string name;
};

/// One kind of HUD plate: its styles, each with a record for every state. It owns the styles, which its plates share.
class GpuHudAsset : public engine::DataAsset {
    BRASK_CLASS(GpuHudAsset, engine::DataAsset)

public:
    /// The number of styles.
    int TotalCount() const;

    engine::Vector3 Position;  ///< Where every new plate starts.
    std::vector<GpuHudState> m_StateList;
    std::vector<std::shared_ptr<GpuHud::GpuHudImageStyleAsset>> m_ImageAssetList;
    std::vector<std::shared_ptr<GpuHud::GpuHudTextStyleAsset>> m_TextAssetList;
    std::vector<std::shared_ptr<GpuHud::GpuHudHealthBarStyleAsset>> m_HealthBarAssetList;
};
