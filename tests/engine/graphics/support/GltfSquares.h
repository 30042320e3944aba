#pragma once

#include "engine/math/Color.h"
#include "tests/engine/content/support/PackedContent.h"

#include <string>
#include <string_view>
#include <vector>

namespace test {

/// A unit square of a glTF file, facing +z, with a material of its own.
struct GltfSquare {
    float x = 0;
    float y = 0;
    /// The glTF material, as JSON. Its texture 0 is the picture of `AddGltfSquares`.
    std::string material;
    /// Besides "POSITION", if any: accessor 2 is UV set 0, and 3 is set 1.
    std::string attributes = R"("TEXCOORD_0": 2, "TEXCOORD_1": 3)";
};

/// Adds NAME.gltf with its buffer and picture: two texels side by side, sampled without filtering. UV set 0 of every
/// square lies on the left texel, its u running up the square; set 1 lies on the right texel, its u running across.
void AddGltfSquares(PackedContent& content, std::string_view name, const std::vector<GltfSquare>& squares,
                    const engine::Color& left, const engine::Color& right);

}  // namespace test
