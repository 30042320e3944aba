/*
 * Makes diagnostic views from the class names that the modes carry, and paces their updates.
 * CreateInstance gets the name from HeatmapViewModeHelper and looks it up in a fixed table of
 * factories, so a new view needs both a mode row with its class name and an entry here.
 */
#include "devtools/heatmap/HeatmapBase.h"

#include "devtools/heatmap/HeatmapViews.h"
#include "engine/scene/Time.h"

#include <string_view>

namespace MorwenKit::MorwenTools {

using namespace engine;

namespace {

using Factory = std::shared_ptr<HeatmapBase> (*)(Handle<Camera> camera);

// Gives each view class the same function signature, so that they fit one table. T must derive
// from HeatmapBase and take a camera handle.
template <class T>
std::shared_ptr<HeatmapBase> Make(Handle<Camera> camera) {
    return std::make_shared<T>(camera);
}

/// The views by the class names that the modes carry.
struct NamedView {
    std::string_view name;
    Factory make;
};

constexpr NamedView kViews[] = {
    {"HeatmapNone", &Make<HeatmapNone>},
    {"HeatmapLODColoration", &Make<HeatmapLODColoration>},
    {"HeatmapOverDraw", &Make<HeatmapOverDraw>},
    {"HeatmapMipmaps", &Make<HeatmapMipmaps>},
    {"HeatmapDrawVertex", &Make<HeatmapDrawVertex>},
};

}  // namespace

std::shared_ptr<HeatmapBase> HeatmapBase::CreateInstance(HeatmapViewMode mode, Handle<Camera> camera) {
    const std::string name = HeatmapViewModeHelper::GetHeatMapName(mode);
    for (const NamedView& view : kViews) {
        if (view.name == name) {
            return view.make(camera);
        }
    }
    return nullptr;
}

void HeatmapBase::IntervalUpdate() {
    m_elapsed += Time::DeltaTime();
    // With an interval of 0.2 and frames of 0.06 seconds, the sum passes it on the fourth frame,
    // at 0.24. The reset drops the extra 0.04, so a long frame causes one update and no catching
    // up.
    if (updateInterval < m_elapsed) {
        OnUpdate();
        m_elapsed = 0;
    }
}

void HeatmapBase::Describe(ClassBuilder<HeatmapBase>& type) {
    type.Field("bShowSample", &HeatmapBase::bShowSample, Scripted)
        .Field("updateInterval", &HeatmapBase::updateInterval, Scripted)
        .Field("camera", &HeatmapBase::camera, Scripted)
        .Method("CreateInstance", &HeatmapBase::CreateInstance, Scripted)
        .Method("GetViewModel", &HeatmapBase::GetViewModel, Scripted)
        .Method("DrawCustomUI", &HeatmapBase::DrawCustomUI, Scripted)
        .Method("Enable", &HeatmapBase::Enable, Scripted)
        .Method("Disable", &HeatmapBase::Disable, Scripted)
        .Method("OnUpdate", &HeatmapBase::OnUpdate, Scripted)
        .Method("DrawColorSample", &HeatmapBase::DrawColorSample, Scripted)
        .Method("IsInGame", &HeatmapBase::IsInGame, Scripted)
        .Method("IntervalUpdate", &HeatmapBase::IntervalUpdate, Scripted);
}

}  // namespace MorwenKit::MorwenTools
