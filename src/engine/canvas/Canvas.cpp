/*
 * Works out how a canvas relates to the canvases around it: which one is its root, whose batcher
 * holds its graphics, and where a screen-space root stands in the world. Ancestors are found by
 * walking up the transforms on each call, so only batcher content can go stale. A setter that goes
 * through Reconfigure leads, on a real change to an active canvas, to NotifyReconfigured, which
 * invalidates content, refits the root and tells the tree below. Enabling and disabling take the
 * same path and maintain the list that All copies.
 */
#include "engine/canvas/Canvas.h"

#include "engine/canvas/CanvasUpdateRegistry.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/drawing/CanvasBatcher.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/object/ClassBuilder.h"

#include <algorithm>

namespace engine {
namespace {

// Lower bound for the scale factor and the pixel density; it keeps the division by the scale in
// FitToScreen away from zero.
constexpr float kSmallestScale = 0.01f;

std::vector<Handle<Canvas>> s_enabled;

/// From the outermost ancestor down to the transform itself.
std::vector<const Transform*> Lineage(const Transform& transform) {
    std::vector<const Transform*> lineage;
    for (const Transform* level = &transform; level; level = level->Parent()) {
        lineage.push_back(level);
    }
    std::ranges::reverse(lineage);
    return lineage;
}

// Skips the ancestors both share and decides at the first level where the two paths part. If only
// the first path ends there, it is an ancestor of the second and comes earlier. For one and the
// same transform both paths end, and the answer is false.
bool ComesEarlierInHierarchy(const Transform& first, const Transform& second) {
    const std::vector<const Transform*> left = Lineage(first);
    const std::vector<const Transform*> right = Lineage(second);
    const auto [a, b] = std::ranges::mismatch(left, right);
    if (a == left.end() || b == right.end()) {
        return b != right.end();
    }
    // Sibling indices can be compared only under a common parent. Paths that differ at their very
    // first level have none, so instance ids settle the order there.
    const bool areRoots = a == left.begin();
    return areRoots ? (*a)->InstanceId() < (*b)->InstanceId() : (*a)->GetSiblingIndex() < (*b)->GetSiblingIndex();
}

/// Writes nothing while the pose holds, since a write makes every graphic below look at its place again.
void PlaceInWorld(Transform& transform, const Vector3& position, const Quaternion& rotation, float scale) {
    const Transform* parent = transform.Parent();
    const Vector3 localPosition = parent ? parent->InverseTransformPoint(position) : position;
    const Quaternion localRotation = parent ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation;
    Vector3 localScale = parent ? parent->LossyScale() : Vector3::One();
    for (int axis = 0; axis < 3; ++axis) {
        // Divides out the parent's scale so that the world scale comes to the one asked for: 0.5
        // under a parent scaled by 2 gives a local 0.25. An axis the parent flattens to 0 cannot
        // be undone and stays 0.
        localScale[axis] = localScale[axis] != 0 ? scale / localScale[axis] : 0;
    }
    if (!localPosition.Equals(transform.LocalPosition()) || !localRotation.Equals(transform.LocalRotation()) ||
        !localScale.Equals(transform.LocalScale())) {
        transform.SetLocalPose(localPosition, localRotation, localScale);
    }
}

// Height of the camera's view in world units. An orthographic size is half the height, so 5 gives
// 10 at any distance; a 60 degree field of view at distance 100 gives 2 * 100 * tan(30°), about
// 115.5.
float ViewHeightAt(const Camera& camera, float distance) {
    return 2 * (camera.IsOrthographic() ? camera.OrthographicSize()
                                        : distance * std::tan(camera.FieldOfView() * Mathf::kDeg2Rad / 2));
}

void PlaceBeforeCamera(RectTransform& rect, Camera& camera, float distance) {
    Transform& eye = *camera.GetTransform();
    // The pose is read before the canvas moves, because a camera below the canvas moves along with
    // it and has to be put back afterwards.
    const Vector3 position = eye.Position();
    const Quaternion rotation = eye.Rotation();
    // The scale makes the rect's height fill the view: 115.5 world units over a rect 600 high give
    // about 0.19. The rect must therefore have its final, non-zero height by now.
    PlaceInWorld(rect, position + eye.Forward() * distance, rotation,
                 ViewHeightAt(camera, distance) / rect.GetRect().height);
    // A camera inside its own canvas would otherwise push it further away every frame.
    if (eye.IsChildOf(&rect)) {
        eye.SetPositionAndRotation(position, rotation);
    }
}

}  // namespace

Canvas::Canvas() : m_batcher(std::make_unique<CanvasBatcher>(*this)) {}

// Defined here because the header only forward-declares CanvasBatcher, and the unique_ptr needs
// the complete type to delete it.
Canvas::~Canvas() = default;

// A canvas that is disabled or being destroyed does not end the search: the walk goes on to the
// next one above, and returns null when there is none.
Canvas* Canvas::Of(const Transform& transform) {
    for (const Transform* level = &transform; level; level = level->Parent()) {
        for (Component* component : level->GetGameObject()->Components()) {
            Canvas* canvas = component->As<Canvas>();
            if (canvas && canvas->IsEnabled() && !canvas->IsBeingDestroyed()) {
                return canvas;
            }
        }
    }
    return nullptr;
}

// Returns a copy, so a caller may enable or disable canvases while it walks the result.
std::vector<Handle<Canvas>> Canvas::All() {
    return s_enabled;
}

void Canvas::ForceUpdateCanvases() {
    CanvasUpdateRegistry::PerformUpdate();
}

void Canvas::NotifyContentChanged(const Transform& transform) {
    if (const Canvas* canvas = Of(transform)) {
        canvas->SortingCanvas()->m_batcher->InvalidateContent();
    }
}

// Each step jumps to the nearest enabled canvas above, so disabled ones in between are passed over
// and the last one reached is the root.
Canvas* Canvas::RootCanvas() const {
    const Canvas* parent = ParentCanvas();
    return parent ? parent->RootCanvas() : const_cast<Canvas*>(this);
}

Canvas* Canvas::SortingCanvas() const {
    const Canvas* parent = m_overrideSorting ? nullptr : ParentCanvas();
    return parent ? parent->SortingCanvas() : const_cast<Canvas*>(this);
}

// Writes this canvas's own field even when it is nested, while the getter reads the root's. The
// value takes effect once this canvas is itself the root.
void Canvas::SetRenderMode(RenderMode mode) {
    Reconfigure(m_renderMode, mode);
}

void Canvas::SetWorldCamera(Handle<Camera> camera) {
    Reconfigure(m_worldCamera, camera);
}

// Only the placement depends on the distance, so the canvas is refitted without invalidating
// content or telling the tree.
void Canvas::SetPlaneDistance(float distance) {
    m_planeDistance = distance;
    FitToScreen();
}

bool Canvas::IsOverlay() const {
    const Canvas& root = *RootCanvas();
    return root.m_renderMode == RenderMode::ScreenSpaceOverlay ||
           (root.m_renderMode == RenderMode::ScreenSpaceCamera && !root.m_worldCamera);
}

Handle<Camera> Canvas::EventCamera() const {
    if (IsOverlay()) {
        return nullptr;
    }
    // A screen-space canvas without a camera has already returned as an overlay, so the main
    // camera stands in only for a world canvas.
    const Handle<Camera> own = WorldCamera();
    return own ? own : Camera::Main();
}

Rect Canvas::PixelRect() const {
    const Handle<Camera> camera = EventCamera();
    return camera ? camera->PixelRect()
                  : Rect(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

void Canvas::SetScaleFactor(float factor) {
    // The comparison is written so that a NaN fails it too and becomes the smallest scale.
    Reconfigure(m_scaleFactor, factor > kSmallestScale ? factor : kSmallestScale);
}

void Canvas::SetReferencePixelsPerUnit(float density) {
    Reconfigure(m_referencePixelsPerUnit, density > kSmallestScale ? density : kSmallestScale);
}

void Canvas::SetPixelPerfect(bool pixelPerfect) {
    Reconfigure(m_pixelPerfect, pixelPerfect);
}

void Canvas::SetOverrideSorting(bool overrides) {
    Reconfigure(m_overrideSorting, overrides);
}

// Nested canvases are compared through their sorting canvases. Two that share one are neither
// before the other: the result is false both ways.
bool Canvas::DrawsBefore(const Canvas& other) const {
    const Canvas& mine = *SortingCanvas();
    const Canvas& theirs = *other.SortingCanvas();
    if (mine.m_sortingOrder != theirs.m_sortingOrder) {
        return mine.m_sortingOrder < theirs.m_sortingOrder;
    }
    return ComesEarlierInHierarchy(*mine.GetTransform(), *theirs.GetTransform());
}

std::vector<Graphic*> Canvas::Graphics() {
    return IsShown() ? SortingCanvas()->m_batcher->GraphicsOf(*this) : std::vector<Graphic*>();
}

bool Canvas::IsShown() const {
    for (const Transform* level = GetTransform(); level; level = level->Parent()) {
        const Canvas* canvas = level->GetComponent<Canvas>();
        if (canvas && !canvas->IsActive()) {
            return false;
        }
    }
    return true;
}

// Applies only to an active screen-space root; a nested canvas or one in the world keeps the rect
// it was given. With 1920 x 1080 pixels and a scale factor of 2, the rect becomes 960 x 540 units,
// and an overlay is then centred at (960, 540) with scale 2, so it covers one world unit per pixel
// again.
void Canvas::FitToScreen() {
    if (!IsActive() || m_renderMode == RenderMode::WorldSpace || ParentCanvas()) {
        return;
    }
    const Rect pixels = PixelRect();
    // An empty view, as of a minimised window, would give a rect of zero height, by which
    // PlaceBeforeCamera divides.
    if (pixels.width <= 0 || pixels.height <= 0) {
        return;
    }
    RectTransform& rect = *GetRectTransform();
    // With both anchors at one point the size delta is the size itself, and the centred pivot
    // makes the position below the middle of the rect.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(pixels.Size() / m_scaleFactor);
    if (const Handle<Camera> camera = EventCamera()) {
        PlaceBeforeCamera(rect, *camera, m_planeDistance);
    } else {
        PlaceInWorld(rect, Vector3(pixels.Center()), Quaternion::Identity(), m_scaleFactor);
    }
}

void Canvas::OnEnable() {
    s_enabled.push_back(this);
    NotifyReconfigured();
}

void Canvas::OnDisable() {
    std::erase(s_enabled, this);
    m_batcher->Clear();
    NotifyReconfigured();
}

// Runs while the old parent is still linked, which is the last chance to reach the canvas that
// loses these graphics. OnTransformParentChanged then does the same for the one that gains them.
void Canvas::OnBeforeTransformParentChanged() {
    InvalidateContent();
}

void Canvas::OnTransformParentChanged() {
    InvalidateContent();
    FitToScreen();
}

void Canvas::OnCanvasHierarchyChanged() {
    InvalidateContent();
}

Canvas* Canvas::ParentCanvas() const {
    const Transform* parent = GetTransform()->Parent();
    return parent ? Of(*parent) : nullptr;
}

template <class T>
void Canvas::Reconfigure(T& setting, T value) {
    // The exchange yields the old value, so setting the same value again costs nothing. An
    // inactive canvas just stores the value; OnEnable sends the notice later.
    if (std::exchange(setting, value) != value && IsActive()) {
        NotifyReconfigured();
    }
}

void Canvas::NotifyReconfigured() {
    InvalidateContent();
    // Fitting comes before the tree is told, so that handlers below find the new size and scale.
    FitToScreen();
    NotifyTree(*GetTransform(), &UIBehaviour::OnCanvasHierarchyChanged);
}

// Both batchers are marked because graphics can move between them: when override sorting is
// switched on, they leave the batches of the canvas above for this one's. The search starts at the
// parent, so it works for a disabled canvas as well.
void Canvas::InvalidateContent() {
    m_batcher->InvalidateContent();
    if (const Canvas* parent = ParentCanvas()) {
        NotifyContentChanged(*parent->GetTransform());
    }
}

// The scale factor and the pixel density are open to scripts but not saved; an active CanvasScaler
// sets them anew.
void Canvas::Describe(ClassBuilder<Canvas>& type) {
    BRASK_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);
    // What scripts read on a nested canvas is its root's, so content and copies use the fields.
    type.Requires<RectTransform>()
        .Property("renderMode", &Canvas::GetRenderMode, &Canvas::SetRenderMode, Scripted)
        .Field("renderMode", &Canvas::m_renderMode, Saved)
        .Property("worldCamera", &Canvas::WorldCamera, &Canvas::SetWorldCamera, Scripted)
        .Field("worldCamera", &Canvas::m_worldCamera, Saved)
        .Property("pixelPerfect", &Canvas::IsPixelPerfect, &Canvas::SetPixelPerfect, Scripted)
        .Field("pixelPerfect", &Canvas::m_pixelPerfect, Saved)
        .Property("sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder, Scripted)
        .Field("sortingOrder", &Canvas::m_sortingOrder, Saved)
        .Property("overrideSorting", &Canvas::OverrideSorting, &Canvas::SetOverrideSorting, Saved | Scripted)
        .Property("planeDistance", &Canvas::PlaneDistance, &Canvas::SetPlaneDistance, Saved | Scripted)
        .Property("scaleFactor", &Canvas::ScaleFactor, &Canvas::SetScaleFactor, Scripted)
        .Property("referencePixelsPerUnit", &Canvas::ReferencePixelsPerUnit, &Canvas::SetReferencePixelsPerUnit,
                  Scripted)
        .Property("rootCanvas", &Canvas::RootCanvas, Scripted)
        .Property("isRootCanvas", &Canvas::IsRootCanvas, Scripted)
        .Property("pixelRect", &Canvas::PixelRect, Scripted)
        .Method("ForceUpdateCanvases", &Canvas::ForceUpdateCanvases, Scripted);
}

}  // namespace engine
