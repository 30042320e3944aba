#pragma once

#include "engine/canvas/ICanvasRaycastFilter.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/graphics/ImageMesh.h"
#include "engine/canvas/layout/LayoutInterfaces.h"

namespace engine {

class Sprite;

/// Shows a sprite, or without one a rectangle of its colour.
class Image : public MaskableGraphic, public ILayoutElement, public ICanvasRaycastFilter {
    BRASK_CLASS(Image, MaskableGraphic)

public:
    enum class Type { Simple, Sliced, Tiled, Filled };

    Handle<Sprite> GetSprite() const { return m_sprite; }
    void SetSprite(Handle<Sprite> sprite);
    /// Shown in place of the sprite while it is set, as by a pressed button.
    void SetOverrideSprite(Handle<Sprite> sprite);
    /// The one that is shown.
    Handle<Sprite> ActiveSprite() const { return m_overrideSprite ? m_overrideSprite : m_sprite; }

    Type GetType() const { return m_type; }
    void SetType(Type type);
    /// For simple and filled images. What is left of the rectangle is shared out by its pivot.
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { ChangeMesh(m_preserveAspect, preserve); }
    /// For sliced and tiled images.
    bool FillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool fill) { ChangeMesh(m_fillCenter, fill); }

    FillMethod GetFillMethod() const { return m_fill.method; }
    /// Another method starts from origin 0.
    void SetFillMethod(FillMethod method);
    float FillAmount() const { return m_fill.amount; }
    void SetFillAmount(float amount) { ChangeMesh(m_fill.amount, Mathf::Clamp01(amount)); }
    int FillOrigin() const { return m_fill.origin; }
    void SetFillOrigin(int origin) { ChangeMesh(m_fill.origin, origin); }
    bool FillClockwise() const { return m_fill.clockwise; }
    void SetFillClockwise(bool clockwise) { ChangeMesh(m_fill.clockwise, clockwise); }

    bool HasBorder() const;
    /// The sprite's texels per canvas unit.
    float PixelsPerUnit() const;
    /// Where the sprite's texture rectangle goes: the pixel-adjusted rectangle less the sprite's padding.
    Rect DrawingRect(bool preserveAspect) const;
    /// The nine slices of the shown sprite, which must exist, with its borders fitted to the rectangle.
    ImageSlices Slices() const;

    Handle<Texture> MainTexture() const override;
    void SetNativeSize() override;
    float PreferredWidth() override { return PreferredSize().x; }
    float PreferredHeight() override { return PreferredSize().y; }
    bool IsRaycastLocationValid(Vector2 /*screenPoint*/, Handle<Camera> /*eventCamera*/) override { return true; }

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;

private:
    Vector2 PreferredSize() const;

    Handle<Sprite> m_sprite;
    Handle<Sprite> m_overrideSprite;
    Type m_type = Type::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    ImageFill m_fill;
};

}  // namespace engine
