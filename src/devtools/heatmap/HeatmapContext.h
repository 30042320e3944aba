#pragma once

#include "devtools/heatmap/HeatmapBase.h"

namespace MorwenKit::MorwenTools {

/// Holds the active view of the heat-map window, for one camera.
class HeatmapContext {
    BRASK_CLASS(HeatmapContext)

public:
    /// Starts with the normal view, not enabled.
    explicit HeatmapContext(engine::Handle<engine::Camera> camera);

    /// Disables the active view and enables a new one of the mode, also when the mode is the active one's.
    void SetViewMode(HeatmapViewMode mode);

    void DrawCustomUI();
    void DrawColorSample(const engine::Rect& rect);
    /// `HMVM_None` without an active view.
    HeatmapViewMode GetViewModel() const;
    bool showSample() const { return heatmap && heatmap->bShowSample; }

    std::shared_ptr<HeatmapBase> heatmap;
};

}  // namespace MorwenKit::MorwenTools
