/*
 * Builds the mesh and material of a UI graphic for its renderer and decides whether the pointer
 * can hit it. Changes only set dirty flags and register the graphic; `Rebuild` later does the work
 * once, however many changes came before. Layout is marked separately, through `LayoutRebuilder`.
 * Tints and their fades go straight to the renderer and need no rebuild.
 */
#include "engine/canvas/graphics/Graphic.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasUpdateRegistry.h"
#include "engine/canvas/ICanvasRaycastFilter.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/drawing/UIMaterials.h"
#include "engine/canvas/graphics/BaseMeshEffect.h"
#include "engine/canvas/layout/LayoutRebuilder.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Texture.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

/// As many as 16,384 glyphs take.
constexpr size_t kKeptSpareVertices = 65536;

bool FiltersAccept(const GameObject& object, Vector2 screenPoint, Handle<Camera> eventCamera) {
    // The size is read again on each pass, because a filter runs foreign code that may add or
    // remove components. A single refusal is enough.
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Component* component = object.Components()[i];
        auto* filter = component->IsActiveAndEnabled() ? component->As<ICanvasRaycastFilter>() : nullptr;
        if (filter && !filter->IsRaycastLocationValid(screenPoint, eventCamera)) {
            return false;
        }
    }
    return true;
}

}  // namespace

Material& Graphic::DefaultMaterial() {
    return UIMaterials::Default();
}

void Graphic::SetColor(const Color& color) {
    ChangeMesh(m_color, color);
}

Handle<Material> Graphic::GetMaterial() const {
    // No material of its own means the default one, so setting null goes back to that.
    return m_material ? m_material.Get() : &DefaultMaterial();
}

void Graphic::SetMaterial(Handle<Material> material) {
    if (std::exchange(m_material, material) != material) {
        SetMaterialDirty();
    }
}

bool Graphic::Raycast(Vector2 screenPoint, Handle<Camera> eventCamera) {
    const Canvas* canvas = IsActive() ? GetCanvas() : nullptr;
    if (!canvas || !CanvasGroup::EffectOn(*GetTransform()).blocksRaycasts) {
        return false;
    }
    // Filters are asked from the graphic up to and including the object of its sorting canvas.
    // Those further up have no say.
    const Transform* beyondCanvas = canvas->SortingCanvas()->GetTransform()->Parent();
    for (const Transform* level = GetTransform(); level && level != beyondCanvas; level = level->Parent()) {
        if (!FiltersAccept(*level->GetGameObject(), screenPoint, eventCamera)) {
            return false;
        }
    }
    return true;
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::Of(*GetTransform());
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

// This and the two methods below ignore an inactive graphic. Nothing is lost by that, because
// `OnEnable` marks everything dirty.
void Graphic::SetLayoutDirty() {
    if (IsActive()) {
        LayoutRebuilder::MarkLayoutForRebuild(*GetRectTransform());
    }
}

void Graphic::SetVerticesDirty() {
    if (IsActive()) {
        m_areVerticesDirty = true;
        CanvasUpdateRegistry::RegisterForGraphicRebuild(*this);
    }
}

void Graphic::SetMaterialDirty() {
    if (IsActive()) {
        m_isMaterialDirty = true;
        CanvasUpdateRegistry::RegisterForGraphicRebuild(*this);
    }
}

void Graphic::Rebuild(CanvasUpdate stage) {
    if (stage != CanvasUpdate::PreRender) {
        return;
    }
    // Each flag is cleared before its work begins, so a change made during that work stays marked.
    if (std::exchange(m_isMaterialDirty, false)) {
        m_renderer.SetMaterial(GetMaterial(), MainTexture());
    }
    if (std::exchange(m_areVerticesDirty, false)) {
        UpdateGeometry();
    }
}

Vector2 Graphic::PixelAdjustPoint(Vector2 point) const {
    const Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsPixelPerfect() || canvas->GetRenderMode() == RenderMode::WorldSpace) {
        return point;
    }
    const RectTransform& root = *canvas->RootCanvas()->GetRectTransform();
    // Pixels are counted from the corner of the root canvas, so graphics at any depth of the
    // hierarchy snap to the same grid.
    const Vector3 corner(root.GetRect().Min());
    const float scale = canvas->ScaleFactor();
    const Vector3 pixel = (root.InverseTransformPoint(GetTransform()->TransformPoint(Vector3(point))) - corner) * scale;
    // With a scale of 2, a point 10.3 units from the corner is at pixel 20.6 and snaps to 21. The
    // difference of 0.4 pixels is 0.2 units, which moves the point to 10.5. The depth stays as it
    // is.
    const Vector3 snapped(Mathf::Floor(pixel.x + 0.5f), Mathf::Floor(pixel.y + 0.5f), pixel.z);
    return point + GetTransform()->InverseTransformVector(root.TransformVector((snapped - pixel) / scale)).XY();
}

Rect Graphic::GetPixelAdjustedRect() const {
    const Rect& rect = GetRectTransform()->GetRect();
    // The corners snap separately, so the size may change too: at a scale of 1, edges at 0.4 and
    // 10.6 become 0 and 11.
    return Rect::FromMinMax(PixelAdjustPoint(rect.Min()), PixelAdjustPoint(rect.Max()));
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // An earlier fade must stop first, even if the tint is then set at once, or it would go on
    // overwriting the new one.
    StopRoutine(m_fade);
    const Color tint = useAlpha ? target : target.WithAlpha(m_renderer.Tint().a);
    // An object that is not active in the hierarchy gets the final tint at once, as does a fade
    // that takes no time or changes nothing.
    if (duration > 0 && GetGameObject()->ActiveInHierarchy() && tint != m_renderer.Tint()) {
        m_fade = StartRoutine(FadeTint(tint, duration, ignoreTimeScale));
    } else {
        m_renderer.SetTint(tint);
    }
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The target takes its other channels from the current tint, so a color fade under way stops
    // at the color it has reached.
    CrossFadeColor(m_renderer.Tint().WithAlpha(alpha), duration, ignoreTimeScale, true);
}

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
    // While the layout is being rebuilt, the new size comes from the layout itself, and marking it
    // again would ask for yet another pass. The mesh has to follow the size in either case.
    if (!CanvasUpdateRegistry::IsRebuildingLayout()) {
        SetLayoutDirty();
    }
}

void Graphic::OnPopulateMesh(VertexHelper& mesh) {
    mesh.AddQuad(GetPixelAdjustedRect(), m_color, {0, 0, 1, 1});
}

void Graphic::SetFixedSize(Vector2 size) {
    RectTransform& rect = *GetRectTransform();
    // The size delta is added to the span between the anchors, so it is the size itself only once
    // they coincide.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(size);
}

void Graphic::OnEnable() {
    GetTransform()->AddListener(m_renderer);
    // The renderer does not hear of moves while the graphic is disabled, so it catches up here.
    m_renderer.OnTransformMoved();
    Canvas::NotifyContentChanged(*GetTransform());
    SetAllDirty();
}

void Graphic::OnDisable() {
    GetTransform()->RemoveListener(m_renderer);
    Leave();
}

// Runs while the old parent is still in place, so the canvas and layout being left are told.
// `OnTransformParentChanged` then tells the new ones.
void Graphic::OnBeforeTransformParentChanged() {
    Leave();
}

void Graphic::OnTransformParentChanged() {
    m_renderer.OnTransformMoved();
    Canvas::NotifyContentChanged(*GetTransform());
    SetAllDirty();
}

void Graphic::Leave() {
    Canvas::NotifyContentChanged(*GetTransform());
    // Marked directly, because `SetLayoutDirty` would do nothing if the graphic already counts as
    // inactive.
    LayoutRebuilder::MarkLayoutForRebuild(*GetRectTransform());
}

void Graphic::UpdateGeometry() {
    static VertexHelper s_spare;
    // The spare is moved out while in use, so a rebuild started from within this one would get a
    // different helper and not overwrite this mesh.
    VertexHelper mesh = std::move(s_spare);
    mesh.Clear();
    const Rect& rect = GetRectTransform()->GetRect();
    // A rectangle of negative size draws nothing of its own, but the effects still run, on an
    // empty mesh.
    if (rect.width >= 0 && rect.height >= 0) {
        OnPopulateMesh(mesh);
    }
    const GameObject& object = *GetGameObject();
    // Effects run in the order of the components, each on the result of the one before, so
    // reordering them can change the picture.
    for (size_t i = 0; i < object.Components().size(); ++i) {
        BaseMeshEffect* effect = object.Components()[i]->As<BaseMeshEffect>();
        if (effect && effect->IsActive()) {
            effect->ModifyMesh(mesh);
        }
    }
    m_renderer.SwapMesh(mesh);
    // Kept for the next graphic, but not with all the room that a very long text once took.
    mesh.ShrinkAbove(kKeptSpareVertices);
    s_spare = std::move(mesh);
}

// Takes the color by value, because the routine outlives the call that started it. The tint first
// changes one frame after the start. With a duration of 0.5 s and frames of 0.2 s, the fractions
// are 0.4, 0.8 and 1.2, and the last one ends the loop.
Routine Graphic::FadeTint(Color target, float duration, bool ignoreTimeScale) {
    const Color start = m_renderer.Tint();
    for (float elapsed = 0; elapsed < duration;) {
        co_await NextFrame();
        elapsed += ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        m_renderer.SetTint(Color::Lerp(start, target, elapsed / duration));
    }
}

void MaskableGraphic::SetMaskable(bool maskable) {
    // An inactive graphic tells nobody, since enabling it notifies the canvas anyway.
    if (std::exchange(m_maskable, maskable) != maskable && IsActive()) {
        Canvas::NotifyContentChanged(*GetTransform());
    }
}

// Only the entries marked `Saved` are stored with the object; the others are there for scripts,
// and the properties among them have no setter.
void Graphic::Describe(ClassBuilder<Graphic>& type) {
    type.Requires<RectTransform>()
        .Property("color", &Graphic::GetColor, &Graphic::SetColor, Saved | Scripted)
        .Property("material", &Graphic::GetMaterial, &Graphic::SetMaterial, Saved | Scripted)
        .Field("raycastTarget", &Graphic::m_raycastTarget, Saved | Scripted)
        .Property("defaultMaterial", &Graphic::DefaultMaterial, Scripted)
        .Property("mainTexture", &Graphic::MainTexture, Scripted)
        .Property("rectTransform", &Graphic::GetRectTransform, Scripted)
        .Property("canvas", &Graphic::GetCanvas, Scripted)
        .Method("SetAllDirty", &Graphic::SetAllDirty, Scripted)
        .Method("SetLayoutDirty", &Graphic::SetLayoutDirty, Scripted)
        .Method("SetVerticesDirty", &Graphic::SetVerticesDirty, Scripted)
        .Method("SetMaterialDirty", &Graphic::SetMaterialDirty, Scripted)
        .Method("SetNativeSize", &Graphic::SetNativeSize, Scripted)
        .Method("Raycast", &Graphic::Raycast, Scripted)
        .Method("GetPixelAdjustedRect", &Graphic::GetPixelAdjustedRect, Scripted)
        .Method("CrossFadeColor", &Graphic::CrossFadeColor, Scripted)
        .Method("CrossFadeAlpha", &Graphic::CrossFadeAlpha, Scripted);
}

void MaskableGraphic::Describe(ClassBuilder<MaskableGraphic>& type) {
    type.Property("maskable", &MaskableGraphic::IsMaskable, &MaskableGraphic::SetMaskable, Saved | Scripted);
}

}  // namespace engine
