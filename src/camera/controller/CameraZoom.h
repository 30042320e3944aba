#pragma once

#include "camera/controller/BaseCameraZoom.h"

namespace BraskEngine {

class Joystick;

/// The game camera's zoom area ("Img_ZoomScene"): gestures wait while the joystick is held, the player camera decides
/// whether zooming is allowed, the fog follows the distance, and the input manager learns when a drag starts and ends.
class CameraZoom : public BaseCameraZoom {
    BRASK_CLASS(CameraZoom, BaseCameraZoom)

public:
    engine::Handle<Joystick> GetJoystick() const;

    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;
    void OtherPlatFormScrollView() override;
    void EditorScrollView() override;
    bool CanNotZoom() override;

protected:
    void Start() override;

private:
    /// A main camera exists, and the joystick exists and is not held.
    bool JoystickFree() const;
};

}  // namespace BraskEngine
