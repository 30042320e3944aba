#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// The checksum of zip and PNG. Pass an earlier result to continue it.
uint32_t Crc32(std::string_view bytes, uint32_t earlier = 0);

}  // namespace engine
