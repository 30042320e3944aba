#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "world/streaming/culling/PPExcludeCullingGroup.h"

/// Tells the main camera's post-process layer, each frame, whether any of its listed groups needs the exclusion pass.
class PPExcludeCollector : public engine::Behaviour {
    BRASK_CLASS(PPExcludeCollector, engine::Behaviour)

public:
    std::vector<engine::Handle<PPExcludeCullingGroup>> PPExcludeCullingGroups;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Handle<PostProcessing::PostProcessLayer> m_ppl;
};
