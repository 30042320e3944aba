/*
 * Sets up a culling group with one sphere at start and lets its visibility events drive
 * `isPPMaskNeeded`, which others poll. No per-frame work is done here.
 */
#include "world/streaming/culling/PPExcludeCullingGroup.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "render/post/core/PostProcessLayer.h"

#include <algorithm>

using namespace engine;

PPExcludeCullingGroup::PPExcludeCullingGroup() = default;
PPExcludeCullingGroup::~PPExcludeCullingGroup() = default;

void PPExcludeCullingGroup::Start() {
    // Without a renderer no culling group is made, and the flag keeps its saved value.
    if (!m_ppExcludeRenderer) {
        return;
    }
    m_cullingGroup = std::make_unique<CullingGroup>();
    // The position is read once, so the sphere does not follow the object if it moves.
    m_cullingGroup->SetBoundingSpheres({{GetTransform()->Position() + Offset, Radius}});
    m_cullingGroup->SetTargetCamera(Camera::Main());
    m_cullingGroup->onStateChanged = Bind(this, &PPExcludeCullingGroup::OnStateChanged);
}

void PPExcludeCullingGroup::OnStateChanged(const CullingGroupEvent& event) {
    // Only changes of visibility touch the flag; any other event leaves it as it was.
    if (event.hasBecomeVisible()) {
        isPPMaskNeeded = true;
    } else if (event.hasBecomeInvisible()) {
        isPPMaskNeeded = false;
    }
}

void PPExcludeCullingGroup::OnDestroy() {
    m_cullingGroup.reset();
}

void PPExcludeCullingGroup::Describe(ClassBuilder<PPExcludeCullingGroup>& type) {
    type.Field("Offset", &PPExcludeCullingGroup::Offset, Saved)
        .Field("Radius", &PPExcludeCullingGroup::Radius, Saved)
        .Field("isPPMaskNeeded", &PPExcludeCullingGroup::isPPMaskNeeded, Saved)
        .Field("m_ppExcludeRenderer", &PPExcludeCullingGroup::m_ppExcludeRenderer, Saved);
}
