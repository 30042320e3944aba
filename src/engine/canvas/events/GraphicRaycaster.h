#pragma once

#include "engine/canvas/UIBehaviour.h"
#include "engine/canvas/events/EventData.h"

namespace engine {

/// Lets the pointer hit the graphics of the canvas on its object. A nested canvas needs one of its own.
class GraphicRaycaster : public UIBehaviour {
    BRASK_CLASS(GraphicRaycaster, UIBehaviour)

public:
    /// The hits of all enabled raycasters, nearest first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

    /// Adds its own hits, in no order.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results);

    /// Graphics that face away from the viewer are not hit.
    bool ignoreReversedGraphics = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
