/*
 * Gives each view mode its display text and the names derived from it, out of one table. The name
 * helpers build on one another: the CI name gets a suffix to become the data name, and the data
 * name goes into the type name and the asset path. When a name is empty, the ones built on it are
 * empty as well.
 */
#include "devtools/heatmap/HeatmapViewMode.h"

#include "engine/base/Format.h"

#include <array>

namespace MorwenKit::MorwenTools {

using namespace engine;

namespace {

struct ModeRow {
    HeatmapViewMode mode;
    const char* description;
    // The first name has to match an entry of the factory table that HeatmapBase::CreateInstance
    // searches, or the mode makes no view.
    HeatmapAttribute attribute;
};

// Filled on the first call, so it is ready even for code that runs during static initialisation.
// The rows live until the program ends, which keeps the pointers from GetAttribute valid. A new
// mode needs a row and a larger size in both array types.
const std::array<ModeRow, 5>& Rows() {
    static const std::array<ModeRow, 5> rows = {{
        {HeatmapViewMode::HMVM_None, "关闭", {"HeatmapNone", ""}},
        {HeatmapViewMode::HMVM_LODColoration, "LOD着色", {"HeatmapLODColoration", "LODColorationCI"}},
        {HeatmapViewMode::HMVM_OverDraw, "OverDraw", {"HeatmapOverDraw", "OverDrawCI"}},
        {HeatmapViewMode::HMVM_Mipmaps, "Mipmaps", {"HeatmapMipmaps", "MipmapsCI"}},
        {HeatmapViewMode::HMVM_DrawVertex, "顶点", {"HeatmapDrawVertex", ""}},
    }};
    return rows;
}

}  // namespace

const HeatmapAttribute* HeatmapViewModeHelper::GetAttribute(HeatmapViewMode mode) {
    for (const ModeRow& row : Rows()) {
        if (row.mode == mode) {
            return &row.attribute;
        }
    }
    return nullptr;
}

std::string HeatmapViewModeHelper::GetDescription(HeatmapViewMode mode) {
    // HMVM_Max has a text but no row, so GetAttribute returns null for it.
    if (mode == HeatmapViewMode::HMVM_Max) {
        return "最大值";
    }
    for (const ModeRow& row : Rows()) {
        if (row.mode == mode) {
            return row.description;
        }
    }
    return "";
}

std::string HeatmapViewModeHelper::GetHeatMapName(HeatmapViewMode mode) {
    const HeatmapAttribute* attribute = GetAttribute(mode);
    return attribute ? attribute->HeatMapName : "";
}

std::string HeatmapViewModeHelper::GetHeatMapCIName(HeatmapViewMode mode) {
    const HeatmapAttribute* attribute = GetAttribute(mode);
    return attribute ? attribute->HeatMapCIName : "";
}

std::string HeatmapViewModeHelper::GetHeatMapCIDataName(HeatmapViewMode mode) {
    const std::string name = GetHeatMapCIName(mode);
    // HMVM_OverDraw gives "OverDrawCIData". Without the test, a mode with no CI name would yield a
    // bare "Data" that looks like a real name.
    return name.empty() ? "" : name + "Data";
}

std::string HeatmapViewModeHelper::GetHeatMapCIDataTypeName(HeatmapViewMode mode) {
    const std::string name = GetHeatMapCIDataName(mode);
    // Continues the chain: HMVM_OverDraw becomes "MorwenKit.MorwenTools.OverDrawCIData".
    return name.empty() ? "" : "MorwenKit.MorwenTools." + name;
}

std::string HeatmapViewModeHelper::GetCIDataAssetPath(HeatmapViewMode mode) {
    const std::string name = GetHeatMapCIDataName(mode);
    // The data name fills {0}, so the path for HMVM_OverDraw ends in
    // "CIDataAsset/OverDrawCIData.asset".
    return name.empty() ? "" : Format("Assets/MorwenKit/MorwenTools/MorwenHeatmap/CIDataAsset/{0}.asset", name);
}

void HeatmapAttribute::Describe(ClassBuilder<HeatmapAttribute>& type) {
    type.Field("HeatMapName", &HeatmapAttribute::HeatMapName, Scripted)
        .Field("HeatMapCIName", &HeatmapAttribute::HeatMapCIName, Scripted);
}

void HeatmapViewModeHelper::Describe(ClassBuilder<HeatmapViewModeHelper>& type) {
    // The modes are listed by hand here, apart from the table, so a new one has to be added in
    // both.
    BRASK_ENUM(HeatmapViewMode, HMVM_None, HMVM_LODColoration, HMVM_OverDraw, HMVM_Mipmaps, HMVM_DrawVertex, HMVM_Max);
    type.Method("GetDescription", &GetDescription, Scripted)
        .Method("GetHeatMapName", &GetHeatMapName, Scripted)
        .Method("GetHeatMapCIName", &GetHeatMapCIName, Scripted)
        .Method("GetHeatMapCIDataName", &GetHeatMapCIDataName, Scripted)
        .Method("GetHeatMapCIDataTypeName", &GetHeatMapCIDataTypeName, Scripted)
        .Method("GetCIDataAssetPath", &GetCIDataAssetPath, Scripted);
}

}  // namespace MorwenKit::MorwenTools
