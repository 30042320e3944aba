#include "render/pipeline/HVRendererSetup.h"

#include "render/pipeline/HVPipeline.h"

using namespace engine;

namespace Halvar::SRP {

void HVRendererSetup::OnEnable() {
    m_registeredCamera = GetComponent<Camera>();
    HVPipeline::AddRenderSetup(m_registeredCamera, this);
}

void HVRendererSetup::OnDisable() {
    // Only its own: a setup that the camera refused must not take away the one that the camera kept.
    if (HVPipeline::GetRenderSetup(m_registeredCamera) == this) {
        HVPipeline::RemoveRenderSetup(m_registeredCamera);
    }
}

void HVRendererSetup::Describe(ClassBuilder<HVRendererSetup>&) {}

}  // namespace Halvar::SRP
