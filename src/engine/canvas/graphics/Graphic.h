#pragma once

#include "engine/canvas/UIBehaviour.h"
#include "engine/canvas/drawing/CanvasRenderer.h"

namespace engine {

class Camera;
class Canvas;

/// Something that a canvas draws and the pointer can hit: by itself, a rectangle of one colour. A change only marks it
/// dirty; the mesh is rebuilt once, before the frame is drawn. It always has a `RectTransform`.
class Graphic : public UIBehaviour {
    BRASK_CLASS(Graphic, UIBehaviour)

public:
    /// Shared, and made again if destroyed.
    static Material& DefaultMaterial();

    Color GetColor() const { return m_color; }
    virtual void SetColor(const Color& color);
    /// The default material while it has none of its own.
    Handle<Material> GetMaterial() const;
    void SetMaterial(Handle<Material> material);
    /// Goes to the shader as "_MainTex". Without one, the material's own is used.
    virtual Handle<Texture> MainTexture() const { return nullptr; }

    bool IsRaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool isTarget) { m_raycastTarget = isTarget; }
    /// Whether the groups, masks and other filters on and above it let a hit inside its rectangle count. The mesh
    /// plays no part.
    virtual bool Raycast(Vector2 screenPoint, Handle<Camera> eventCamera);
    virtual bool IsMaskable() const { return false; }

    /// The nearest enabled canvas.
    Canvas* GetCanvas() const;
    CanvasRenderer& GetCanvasRenderer() { return m_renderer; }
    const CanvasRenderer& GetCanvasRenderer() const { return m_renderer; }

    void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    void Rebuild(CanvasUpdate stage) override;

    /// Sizes the rectangle to its picture.
    virtual void SetNativeSize() {}

    /// Snapped to whole pixels when the canvas is pixel perfect, and otherwise unchanged.
    Vector2 PixelAdjustPoint(Vector2 point) const;
    Rect GetPixelAdjustedRect() const;

    /// These fade the renderer's tint, not the colour. A new fade ends the one before; on an inactive object it is
    /// over at once.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    void OnAnimated() override { SetAllDirty(); }
    void OnRectTransformDimensionsChange() override;
    void OnCanvasHierarchyChanged() override { SetAllDirty(); }

protected:
    /// `mesh` comes empty. The object's mesh modifiers get the result, in component order.
    virtual void OnPopulateMesh(VertexHelper& mesh);

    /// Stores a value that the mesh depends on. True when it changed.
    template <class T>
    bool ChangeMesh(T& member, const T& value) {
        if (member == value) {
            return false;
        }
        member = value;
        SetVerticesDirty();
        return true;
    }

    /// Collapses the anchors, so that the size holds whatever the parent's is.
    void SetFixedSize(Vector2 size);

    void OnEnable() override;
    void OnDisable() override;
    void OnBeforeTransformParentChanged() override;
    void OnTransformParentChanged() override;

private:
    void UpdateGeometry();
    void Leave();
    Routine FadeTint(Color target, float duration, bool ignoreTimeScale);

    Color m_color = Color::White();
    Handle<Material> m_material;
    bool m_raycastTarget = true;

    bool m_areVerticesDirty = false;
    bool m_isMaterialDirty = false;
    CanvasRenderer m_renderer;
    RoutineHandle m_fade;
};

/// A graphic that the masks above it cut, unless it opts out.
class MaskableGraphic : public Graphic {
    BRASK_CLASS(MaskableGraphic, Graphic)

public:
    bool IsMaskable() const override { return m_maskable; }
    void SetMaskable(bool maskable);

private:
    bool m_maskable = true;
};

}  // namespace engine
