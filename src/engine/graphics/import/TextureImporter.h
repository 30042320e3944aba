#pragma once

#include "engine/graphics/texture/PixelTexture.h"

#include <string>
#include <string_view>

namespace engine {

class Import;

/// A texture's payload.
std::string EncodeMipChain(const MipChain& pixels);
MipChain DecodeMipChain(std::string_view payload);
/// Only the levels from `first`, or the last level when there are fewer, with the shape of the whole. A chain of
/// layers comes whole.
MipChainTail DecodeMipChainTail(std::string_view payload, int first);

/// For PNG and JPEG files. The options are in docs/shaders.md.
void ImportTexture(Import& import);

}  // namespace engine
