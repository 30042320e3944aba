#pragma once

#include "render/pipeline/HVRendererSetup.h"
#include "render/pipeline/passes/SetupForwardRenderingPass.h"

#include <memory>

namespace engine {
class Camera;
}

class TAMirrorReflectionPass;

/// On a mirror camera: places the camera in the horizontal mirror at the reference object's foot point each frame,
/// and queues the pass that draws its picture for the floors of the cameras after it.
class TAMirrorReflectionRenderSetup : public Halvar::SRP::HVRendererSetup {
    BRASK_CLASS(TAMirrorReflectionRenderSetup, Halvar::SRP::HVRendererSetup)

public:
    TAMirrorReflectionRenderSetup();
    ~TAMirrorReflectionRenderSetup() override;

    void Setup(Halvar::SRP::ScriptableRenderer& renderer, Halvar::SRP::RenderingData& renderingData) override;

    engine::Handle<engine::GameObject> RoleRoot;
    engine::Handle<engine::Camera> m_mainCam;
    float RtScale = 1;
    bool AlwaysEnable = false;

private:
    engine::Handle<engine::Transform> m_roleFoot;
    bool m_Initialized = false;
    std::unique_ptr<Halvar::SRP::SetupForwardRenderingPass> m_SetupForwardRenderingPass;
    std::unique_ptr<TAMirrorReflectionPass> m_MirrorReflectionPass;
};
