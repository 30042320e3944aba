#pragma once

#include "engine/scene/Behaviour.h"

namespace BraskClient {

/// A line across the top of the screen with the smoothed frame time, the frame rate and the quality level. It
/// outlives scenes.
class FPSDisplay : public engine::Behaviour {
    BRASK_CLASS(FPSDisplay, engine::Behaviour)

public:
    /// The text of the line.
    std::string Line() const;

    float deltaTime = 0;  ///< Smoothed frame time, in seconds.
    float msec = 0;
    float fps = 0;

protected:
    void Awake() override;
    void Update() override;
    void OnGUI() override;
};

}  // namespace BraskClient
