/*
 * Finds the graphics under a screen point and orders them so that the one the user sees in front
 * comes first. Raycasters join a shared list when enabled and leave it when disabled; the static
 * search goes through that list, lets each raycaster append its hits, and sorts them together at
 * the end, since the order depends on cameras and canvases that no single raycaster knows about.
 */
#include "engine/canvas/events/GraphicRaycaster.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/graphics/Camera.h"

#include <algorithm>

namespace engine {
namespace {

// In the order they were enabled, which also settles ties, because the sort is stable.
std::vector<Handle<GraphicRaycaster>> s_raycasters;

/// Later cameras draw over earlier ones, and overlays over all.
float LayerOf(const RaycastResult& hit) {
    return hit.camera ? hit.camera->Depth() : Mathf::kInfinity;
}

/// Within one root canvas the drawing order decides, however its graphics are placed in depth.
float CanvasDistance(const RaycastResult& hit) {
    if (!hit.camera) {
        return 0;
    }
    // Measured to the root canvas, so that canvases nested in one root tie here and are left to
    // the drawing order.
    const Canvas& root = *hit.raycaster->GetComponent<Canvas>()->RootCanvas();
    return hit.camera->GetTransform()->InverseTransformPoint(root.GetTransform()->Position()).z;
}

// Each key counts only when the ones before it tie. A hit at camera depth 1 with sorting order 0
// beats one at camera depth 0 with sorting order 10, and a hit without a camera beats both.
bool IsNearer(const RaycastResult& a, const RaycastResult& b) {
    if (LayerOf(a) != LayerOf(b)) {
        return LayerOf(a) > LayerOf(b);
    }
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder > b.sortingOrder;
    }
    if (CanvasDistance(a) != CanvasDistance(b)) {
        return CanvasDistance(a) < CanvasDistance(b);
    }
    const Canvas* canvasOfA = a.raycaster->GetComponent<Canvas>()->SortingCanvas();
    const Canvas* canvasOfB = b.raycaster->GetComponent<Canvas>()->SortingCanvas();
    // What is drawn later covers what was drawn before, so the later canvas wins, and within one
    // canvas the greater depth.
    return canvasOfA != canvasOfB ? canvasOfB->DrawsBefore(*canvasOfA) : a.depth > b.depth;
}

}  // namespace

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> results;
    // Goes through a copy, because raycast filters run inside the loop and may enable or disable
    // raycasters, which changes the list.
    for (const Handle<GraphicRaycaster> raycaster : std::vector(s_raycasters)) {
        if (raycaster) {
            raycaster->Raycast(screenPoint, results);
        }
    }
    std::ranges::stable_sort(results, IsNearer);
    return results;
}

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsActive()) {
        return;
    }
    const Handle<Camera> camera = canvas->EventCamera();
    // A camera that draws to part of the screen gets no hits outside that part.
    if (camera && !camera->PixelRect().Contains(screenPoint)) {
        return;
    }
    const Ray ray = RectTransformUtility::ScreenPointToRay(camera, screenPoint);
    for (Graphic* graphic : canvas->Graphics()) {
        const RectTransform& rect = *graphic->GetRectTransform();
        // The filters of the graphic and its ancestors come last, so they are asked only about
        // points inside its rectangle. A graphic seen exactly edge-on has a dot product of 0 and
        // counts as reversed.
        if (!graphic->IsRaycastTarget() ||
            !RectTransformUtility::RectangleContainsScreenPoint(rect, screenPoint, camera) ||
            (ignoreReversedGraphics && Vector3::Dot(ray.direction, rect.Forward()) <= 0) ||
            !graphic->Raycast(screenPoint, camera)) {
            continue;
        }
        Vector3 point;
        RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, point);
        results.push_back({.gameObject = graphic->GetGameObject(),
                           .raycaster = this,
                           .camera = camera,
                           .distance = camera ? Vector3::Distance(ray.origin, point) : 0,
                           .depth = graphic->GetCanvasRenderer().Depth(),
                           .sortingOrder = canvas->SortingOrder(),
                           .worldPosition = point,
                           .screenPosition = screenPoint});
    }
}

void GraphicRaycaster::OnEnable() {
    s_raycasters.push_back(this);
}

void GraphicRaycaster::OnDisable() {
    std::erase(s_raycasters, this);
}

void GraphicRaycaster::Describe(ClassBuilder<GraphicRaycaster>& type) {
    type.Requires<Canvas>().Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics,
                                  Saved | Scripted);
}

}  // namespace engine
