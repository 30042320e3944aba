#pragma once

#include "engine/graphics/texture/PixelTexture.h"
#include "engine/object/Handle.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {

class Material;
struct StreamedPixels;

/// The work behind `TextureStreaming`, which forwards to it.
class TextureStreamer {
public:
    /// How a texture's payload is taken from a bundle: all of it, or only its coarsest levels while streaming is on.
    static void RegisterAssetType();

    static void NoteDrawn(const Material& material, const MaterialPropertyBlock* properties, float pixels);
    static void Update();

private:
    static void Adopt(PixelTexture& texture, MipChainTail tail, std::function<std::string()> read, std::string origin);
    static void Plan(int frame);
    static void Request(PixelTexture& texture, int first);
    static void Arrive(Handle<PixelTexture> target, std::optional<MipChainTail> tail, const std::string& failure);
    static void NoteTexture(Texture* texture, float pixels, int frame);
    static void NoteDrawnMaterials(int frame);
};

}  // namespace engine
