#pragma once

#include "engine/scene/Behaviour.h"

/// Hides its first child while the player camera is near, every few frames. With `AngleLimit`, only where the object
/// also lies within `Angle` degrees of the line from the camera's look-at point towards the camera. A little hysteresis
/// keeps it from flickering on the edge.
class CameraCulling : public engine::Behaviour {
    BRASK_CLASS(CameraCulling, engine::Behaviour)

public:
    int Interval = 3;  ///< Frames between evaluations.
    float Distance = 0;
    bool AngleLimit = false;
    float Angle = 0;

    bool IsChildShown() const { return _isActive; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(bool state);

    int _frameCounter = 0;
    engine::Handle<engine::Transform> _myTransform;
    bool _isActive = true;
    engine::Handle<engine::GameObject> _child;
};
