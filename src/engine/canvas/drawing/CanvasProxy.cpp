/*
 * Lets canvases be drawn by cameras as a renderer. `Represent` stores them with the layer, order,
 * camera and bounds they are culled and sorted by, and `CollectDraws` later asks their batchers
 * for the draws, so before the first `Represent` there is nothing to draw.
 */
#include "engine/canvas/drawing/CanvasProxy.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/drawing/CanvasBatcher.h"
#include "engine/graphics/Camera.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/Destroy.h"

namespace engine {

Handle<CanvasProxy> CanvasProxy::Create() {
    const Handle<GameObject> object = GameObject::Create("Canvas Proxy");
    DontDestroyOnLoad(object);
    const Handle<CanvasProxy> proxy = object->AddComponent<CanvasProxy>();
    proxy->SetShadowCastingMode(ShadowCastingMode::Off);
    proxy->SetReceiveShadows(false);
    return proxy;
}

void CanvasProxy::Represent(std::span<const Handle<Canvas>> canvases) {
    m_canvases.assign(canvases.begin(), canvases.end());
    // The first canvas speaks for the whole list, render mode and camera included.
    const Canvas& first = *canvases.front();
    GetGameObject()->SetLayer(first.GetGameObject()->Layer());
    SetSortingOrder(first.SortingOrder());

    const bool isInWorld = first.GetRenderMode() == RenderMode::WorldSpace;
    m_onlyCamera = isInWorld ? nullptr : first.WorldCamera();
    // A screen-space canvas is always in view, and is sorted by the distance of its plane.
    m_bounds = Bounds(first.RootCanvas()->GetTransform()->Position(), Vector3::Zero());
    if (isInWorld) {
        for (const Canvas* canvas : canvases) {
            const Matrix4x4& toWorld = canvas->GetTransform()->LocalToWorldMatrix();
            // The box began as a point at the root's position, which it therefore still contains:
            // with the root at x = 0 and a canvas from 2 to 3, it spans 0 to 3.
            m_bounds.Encapsulate(canvas->Batcher().MeasureBounds().Transformed(toWorld));
        }
    }
    InvalidateBounds();
}

void CanvasProxy::CollectDraws(const Camera& camera, DrawCalls& draws) {
    if (m_onlyCamera.IsSet() && m_onlyCamera != &camera) {
        return;
    }
    for (const Canvas* canvas : m_canvases) {
        // A canvas may have been destroyed since `Represent`.
        if (canvas) {
            canvas->Batcher().AppendDraws(draws);
        }
    }
}

void CanvasProxy::Describe(ClassBuilder<CanvasProxy>&) {}

}  // namespace engine
