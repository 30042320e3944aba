#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

namespace Halvar::SRP {

/// A camera above the world origin, looking at it, for the overdraw view to draw into its target texture. There is
/// one: a second removes itself.
class OverdrawCamera : public engine::Behaviour {
    BRASK_CLASS(OverdrawCamera, engine::Behaviour)

public:
    static inline engine::Handle<OverdrawCamera> Instance;

    engine::Handle<engine::Camera> RTCamera;
    float height = 8.99f;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// Moves the camera level, so that the centre of its view falls on the origin.
    void FocusOnOrigin();
};

/// Shows the overdraw camera's picture over the whole screen.
class OverdrawVisulizeCamera : public engine::Behaviour {
    BRASK_CLASS(OverdrawVisulizeCamera, engine::Behaviour)

public:
    engine::Handle<engine::Material> m_visualizerMat;

protected:
    void Awake() override;
    void OnGUI() override;
    void OnDestroy() override;
};

}  // namespace Halvar::SRP
