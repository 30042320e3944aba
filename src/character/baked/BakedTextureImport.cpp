/*
 * Turns a raw file of half floats into a `Texture2D` sub-asset during import. The bytes carry no
 * size of their own, so the width and height come from the info file beside them, and the byte
 * count must match exactly before the pixels are copied.
 */
#include "character/baked/BakedTextureImport.h"

#include <algorithm>

#include "character/baked/GPUSkinningAllBoneAnimation.h"
#include "character/baked/TARunSkinnedMeshGPUInstance.h"
#include "engine/base/Error.h"
#include "engine/content/Importer.h"
#include "engine/graphics/import/TextureImporter.h"

using namespace engine;

void ImportBakedAnimationTexture(Import& import) {
    const std::string_view tail = TARunSkinnedMeshGPUInstance::ANIMATION_TEXTURE_FILETAIL;
    const std::string& path = import.Path();
    if (!path.ends_with(tail)) {
        return;
    }
    // For "hero_bytes.bytes" this gives "hero_info.asset" in the same folder.
    const std::string infoPath =
        path.substr(0, path.size() - tail.size()) + TARunSkinnedMeshGPUInstance::ANIMATION_INFO_FILETAIL;
    if (!import.HasFile(infoPath)) {
        return;
    }
    const Json info = Json::Parse(import.ReadFile(infoPath));
    // With 300 frames and 50 bones the texture is 300 by 200, and at 8 bytes a pixel the file must
    // hold 480000 bytes.
    const int64_t width = info.At("totalAnimationFrameCount").AsInt();
    const int64_t height = GPUSkinningAllBoneAnimation::kRowsPerBone * info.At("boneCount").AsInt();
    constexpr int64_t kLargest = 65535;
    // Checked before the product below: the limit keeps it well within 64 bits, and lets both
    // sides narrow to int without loss.
    if (width <= 0 || height <= 0 || width > kLargest || height > kLargest) {
        throw Error("{} gives a texture of {} by {}, which cannot be.", infoPath, width, height);
    }
    const int64_t size = width * height * BytesPerPixel(TextureFormat::RGBAHalf);
    const std::string& bytes = import.Source();
    if (std::ssize(bytes) != size) {
        throw Error("It holds {} bytes, but the {} by {} half floats that {} asks for take {}.", bytes.size(), width,
                    height, infoPath, size);
    }
    // The values are parts of matrices and not colours, so an sRGB conversion would change them.
    MipChain pixels = {.isSrgb = false};
    Bitmap& level =
        pixels.levels.emplace_back(static_cast<int>(width), static_cast<int>(height), TextureFormat::RGBAHalf);
    std::ranges::copy(bytes, reinterpret_cast<char*>(level.Bytes().data()));
    ImportedAsset& texture = import.Add("texture", "Texture2D");
    // Smoothing would mix neighbouring columns and rows, which belong to different frames and
    // different matrix rows.
    texture.fields.Set("filterMode", "Point");
    texture.payload = EncodeMipChain(pixels);
}
