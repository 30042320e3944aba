/*
 * Turns an image file into a texture asset whose payload is its mip chain, and reads such payloads
 * back. Importing decodes the picture, converts its format, cuts it into layers for shapes other
 * than 2D, and builds and encodes the chain. The encoder and decoder share an unmarked byte
 * layout, so a change to one needs the same change in the other.
 */
#include "engine/graphics/import/TextureImporter.h"

#include "engine/base/ByteReader.h"
#include "engine/base/ByteWriter.h"
#include "engine/base/Error.h"
#include "engine/content/Importer.h"
#include "engine/graphics/texture/ImageCodecs.h"
#include "engine/graphics/texture/LayeredTextures.h"

#include <algorithm>
#include <climits>

namespace engine {
namespace {

// Accepts only the formats listed here; another member of the enum is refused like an unknown
// name.
TextureFormat FormatNamed(const std::string& name) {
    for (const TextureFormat format : {TextureFormat::Alpha8, TextureFormat::R8, TextureFormat::RGB24,
                                       TextureFormat::RGBA32, TextureFormat::RGBAHalf, TextureFormat::RGBAFloat}) {
        if (EnumName(format) == name) {
            return format;
        }
    }
    throw Error("\"{}\" is not a texture format.", name);
}

std::string_view ClassOfShape(const std::string& shape) {
    constexpr std::pair<std::string_view, std::string_view> kClasses[] = {
        {"2D", "Texture2D"}, {"Array", "Texture2DArray"}, {"3D", "Texture3D"}, {"Cube", "Cubemap"}};
    for (const auto& [name, className] : kClasses) {
        if (name == shape) {
            return className;
        }
    }
    throw Error("The shape \"{}\" is none of 2D, Array, 3D and Cube.", shape);
}

/// Cuts a picture into layers, the first at its top.
Bitmap SplitIntoLayers(const Bitmap& strip, int layers, bool isCube) {
    // Faces must be square: a cube strip 64 wide has to be 384 high for its six layers.
    if (layers < 1 || strip.Height() % layers != 0 || (isCube && strip.Height() != strip.Width() * layers)) {
        throw Error("A picture of {} x {} pixels cannot be cut into {} {}.", strip.Width(), strip.Height(), layers,
                    isCube ? "squares" : "equal layers");
    }
    const int height = strip.Height() / layers;
    const size_t rowSize = strip.Bytes().size() / strip.Height();
    Bitmap result(strip.Width(), height, strip.Format(), layers);
    for (int fromTop = 0; fromTop < strip.Height(); ++fromTop) {
        // Bitmaps hold the bottom row first, but cube faces are stored top row first. In a strip
        // of 8 rows cut in two, row 5 from the top is source row 2 and goes to layer 1: row 2
        // there, or row 1 for a cube.
        const int row = isCube ? fromTop % height : height - 1 - fromTop % height;
        std::ranges::copy(strip.Bytes().subspan((strip.Height() - 1 - fromTop) * rowSize, rowSize),
                          &result.LayerBytes(fromTop / height)[row * rowSize]);
    }
    return result;
}

}  // namespace

std::string EncodeMipChain(const MipChain& pixels) {
    ByteWriter writer;
    writer.Write(pixels.isSrgb);
    writer.WriteVarUInt(pixels.levels.size());
    for (const Bitmap& level : pixels.levels) {
        writer.Write(static_cast<std::uint8_t>(level.Format()));
        for (const int size : {level.Width(), level.Height(), level.Layers()}) {
            // Sizes have 16 bits each, so none may exceed 65535.
            writer.Write(static_cast<std::uint16_t>(size));
        }
        // Byte counts are not stored; the decoder derives them from format and shape.
        writer.WriteBytes({reinterpret_cast<const char*>(level.Bytes().data()), level.Bytes().size()});
    }
    return writer.Take();
}

MipChain DecodeMipChain(std::string_view payload) {
    return DecodeMipChainTail(payload, 0).chain;
}

MipChainTail DecodeMipChainTail(std::string_view payload, int first) {
    ByteReader reader(payload);
    MipChainTail tail = {.chain = {.isSrgb = reader.Read<bool>()}};
    const size_t count = reader.ReadCount();
    for (size_t index = 0; index < count; ++index) {
        const auto format = static_cast<TextureFormat>(reader.Read<std::uint8_t>());
        const auto [width, height, layers] = reader.Read<std::array<std::uint16_t, 3>>();
        // Starting from `size_t` keeps the product from overflowing `int`.
        const size_t size = size_t{width} * height * layers * BytesPerPixel(format);
        const std::string_view bytes = reader.ReadBytes(size);
        if (index == 0) {
            tail.width = width;
            tail.height = height;
            tail.layers = layers;
            tail.format = format;
            const int last = static_cast<int>(std::min<size_t>(count, INT_MAX)) - 1;
            // Keeps at least one level: of 4 levels, a `first` of 10 gives 3 and -1 gives 0.
            tail.first = layers == 1 ? std::clamp(first, 0, last) : 0;
        }
        // Skipped levels still have their size recorded and their bytes read past, since the next
        // level starts after them.
        tail.levelBytes.push_back(static_cast<std::int64_t>(size));
        if (static_cast<int>(index) >= tail.first) {
            Bitmap& level = tail.chain.levels.emplace_back(width, height, format, layers);
            bytes.copy(reinterpret_cast<char*>(level.Bytes().data()), bytes.size());
        }
    }
    return tail;
}

void ImportTexture(Import& import) {
    const Json& options = import.Options();
    const std::string shape = options.GetString("shape", "2D");
    ImportedAsset& texture = import.AddMain(ClassOfShape(shape));
    for (const std::string_view setting : {"filterMode", "wrapMode", "anisoLevel"}) {
        if (const Json* value = options.Find(setting)) {
            texture.fields.Set(setting, *value);
        }
    }

    Bitmap bitmap = DecodeImage(import.Source()).Converted(FormatNamed(options.GetString("format", "RGBA32")));
    if (shape != "2D") {
        const bool isCube = shape == "Cube";
        // Only a cube knows its layer count; the other shapes take it from the options.
        bitmap = SplitIntoLayers(bitmap, isCube ? Cubemap::kFaceCount : options.At("layers").AsInt(), isCube);
    }
    const bool isVolume = shape == "3D";
    // Volumes count as linear data unless the options say otherwise, other shapes as sRGB.
    texture.payload = EncodeMipChain(MakeMipChain(std::move(bitmap), options.GetBool("mipmaps", true),
                                                  !options.GetBool("linear", isVolume), isVolume));
}

}  // namespace engine
