#pragma once

#include "devtools/heatmap/HeatmapViewMode.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Texture2D.h"
#include "engine/math/Rect.h"

#include <memory>

namespace MorwenKit::MorwenTools {

/// What the window asks of a view.
class IHeatmapBase {
public:
    virtual HeatmapViewMode GetViewModel() = 0;
    virtual void DrawCustomUI() = 0;
    virtual void DrawColorSample(const engine::Rect& rect) = 0;

protected:
    ~IHeatmapBase() = default;
};

/// What switching views asks of one.
class IHeatmap {
public:
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual void OnUpdate() = 0;
    virtual bool IsInGame() = 0;

protected:
    ~IHeatmap() = default;
};

/// One active diagnostic view, made for one camera. Enabling it changes how the loaded scenes draw; disabling it
/// puts that back. The base view changes nothing. Main thread only.
class HeatmapBase : public IHeatmapBase, public IHeatmap {
    BRASK_CLASS(HeatmapBase)

public:
    explicit HeatmapBase(engine::Handle<engine::Camera> viewCamera) : camera(viewCamera) {}
    virtual ~HeatmapBase() = default;
    HeatmapBase(const HeatmapBase&) = delete;
    HeatmapBase& operator=(const HeatmapBase&) = delete;

    /// The view of the class that the mode names, for `camera`; null for a mode that names none.
    static std::shared_ptr<HeatmapBase> CreateInstance(HeatmapViewMode mode, engine::Handle<engine::Camera> camera);

    HeatmapViewMode GetViewModel() override { return HeatmapViewMode::HMVM_None; }
    void DrawCustomUI() override {}
    void Enable() override {}
    void Disable() override {}
    void OnUpdate() override {}
    void DrawColorSample(const engine::Rect&) override {}
    bool IsInGame() override { return true; }

    /// Runs `OnUpdate` once more than `updateInterval` seconds have gone by since the last time.
    void IntervalUpdate();

    /// The window shows the view's legend.
    bool bShowSample = true;
    float updateInterval = 0.2f;
    engine::Handle<engine::Camera> camera;

protected:
    float m_elapsed = 0;
    engine::Handle<engine::Texture2D> m_sampleTexture;  ///< The legend, made once.
};

}  // namespace MorwenKit::MorwenTools
