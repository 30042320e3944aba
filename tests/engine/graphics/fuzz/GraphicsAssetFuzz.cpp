/*
 * Feeds libFuzzer's inputs to the image, mip chain, mesh and shader decoders; an Error is an
 * accepted refusal, while a crash or other exception fails the run.
 */
#include "engine/base/Error.h"
#include "engine/graphics/import/TextureImporter.h"
#include "engine/graphics/mesh/MeshData.h"
#include "engine/graphics/shader/ShaderParser.h"
#include "engine/graphics/texture/ImageCodecs.h"

/// The first byte chooses the decoder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Without a first byte there is nothing to choose by, and size - 1 would wrap around.
    if (size == 0) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        switch (data[0] % 4) {
            case 0:
                engine::DecodeImage(bytes);
                break;
            case 1:
                engine::DecodeMipChain(bytes);
                break;
            case 2:
                engine::MeshData::Decode(bytes).RecalculateTangents();
                break;
            default:
                engine::ParseShader(bytes, "Fuzz.shader");
        }
    } catch (const engine::Error&) {
    }
    return 0;
}
