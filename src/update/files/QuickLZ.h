#pragma once

#include <string>
#include <string_view>

/// The format of the update's compressed files: one block, of level 1 or 3, without a streaming buffer.
namespace QuickLZ {

/// Throws for anything but a sound block. Any thread may call it.
std::string Decompress(std::string_view block);

}  // namespace QuickLZ
