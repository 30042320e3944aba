#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/Renderer.h"
#include "engine/graphics/culling/CullingGroup.h"
#include "engine/scene/Behaviour.h"

namespace PostProcessing {
class PostProcessLayer;
}

/// Says whether an object excluded from post-processing is in the main camera's view, by a sphere around where it
/// stood at start. The camera is the one it started with.
class PPExcludeCullingGroup : public engine::Behaviour {
    BRASK_CLASS(PPExcludeCullingGroup, engine::Behaviour)

public:
    engine::Vector3 Offset;
    float Radius = 2;
    bool isPPMaskNeeded = false;
    engine::Handle<engine::Renderer> m_ppExcludeRenderer;

    PPExcludeCullingGroup();
    ~PPExcludeCullingGroup() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnStateChanged(const engine::CullingGroupEvent& event);

    std::unique_ptr<engine::CullingGroup> m_cullingGroup;
};
