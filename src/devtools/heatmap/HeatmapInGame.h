#pragma once

#include "devtools/heatmap/HeatmapContext.h"
#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <optional>
#include <vector>

namespace MorwenKit::MorwenTools {

/// The draggable heat-map window, one for the process on the object "[HeatMapRoot]", which outlasts scene loads. It
/// exists while `enable` is on; turning it off gives the scenes their normal look back first. Main thread only.
class HeatmapInGame : public engine::Behaviour {
    BRASK_CLASS(HeatmapInGame, engine::Behaviour)

public:
    static constexpr const char* kRootName = "[HeatMapRoot]";

    /// The live window, made on "[HeatMapRoot]" when there is none.
    static engine::Handle<HeatmapInGame> Instance();

    static bool enable() { return s_enable; }
    /// Needs a main camera to turn on.
    static void enable(bool value);

    // These act only while `enable` is on.
    static void Switch(HeatmapViewMode mode);
    static void Restore() { Switch(HeatmapViewMode::HMVM_None); }
    /// The active view; null while `enable` is off.
    static std::shared_ptr<HeatmapBase> GetHeatmap();

    std::shared_ptr<HeatmapContext> context;
    engine::Rect windowRect = {20, 20, 470, 0};

    /// The modes that the open drop-down lists; empty while it is closed.
    std::vector<HeatmapViewMode> DropDownModes() const { return m_dropDown.value_or(std::vector<HeatmapViewMode>()); }
    bool IsDropDownOpen() const { return m_dropDown.has_value(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnGUI() override;

private:
    void DrawWindow(int id);
    void DrawLegend();
    void ToggleDropDown();
    void DrawDropDown();

    static inline engine::Handle<HeatmapInGame> instance;
    static inline bool s_enable = false;

    engine::Rect m_dragRect = {0, 0, 470, 20};
    std::optional<std::vector<HeatmapViewMode>> m_dropDown;
    bool m_fitWindow = false;  ///< The contents changed, so the window takes their height in the next pass.
};

/// The static entries of the heat maps, for outside tools and developers.
class HeatmapManager {
    BRASK_CLASS(HeatmapManager)

public:
    /// The modes that the window offers, in this order.
    static const std::vector<HeatmapViewMode> viewModes;

    static void SRGM_EnableHeatMapInGame();
    static void SwitchHeatMapInGame(HeatmapViewMode mode);
    static void RestoreAll();
};

}  // namespace MorwenKit::MorwenTools
