/*
 * Gives arrays, volumes and cube maps their own constructors and accessors over the layers of
 * `PixelTexture`, where a slice or a face is simply a layer number. The setters change the pixels
 * in memory and do not mark the GPU copy as stale; `Apply` does that.
 */
#include "engine/graphics/texture/LayeredTextures.h"

#include "engine/object/ClassBuilder.h"

#include <algorithm>

namespace engine {

Texture2DArray::Texture2DArray(int width, int height, int depth, TextureFormat format, bool mipChain, bool linear)
    : PixelTexture(width, height, depth, format, mipChain, linear) {}

std::vector<Color> Texture2DArray::GetPixels(int slice, int mipLevel) const {
    return LayerPixels(slice, mipLevel);
}

void Texture2DArray::SetPixels(std::span<const Color> colors, int slice, int mipLevel) {
    SetLayerPixels(colors, slice, mipLevel);
}

// As a volume it halves its depth too: 8 x 8 x 4 is followed by 4 x 4 x 2, 2 x 2 x 1 and 1 x 1 x
// 1.
Texture3D::Texture3D(int width, int height, int depth, TextureFormat format, bool mipChain)
    : PixelTexture(width, height, depth, format, mipChain, /*linear=*/true, /*isVolume=*/true) {}

std::vector<Color> Texture3D::GetPixels() const {
    std::vector<Color> colors;
    for (int slice = 0; slice < Depth(); ++slice) {
        const std::vector<Color> layer = LayerPixels(slice, 0);
        colors.insert(colors.end(), layer.begin(), layer.end());
    }
    return colors;
}

void Texture3D::SetPixels(std::span<const Color> colors) {
    const size_t sliceSize = static_cast<size_t>(Width()) * Height();
    // From the back, so that too short a list is refused before anything is written.
    for (int slice = Depth() - 1; slice >= 0; --slice) {
        // The offset is clamped because `subspan` must not start past the end. For 2 x 2 x 3
        // pixels, 5 colours give the last slice an empty span, which `SetLayerPixels` refuses.
        SetLayerPixels(colors.subspan(std::min(slice * sliceSize, colors.size())), slice, 0);
    }
}

Cubemap::Cubemap(int size, TextureFormat format, bool mipChain, bool linear)
    : PixelTexture(size, size, kFaceCount, format, mipChain, linear) {}

std::vector<Color> Cubemap::GetPixels(CubemapFace face, int mipLevel) const {
    return LayerPixels(static_cast<int>(face), mipLevel);
}

void Cubemap::SetPixels(std::span<const Color> colors, CubemapFace face, int mipLevel) {
    SetLayerPixels(colors, static_cast<int>(face), mipLevel);
}

// `Depth` asks `Level(0)`, so reading it ends streaming.
void Texture2DArray::Describe(ClassBuilder<Texture2DArray>& type) {
    type.Property("depth", &Texture2DArray::Depth, Scripted);
}

void Texture3D::Describe(ClassBuilder<Texture3D>& type) {
    type.Property("depth", &Texture3D::Depth, Scripted);
}

void Cubemap::Describe(ClassBuilder<Cubemap>&) {}

}  // namespace engine
