/*
 * Owns the active view, passes drawing calls on to it and swaps it when the mode changes.
 */
#include "devtools/heatmap/HeatmapContext.h"

#include "devtools/heatmap/HeatmapViews.h"

namespace MorwenKit::MorwenTools {

using namespace engine;

// The camera is kept in the view alone. SetViewMode hands it on from the old view to the next,
// which is why there is a view from the start.
HeatmapContext::HeatmapContext(Handle<Camera> camera) : heatmap(std::make_shared<HeatmapNone>(camera)) {}

void HeatmapContext::SetViewMode(HeatmapViewMode mode) {
    if (!heatmap) {
        return;
    }
    // A mode that names no view leaves the active one as it is.
    std::shared_ptr<HeatmapBase> next = HeatmapBase::CreateInstance(mode, heatmap->camera);
    if (!next) {
        return;
    }
    // The old view puts the scenes back before the new one changes them. In the other order, the
    // old view's restoring could undo what the new one had just set.
    heatmap->Disable();
    heatmap = std::move(next);
    heatmap->Enable();
}

void HeatmapContext::DrawCustomUI() {
    if (heatmap) {
        heatmap->DrawCustomUI();
    }
}

void HeatmapContext::DrawColorSample(const Rect& rect) {
    if (heatmap) {
        heatmap->DrawColorSample(rect);
    }
}

HeatmapViewMode HeatmapContext::GetViewModel() const {
    return heatmap ? heatmap->GetViewModel() : HeatmapViewMode::HMVM_None;
}

void HeatmapContext::Describe(ClassBuilder<HeatmapContext>& type) {
    type.Constructor<Handle<Camera>>()
        .Field("heatmap", &HeatmapContext::heatmap, Scripted)
        .Method("SetViewMode", &HeatmapContext::SetViewMode, Scripted)
        .Method("DrawCustomUI", &HeatmapContext::DrawCustomUI, Scripted)
        .Method("DrawColorSample", &HeatmapContext::DrawColorSample, Scripted)
        .Method("GetViewModel", &HeatmapContext::GetViewModel, Scripted)
        .Property("showSample", &HeatmapContext::showSample, Scripted);
}

}  // namespace MorwenKit::MorwenTools
