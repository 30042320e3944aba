#pragma once

#include "engine/canvas/UIBehaviour.h"
#include "engine/math/Rect.h"

#include <memory>
#include <vector>

namespace engine {

class Camera;
class CanvasBatcher;
class Graphic;

enum class RenderMode {
    ScreenSpaceOverlay,  ///< Over everything. World units are screen pixels.
    ScreenSpaceCamera,   ///< Fills its camera's view, which alone draws it. An overlay while it has no camera.
    WorldSpace,
};

/// Draws the graphics below it, in hierarchy order. The outermost enabled canvas is the root, whose mode, camera and
/// scale hold for all inside it. A nested canvas hides its graphics while it is disabled; with `OverrideSorting` it is
/// sorted by itself among canvases and other renderers, and escapes the masks above it.
class Canvas : public UIBehaviour {
    BRASK_CLASS(Canvas, UIBehaviour)

public:
    Canvas();
    ~Canvas() override;

    /// The enabled canvas on that object or nearest above it.
    static Canvas* Of(const Transform& transform);
    /// The enabled canvases, in the order of enabling.
    static std::vector<Handle<Canvas>> All();
    /// Does at once what the frame does before it renders: layout, clipping, meshes and batches.
    static void ForceUpdateCanvases();

    /// Something that decides what is drawn, or in which order, changed on this object.
    static void NotifyContentChanged(const Transform& transform);

    Canvas* RootCanvas() const;
    bool IsRootCanvas() const { return RootCanvas() == this; }
    /// The root, or the nearest that overrides sorting: the one whose batches hold this canvas's graphics.
    Canvas* SortingCanvas() const;

    RenderMode GetRenderMode() const { return RootCanvas()->m_renderMode; }
    void SetRenderMode(RenderMode mode);
    Handle<Camera> WorldCamera() const { return RootCanvas()->m_worldCamera; }
    void SetWorldCamera(Handle<Camera> camera);
    float PlaneDistance() const { return m_planeDistance; }
    void SetPlaneDistance(float distance);

    /// False while it, or a canvas around it, is disabled.
    bool IsShown() const;
    bool IsOverlay() const;
    /// The camera that maps screen points to this canvas: none for an overlay, the main one for a world canvas
    /// without its own.
    Handle<Camera> EventCamera() const;
    /// The part of the screen that a screen-space canvas covers.
    Rect PixelRect() const;

    /// Screen pixels per canvas unit. In the world it only makes text finer.
    float ScaleFactor() const { return RootCanvas()->m_scaleFactor; }
    void SetScaleFactor(float factor);
    /// The sprite density at which one texel is one canvas unit.
    float ReferencePixelsPerUnit() const { return RootCanvas()->m_referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float density);
    /// Snaps the graphics of a screen-space canvas to whole pixels.
    bool IsPixelPerfect() const { return RootCanvas()->m_pixelPerfect; }
    void SetPixelPerfect(bool pixelPerfect);

    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool overrides);
    /// Higher draws later. A nested canvas that does not override sorting reads its sorting canvas's.
    int SortingOrder() const { return SortingCanvas()->m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    /// Whether it lies under the other: by sorting order, then by place in the hierarchy.
    bool DrawsBefore(const Canvas& other) const;

    /// The enabled graphics whose nearest canvas this is, hindmost first, those with empty meshes too.
    std::vector<Graphic*> Graphics();

    /// Gives a screen-space root its size and place. The canvas update does this every frame.
    void FitToScreen();
    /// What a sorting canvas draws.
    CanvasBatcher& Batcher() const { return *m_batcher; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnBeforeTransformParentChanged() override;
    void OnTransformParentChanged() override;
    void OnCanvasHierarchyChanged() override;

private:
    Canvas* ParentCanvas() const;
    template <class T>
    void Reconfigure(T& setting, T value);
    void NotifyReconfigured();
    /// Its own, and that of the canvas around it.
    void InvalidateContent();

    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> m_worldCamera;
    float m_planeDistance = 100;
    float m_scaleFactor = 1;
    float m_referencePixelsPerUnit = 100;
    bool m_pixelPerfect = false;
    bool m_overrideSorting = false;
    int m_sortingOrder = 0;
    std::unique_ptr<CanvasBatcher> m_batcher;
};

}  // namespace engine
