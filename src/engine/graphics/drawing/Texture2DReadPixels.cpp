/*
 * Copies a rectangle of the active render target into the texture's top mip level. The request is
 * clipped against both the texture and the target, read back as a bitmap, encoded to sRGB where
 * needed, converted to the texture's format and pasted row by row.
 */
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/internal/target/ActiveTarget.h"

#include <algorithm>

namespace engine {
namespace {

void EncodeToSrgb(Bitmap& pixels) {
    for (int y = 0; y < pixels.Height(); ++y) {
        for (int x = 0; x < pixels.Width(); ++x) {
            pixels.SetPixel(x, y, pixels.GetPixel(x, y).Gamma());
        }
    }
}

/// `piece` has the picture's format, and fits.
void Paste(const Bitmap& piece, Bitmap& picture, size_t x, size_t y) {
    const size_t pixelSize = BytesPerPixel(picture.Format());
    const size_t rowSize = piece.Width() * pixelSize;
    for (int row = 0; row < piece.Height(); ++row) {
        std::copy_n(&piece.Bytes()[row * rowSize], rowSize,
                    &picture.Bytes()[((y + row) * picture.Width() + x) * pixelSize]);
    }
}

}  // namespace

void Texture2D::ReadPixels(const Rect& source, int x, int y) {
    RenderTexture& target = ActiveTarget::ColorTexture();
    const Vector2 corner(Mathf::Floor(source.x), Mathf::Floor(source.y));
    const Rect wanted(corner, Vector2(Mathf::Round(source.width), Mathf::Round(source.height)));
    // The texture's bounds in target coordinates. With a width of 100, `source.x` 30 and `x` 10,
    // they run from 20 to 120, so a source 200 wide is cut to 90 pixels that land at `left` 10.
    const Rect room(corner - Vector2(x, y), Vector2(Width(), Height()));
    const Rect area = Rect::Intersection(Rect::Intersection(wanted, room), Rect(0, 0, target.Width(), target.Height()));
    // Written as a negation so that NaN sizes return too.
    if (!(area.width >= 1 && area.height >= 1)) {
        return;
    }
    Bitmap piece = target.ReadPixels(Mathf::ToInt(area.x), Mathf::ToInt(area.y), Mathf::ToInt(area.width),
                                     Mathf::ToInt(area.height));
    const bool holdsFloats = Format() == TextureFormat::RGBAFloat || Format() == TextureFormat::RGBAHalf;
    // Float targets are taken as linear; encoding comes before the conversion, while the values
    // still have full precision.
    if (piece.Format() == TextureFormat::RGBAFloat && !holdsFloats && !IsLinear()) {
        EncodeToSrgb(piece);
    }
    const int left = Mathf::ToInt(area.x - room.x);
    const int bottom = Mathf::ToInt(area.y - room.y);
    // Far from the origin, floats no longer count single pixels.
    if (left >= 0 && bottom >= 0 && piece.Width() <= Width() - left && piece.Height() <= Height() - bottom) {
        Paste(piece.Converted(Format()), Level(0), left, bottom);
    }
}

}  // namespace engine
