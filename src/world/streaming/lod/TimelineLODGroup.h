#pragma once

#include <vector>

#include "core/SimpleActionBehaviour.h"

namespace engine {
class ParticleSystem;
}

/// Fixes the detail of a cut-scene's effect once, by effect quality, when it starts: the "lod0" layer shows at the best
/// quality, "lod1" above the lowest, "lod2" always; particle counts are capped as effect groups cap theirs.
class TimelineLODGroup : public SimpleActionBehaviour {
    BRASK_CLASS(TimelineLODGroup, engine::Behaviour)

public:
    std::vector<engine::Handle<engine::Transform>> lod0RootList;
    std::vector<engine::Handle<engine::Transform>> lod1RootList;
    std::vector<engine::Handle<engine::Transform>> lod2RootList;
    std::vector<engine::Handle<engine::ParticleSystem>> ParticleList;
    bool m_NeedGrabPass = false;

    std::string EditorActionName() const override { return "刷新 Render List"; }
    /// Collects the layers, the particle systems and the grab-pass need from everything below, and removes the effect
    /// groups there, so that distance does not drive the effect too.
    void ExecuteEditorAction() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool _hasEnableGrabPass = false;
};
