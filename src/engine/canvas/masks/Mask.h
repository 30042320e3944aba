#pragma once

#include "engine/canvas/ICanvasRaycastFilter.h"
#include "engine/canvas/UIBehaviour.h"

namespace engine {

/// What all masks share: they cut the maskable graphics below their object, and keep the pointer from those outside
/// its rectangle. Masks of all kinds nest.
class BaseMask : public UIBehaviour, public ICanvasRaycastFilter {
    BRASK_CLASS(BaseMask, UIBehaviour)

public:
    bool IsRaycastLocationValid(Vector2 screenPoint, Handle<Camera> eventCamera) override;

protected:
    BaseMask() = default;
    void OnEnable() override;
    void OnDisable() override;
};

/// Cuts to the object's rectangle, as it lies along the canvas's axes. It costs no draw, and what it hides wholly is
/// not drawn at all.
class RectMask2D : public BaseMask {
    BRASK_CLASS(RectMask2D, BaseMask)
};

/// Cuts to the shape of the graphic on its object, through the stencil. Without an enabled graphic it cuts nothing.
class Mask : public BaseMask {
    BRASK_CLASS(Mask, BaseMask)

public:
    bool ShowMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool show);

private:
    bool m_showMaskGraphic = true;
};

}  // namespace engine
