/*
 * Builds a small glTF scene in memory and adds it to the content as JSON text, a binary buffer and
 * a picture of two pixels. Each square gets its own material, mesh and node, while all share the
 * same geometry and texture. The buffer's layout and the offsets in the JSON describe the same
 * bytes, so they must change together.
 */
#include "tests/engine/graphics/support/GltfSquares.h"

#include "engine/graphics/texture/Bitmap.h"
#include "engine/graphics/texture/ImageCodecs.h"

#include <fmt/format.h>

namespace test {
namespace {

/// Four corners, six 16-bit indices, and the corners' places on the picture in UV sets 0 and 1.
std::string SquareBuffer() {
    // The order of the appends below fixes the offsets: 48 bytes of corners, 12 of indices from
    // 48, and 32 for each UV set, from 60 and from 92, 124 in all.
    const float corners[] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, 0.5f, 0};
    const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    // Set 0 stays in the left half of the picture, with u rising up the square and v across it;
    // set 1 stays in the right half with u across. The colour shown thus tells which set was used.
    const float firstSet[] = {0.05f, 0.1f, 0.05f, 0.9f, 0.45f, 0.9f, 0.45f, 0.1f};
    const float secondSet[] = {0.55f, 0.1f, 0.95f, 0.1f, 0.95f, 0.9f, 0.55f, 0.9f};
    std::string bytes;
    bytes.append(reinterpret_cast<const char*>(corners), sizeof(corners));
    bytes.append(reinterpret_cast<const char*>(indices), sizeof(indices));
    bytes.append(reinterpret_cast<const char*>(firstSet), sizeof(firstSet));
    bytes.append(reinterpret_cast<const char*>(secondSet), sizeof(secondSet));
    return bytes;
}

}  // namespace

// A square's material and attributes are JSON pasted in unchanged. The attributes follow POSITION,
// may be empty, and can name accessors 2 and 3 for the two UV sets.
void AddGltfSquares(PackedContent& content, std::string_view name, const std::vector<GltfSquare>& squares,
                    const engine::Color& left, const engine::Color& right) {
    std::string materials;
    std::string meshes;
    std::string nodes;
    std::string roots;
    for (size_t index = 0; index < squares.size(); ++index) {
        const GltfSquare& square = squares[index];
        // JSON allows no stray commas, so the first entry gets none: two squares give the roots
        // "0, 1".
        const char* comma = index > 0 ? ", " : "";
        materials += comma + square.material;
        const std::string attributes = square.attributes.empty() ? "" : ", " + square.attributes;
        meshes +=
            fmt::format(R"({}{{"primitives": [{{"attributes": {{"POSITION": 0{}}}, "indices": 1, "material": {}}}]}})",
                        comma, attributes, index);
        nodes += fmt::format(R"({}{{"mesh": {}, "translation": [{}, {}, 0]}})", comma, index, square.x, square.y);
        roots += fmt::format("{}{}", comma, index);
    }
    const std::string text = fmt::format(R"({{
        "asset": {{"version": "2.0"}},
        "buffers": [{{"uri": "{0}.bin", "byteLength": 124}}],
        "bufferViews": [{{"buffer": 0, "byteLength": 48}}, {{"buffer": 0, "byteOffset": 48, "byteLength": 12}},
                        {{"buffer": 0, "byteOffset": 60, "byteLength": 32}}, {{"buffer": 0, "byteOffset": 92, "byteLength": 32}}],
        "accessors": [
            {{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3", "min": [-0.5, -0.5, 0], "max": [0.5, 0.5, 0]}},
            {{"bufferView": 1, "componentType": 5123, "count": 6, "type": "SCALAR"}},
            {{"bufferView": 2, "componentType": 5126, "count": 4, "type": "VEC2"}},
            {{"bufferView": 3, "componentType": 5126, "count": 4, "type": "VEC2"}}],
        "images": [{{"uri": "{0}.png"}}],
        "samplers": [{{"magFilter": 9728, "minFilter": 9728}}],
        "textures": [{{"source": 0, "sampler": 0}}],
        "materials": [{1}],
        "meshes": [{2}],
        "nodes": [{3}],
        "scenes": [{{"nodes": [{4}]}}]
    }})",
                                         name, materials, meshes, nodes, roots);
    // One pixel per half: u below 0.5 falls on the left colour, above it on the right.
    engine::Bitmap picture(2, 1);
    picture.SetPixel(0, 0, left);
    picture.SetPixel(1, 0, right);
    content.Add(fmt::format("{}.gltf", name), text);
    content.Add(fmt::format("{}.bin", name), SquareBuffer());
    content.Add(fmt::format("{}.png", name), engine::EncodePng(picture));
}

}  // namespace test
