#pragma once

#include "engine/object/ClassBuilder.h"

#include <cstdint>
#include <string>

namespace MorwenKit::MorwenTools {

/// The diagnostic views that the heat-map window offers. `HMVM_Max` only counts them and names no view.
enum class HeatmapViewMode : int32_t {
    HMVM_None = 0,
    HMVM_LODColoration = 1,
    HMVM_OverDraw = 2,
    HMVM_Mipmaps = 3,
    HMVM_DrawVertex = 4,
    HMVM_Max = 5,
};

/// The two names that a view mode carries: the class of its view and the companion name of its settings.
struct HeatmapAttribute {
    BRASK_RECORD(HeatmapAttribute)

    std::string HeatMapName;
    std::string HeatMapCIName;
};

/// Reads what each view mode carries. A mode without a name gives the empty text.
class HeatmapViewModeHelper {
    BRASK_CLASS(HeatmapViewModeHelper)

public:
    /// The label of the mode in the window.
    static std::string GetDescription(HeatmapViewMode mode);
    static std::string GetHeatMapName(HeatmapViewMode mode);
    static std::string GetHeatMapCIName(HeatmapViewMode mode);
    static std::string GetHeatMapCIDataName(HeatmapViewMode mode);
    static std::string GetHeatMapCIDataTypeName(HeatmapViewMode mode);
    static std::string GetCIDataAssetPath(HeatmapViewMode mode);
    /// Null for `HMVM_Max` and numbers that are no mode.
    static const HeatmapAttribute* GetAttribute(HeatmapViewMode mode);
};

}  // namespace MorwenKit::MorwenTools
