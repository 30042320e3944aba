/*
 * Collects projectors for one camera, has each one draw itself in the order added when the pass
 * executes, and empties the list at frame cleanup so the pass starts the next frame with none.
 */
#include "render/shadows/projector/MWRenderProjectorPass.h"

#include "render/shadows/projector/MWProjectorForSRP.h"

#include <algorithm>

using namespace engine;

namespace Halvar::SRP {

void MWRenderProjectorPass::AddProjector(Handle<BraskEngine::MWProjectorForSRP> projector) {
    if (std::ranges::find(m_projectors, projector) == m_projectors.end()) {
        m_projectors.push_back(projector);
    }
}

void MWRenderProjectorPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults&, RenderingData&) {
    for (const Handle<BraskEngine::MWProjectorForSRP>& projector : m_projectors) {
        // An empty handle is skipped, not dereferenced.
        if (projector) {
            projector->Render(context, m_camera, true, true);
        }
    }
}

void MWRenderProjectorPass::FrameCleanup(CommandBuffer& cmd) {
    m_projectors.clear();
    ScriptableRenderEventPass::FrameCleanup(cmd);
}

}  // namespace Halvar::SRP
