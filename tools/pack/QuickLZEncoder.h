#pragma once

#include <string>
#include <string_view>

namespace QuickLZ {

/// One block of level 3, for `Decompress`. Bytes that would not shrink are stored.
std::string Compress(std::string_view bytes);

}  // namespace QuickLZ
