#pragma once

#include "camera/controller/BaseCameraZoom.h"

namespace BraskEngine {

/// The zoom surface of a preview screen: pinches zoom as on any surface, and drags turn the orbit camera around the
/// shown model. The tap that ends a drag is swallowed.
class ModelCameraZoom : public BaseCameraZoom, public engine::IDragHandler, public engine::IPointerClickHandler {
    BRASK_CLASS(ModelCameraZoom, BaseCameraZoom)

public:
    /// Takes the orbit camera controller on `value`, binds it to this surface and points it at `obj`.
    void SetCameraCtrlAndLookAt(engine::Handle<engine::GameObject> value, engine::Handle<engine::GameObject> obj);
    void OnDrag(engine::PointerEventData& event) override;
    void OnPointerClick(engine::PointerEventData& event) override;

    engine::Handle<BaseCameraController> CameraCtrl() const { return m_CameraCtrl; }

    bool isDrag = false;
};

}  // namespace BraskEngine
