/*
 * Turns a sprite into a canvas mesh. Setters store a value and mark the graphic dirty; the later
 * rebuild reaches `OnPopulateMesh`, which picks the geometry from the type, the border and whether
 * there is a sprite. Texture, mesh and sizes all read the sprite through `ActiveSprite`, so an
 * override changes them together. Tiled sprites and bordered sliced ones go through `Slices`, the
 * rest through `DrawingRect`.
 */
#include "engine/canvas/graphics/Image.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/sprites/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/object/ClassBuilder.h"

namespace engine {
namespace {

constexpr float kDefaultPixelsPerUnit = 100;

// Both sides of `picture` must be above 0, which `DrawingRect` checks first. The smaller ratio
// keeps the whole picture inside: 50 x 50 in an area of 200 x 100 is scaled by 2, and a pivot x of
// 0.5 puts 50 of the 100 spare units on the left.
Rect FitAspect(const Rect& area, Vector2 picture, Vector2 pivot) {
    const Vector2 size = picture * Mathf::Min(area.width / picture.x, area.height / picture.y);
    return {area.Min() + Vector2::Scale(area.Size() - size, pivot), size};
}

}  // namespace

// The comparison is with the stored sprite, not the shown one, so a change hidden under an
// override dirties the graphic as well.
void Image::SetSprite(Handle<Sprite> sprite) {
    if (std::exchange(m_sprite, sprite) != sprite) {
        SetAllDirty();
    }
}

void Image::SetOverrideSprite(Handle<Sprite> sprite) {
    if (std::exchange(m_overrideSprite, sprite) != sprite) {
        SetAllDirty();
    }
}

void Image::SetType(Type type) {
    if (ChangeMesh(m_type, type)) {
        // `PreferredSize` depends on the type: a bordered sliced or tiled image asks only for its
        // borders, the others for the whole picture.
        SetLayoutDirty();
    }
}

void Image::SetFillMethod(FillMethod method) {
    if (ChangeMesh(m_fill.method, method)) {
        // The old number would mean another place: origin 1 is the right edge for Horizontal but
        // the top left corner for Radial90.
        m_fill.origin = 0;
    }
}

bool Image::HasBorder() const {
    return ActiveSprite() && ActiveSprite()->Border().SqrMagnitude() > 0;
}

float Image::PixelsPerUnit() const {
    const Canvas* canvas = GetCanvas();
    // A sprite of density 200 on a canvas whose reference is 100 gives 2, so 64 texels take 32
    // units.
    const float density = ActiveSprite() ? ActiveSprite()->PixelsPerUnit() : kDefaultPixelsPerUnit;
    return density / (canvas ? canvas->ReferencePixelsPerUnit() : kDefaultPixelsPerUnit);
}

Rect Image::DrawingRect(bool preserveAspect) const {
    Rect area = GetPixelAdjustedRect();
    const Sprite* sprite = ActiveSprite();
    const Vector2 picture = sprite ? sprite->GetRect().Size() : Vector2::Zero();
    if (picture.x <= 0 || picture.y <= 0) {
        return area;
    }
    if (preserveAspect) {
        area = FitAspect(area, picture, GetRectTransform()->Pivot());
    }
    const Vector2 scale(area.width / picture.x, area.height / picture.y);
    // Padding is in texels and scales with the picture: 10 on the left of a picture 100 wide,
    // drawn 200 wide, moves the left side in by 20.
    return Rect::FromMinMax(area.Min() + Vector2::Scale(sprite->Padding().XY(), scale),
                            area.Max() - Vector2::Scale(sprite->Padding().ZW(), scale));
}

ImageSlices Image::Slices() const {
    const Sprite& sprite = *ActiveSprite();
    const Rect area = GetPixelAdjustedRect();
    const float density = PixelsPerUnit();
    // Without a border the middle is all there is, so it is drawn whatever `m_fillCenter` says.
    return {.area = area,
            .padding = sprite.Padding() / density,
            .border = ImageMesh::FitBorders(sprite.Border() / density, area.Size()),
            .outerUv = sprite.OuterUV(),
            .innerUv = sprite.InnerUV(),
            .fillCenter = m_fillCenter || !HasBorder()};
}

Handle<Texture> Image::MainTexture() const {
    return ActiveSprite() ? ActiveSprite()->GetTexture() : nullptr;
}

void Image::SetNativeSize() {
    if (const Sprite* sprite = ActiveSprite()) {
        SetFixedSize(sprite->GetRect().Size() / PixelsPerUnit());
    }
}

void Image::OnPopulateMesh(VertexHelper& mesh) {
    const Sprite* sprite = ActiveSprite();
    const Rect uv = sprite ? sprite->OuterUV() : Rect(0, 0, 1, 1);
    if (m_type == Type::Filled) {
        ImageMesh::AddFilled(mesh, DrawingRect(m_preserveAspect), uv, m_fill, GetColor());
    } else if (m_type == Type::Tiled && sprite) {
        // The tile is what lies between the margins. They take the larger of border and padding,
        // just as `CutAxis` does when it places the middle.
        const Vector4 margin = Vector4::Max(sprite->Border(), sprite->Padding());
        const Vector2 tile = sprite->GetRect().Size() - margin.XY() - margin.ZW();
        ImageMesh::AddTiled(mesh, Slices(), tile / PixelsPerUnit(), GetColor());
    } else if (m_type == Type::Sliced && HasBorder()) {
        ImageMesh::AddSliced(mesh, Slices(), GetColor());
    } else {
        // Tiled images without a sprite and sliced ones without a border end here too, and ignore
        // the aspect setting.
        mesh.AddQuad(DrawingRect(m_preserveAspect && m_type == Type::Simple), GetColor(), uv);
    }
}

Vector2 Image::PreferredSize() const {
    const Sprite* sprite = ActiveSprite();
    if (!sprite) {
        return Vector2::Zero();
    }
    const bool stretches = (m_type == Type::Sliced || m_type == Type::Tiled) && HasBorder();
    return (stretches ? sprite->Border().XY() + sprite->Border().ZW() : sprite->GetRect().Size()) / PixelsPerUnit();
}

void Image::Describe(ClassBuilder<Image>& type) {
    BRASK_ENUM(Type, Simple, Sliced, Tiled, Filled);
    BRASK_ENUM(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);
    BRASK_ENUM(OriginHorizontal, Left, Right);
    BRASK_ENUM(OriginVertical, Bottom, Top);
    BRASK_ENUM(Origin90, BottomLeft, TopLeft, TopRight, BottomRight);
    BRASK_ENUM(Origin180, Bottom, Left, Top, Right);
    BRASK_ENUM(Origin360, Bottom, Right, Top, Left);
    // `SetFillMethod` resets the origin, so a caller that sets both must set `fillMethod` first.
    // Reading `overrideSprite` gives the shown sprite, which is the plain one while no override is
    // set.
    type.Property("sprite", &Image::GetSprite, &Image::SetSprite, Saved | Scripted)
        .Property("type", &Image::GetType, &Image::SetType, Saved | Scripted)
        .Property("preserveAspect", &Image::PreserveAspect, &Image::SetPreserveAspect, Saved | Scripted)
        .Property("fillCenter", &Image::FillCenter, &Image::SetFillCenter, Saved | Scripted)
        .Property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod, Saved | Scripted)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount, Saved | Scripted)
        .Property("fillOrigin", &Image::FillOrigin, &Image::SetFillOrigin, Saved | Scripted)
        .Property("fillClockwise", &Image::FillClockwise, &Image::SetFillClockwise, Saved | Scripted)
        .Property("overrideSprite", &Image::ActiveSprite, &Image::SetOverrideSprite, Scripted)
        .Property("hasBorder", &Image::HasBorder, Scripted)
        .Property("pixelsPerUnit", &Image::PixelsPerUnit, Scripted)
        .Property("preferredWidth", &Image::PreferredWidth, Scripted)
        .Property("preferredHeight", &Image::PreferredHeight, Scripted);
}

}  // namespace engine
