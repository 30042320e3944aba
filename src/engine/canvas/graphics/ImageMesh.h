#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"

namespace engine {

class VertexHelper;

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// What `ImageFill::origin` means for each method.
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
enum class Origin180 { Bottom, Left, Top, Right };
enum class Origin360 { Bottom, Right, Top, Left };

struct ImageFill {
    FillMethod method = FillMethod::Radial360;
    int origin = 0;
    float amount = 1;
    bool clockwise = true;
};

/// A picture in nine slices. Sizes are in canvas units; margins run left, bottom, right, top.
struct ImageSlices {
    Rect area;
    Vector4 padding;  ///< Transparent, and not in the texture.
    Vector4 border;   ///< From the edges of the area, padding included.
    Rect outerUv;
    Rect innerUv;
    bool fillCenter = true;
};

/// The meshes of images.
namespace ImageMesh {

/// The borders stay as they are and the rest stretches.
void AddSliced(VertexHelper& mesh, const ImageSlices& slices, Color32 color);
/// The borders stay as they are and the rest repeats from the lower left, in pieces of `tileSize`.
void AddTiled(VertexHelper& mesh, const ImageSlices& slices, Vector2 tileSize, Color32 color);
void AddFilled(VertexHelper& mesh, const Rect& area, const Rect& uv, const ImageFill& fill, Color32 color);

/// Shrinks two opposite borders in proportion where together they exceed the size.
Vector4 FitBorders(Vector4 border, Vector2 size);

}  // namespace ImageMesh
}  // namespace engine
