#pragma once

#include "engine/canvas/UIBehaviour.h"
#include "engine/canvas/masks/ClipperRegistry.h"
#include "engine/math/Rect.h"

namespace engine {
class Renderer;
}

namespace Morwen::UI {

/// Clips the particles and meshes on and below its object to a rectangle of the UI, by handing its place in the world
/// to their shaders (shaders/game/ui/Particle.shader). They are written only when it moves or they are collected anew.
class MWParticleRectMask2D : public engine::UIBehaviour, public engine::IClipper {
    BRASK_CLASS(MWParticleRectMask2D, engine::UIBehaviour)

public:
    /// Also has the renderers collected again, after `m_renderNum` passes.
    void ChangeRectTransform(engine::Handle<engine::RectTransform> rectTransform);
    /// Collects the renderers and clips them, now.
    void RefreshCliping();
    void PerformClipping() override;
    /// Writes the rectangle into the renderer's material.
    void NotifyModifyMaterial(engine::Renderer& renderer) const;

    int m_renderNum = 1;
    bool m_debug = false;
    bool m_UseShareMaterial = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr engine::Rect INVALID_RECT;

    void GetTargetRenderers();
    /// True when this pass was the one to collect the renderers.
    bool CountDownToCollection();
    engine::Rect CalculateWorldRect() const;
    void PassClipRectToRenderList(const engine::Rect& rect);

    engine::Handle<engine::RectTransform> m_RectTransform;
    std::vector<engine::Handle<engine::Renderer>> m_TargetRenderList;
    engine::Rect m_CurrentRect;
    int m_renderUpdate = 0;
};

}  // namespace Morwen::UI
