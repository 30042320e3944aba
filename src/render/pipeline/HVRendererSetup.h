#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
}

namespace Halvar::SRP {

class ScriptableRenderer;
struct RenderingData;

/// Chooses the passes that draw a camera.
class IRendererSetup {
public:
    virtual ~IRendererSetup() = default;

    virtual void Setup(ScriptableRenderer& renderer, RenderingData& renderingData) = 0;
};

/// While it is enabled, the camera on its object is drawn by its passes and not by the default ones.
class HVRendererSetup : public engine::Behaviour, public IRendererSetup {
    BRASK_CLASS(HVRendererSetup, engine::Behaviour)

public:
    void Setup(ScriptableRenderer&, RenderingData&) override {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<engine::Camera> m_registeredCamera;
};

}  // namespace Halvar::SRP
