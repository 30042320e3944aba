#pragma once

namespace engine {

class Material;

/// The materials of the UI's own shaders. They are shared, and made again if destroyed.
namespace UIMaterials {

Material& Default();
/// Writes only the stencil, wherever the graphic is not transparent.
Material& StencilMask();
/// Writes the graphic's alpha as red.
Material& SoftMask();

}  // namespace UIMaterials
}  // namespace engine
