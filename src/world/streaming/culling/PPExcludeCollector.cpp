/*
 * Finds the main camera's post-process layer once at start, then folds the flags of the listed
 * groups into the layer's single flag every frame. Without a layer at start it stays idle.
 */
#include "world/streaming/culling/PPExcludeCollector.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "render/post/core/PostProcessLayer.h"

#include <algorithm>

using namespace engine;

void PPExcludeCollector::Start() {
    const Handle<Camera> camera = Camera::Main();
    m_ppl = camera ? camera->GetComponent<PostProcessing::PostProcessLayer>() : nullptr;
    if (!m_ppl) {
        return;
    }
    std::erase_if(PPExcludeCullingGroups, [](Handle<PPExcludeCullingGroup> group) { return !group; });
}

void PPExcludeCollector::Update() {
    if (!m_ppl || PPExcludeCullingGroups.empty()) {
        // An empty list leaves the layer's flag untouched.
        return;
    }
    // One group in need is enough; groups destroyed since start are skipped.
    m_ppl->isPPExcludeRequired =
        std::any_of(PPExcludeCullingGroups.begin(), PPExcludeCullingGroups.end(),
                    [](Handle<PPExcludeCullingGroup> group) { return group && group->isPPMaskNeeded; });
}

void PPExcludeCollector::Describe(ClassBuilder<PPExcludeCollector>& type) {
    type.Field("PPExcludeCullingGroups", &PPExcludeCollector::PPExcludeCullingGroups, Saved);
}
