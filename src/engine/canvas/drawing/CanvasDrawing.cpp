/*
 * Update brings the batcher of each sorting canvas up to date and parts the canvases that have
 * something to draw into overlays and those seen by cameras. The latter go to the pipeline through
 * proxies, one for each run of canvases that sort alike. Overlays wait in s_overlays until
 * DrawOverlays, which draws what the last Update found.
 */
#include "engine/canvas/drawing/CanvasDrawing.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/drawing/CanvasBatcher.h"
#include "engine/canvas/drawing/CanvasProxy.h"
#include "engine/graphics/Graphics.h"
#include "engine/scene/FrameLoop.h"

#include <algorithm>

namespace engine::CanvasDrawing {
namespace {

using Canvases = std::vector<Handle<Canvas>>;

Canvases s_overlays;
std::vector<Handle<CanvasProxy>> s_proxies;

void SortForDrawing(Canvases& canvases) {
    // Stable, so canvases that tie keep the order of Canvas::All() from frame to frame.
    std::ranges::stable_sort(canvases, [](const Canvas* a, const Canvas* b) { return a->DrawsBefore(*b); });
}

/// The pipeline cannot tell such canvases apart, so one renderer draws them in their own order.
bool SortAlike(const Canvas& a, const Canvas& b) {
    return a.SortingOrder() == b.SortingOrder() && a.GetGameObject()->Layer() == b.GetGameObject()->Layer() &&
           a.RootCanvas() == b.RootCanvas();
}

CanvasProxy& ProxyAt(size_t index) {
    s_proxies.resize(std::max(s_proxies.size(), index + 1));
    // A slot is empty when it is new or when its proxy has been destroyed meanwhile.
    if (!s_proxies[index]) {
        s_proxies[index] = CanvasProxy::Create();
    }
    return *s_proxies[index];
}

void HandToPipeline(const Canvases& canvases) {
    size_t used = 0;
    for (auto first = canvases.begin(); first != canvases.end();) {
        // A canvas sorts alike with itself, so each run holds at least one and the loop moves on.
        // Sorting orders 0, 0 and 1 on one layer and root make two runs.
        const auto end =
            std::find_if(first, canvases.end(), [&](const Canvas* next) { return !SortAlike(**first, *next); });
        ProxyAt(used++).Represent({first, end});
        first = end;
    }
    for (; s_proxies.size() > used; s_proxies.pop_back()) {
        DestroyImmediate(s_proxies.back() ? s_proxies.back()->GetGameObject() : nullptr);
    }
}

}  // namespace

void Update() {
    s_overlays.clear();
    Canvases seenByCameras;
    for (const Handle<Canvas> canvas : Canvas::All()) {
        CanvasBatcher& batcher = canvas->Batcher();
        if (canvas->SortingCanvas() != canvas.Get() || !canvas->IsShown()) {
            // A canvas that is hidden or drawn by another gives up its meshes, and builds them
            // anew when it returns.
            batcher.Clear();
        } else if (Guarded("a canvas", [&] { batcher.Update(); }) && batcher.BatchCount() > 0) {
            (canvas->IsOverlay() ? s_overlays : seenByCameras).push_back(canvas);
        }
    }
    SortForDrawing(s_overlays);
    SortForDrawing(seenByCameras);
    HandToPipeline(seenByCameras);
}

void DrawOverlays() {
    DrawCalls draws;
    for (const Handle<Canvas> canvas : s_overlays) {
        // A canvas may have been destroyed since the last Update.
        if (canvas) {
            canvas->Batcher().AppendDraws(draws);
        }
    }
    if (!draws.empty()) {
        Graphics::DrawOverlay(draws);
    }
}

}  // namespace engine::CanvasDrawing
