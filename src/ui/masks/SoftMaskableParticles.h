#pragma once

#include "core/SimpleActionBehaviour.h"

namespace engine {
class Renderer;
class SoftMask;
}  // namespace engine

/// Lets renderers take part in the nearest soft mask above it, by handing them the mask's texture.
class SoftMaskableParticles : public SimpleActionBehaviour {
    BRASK_CLASS(SoftMaskableParticles, SimpleActionBehaviour)

public:
    std::string EditorActionName() const override { return "Refresh"; }
    /// Fills in both fields.
    void ExecuteEditorAction() override;

    std::vector<engine::Handle<engine::Renderer>> rendererList;
    engine::Handle<engine::SoftMask> softMask;

protected:
    void OnEnable() override;

private:
    engine::Handle<engine::SoftMask> FindSoftMask() const;
};
