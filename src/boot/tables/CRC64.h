#pragma once

#include <cstdint>
#include <string_view>

/// Hashes the low seven bits of each UTF-16 unit with the reflected CRC of the polynomial 0xAD93D23594C935A9.
namespace CRC64 {

uint64_t GetCRC64(std::string_view text);
/// ASCII letters count as lower case.
uint64_t GetCRC64I(std::string_view text);

}  // namespace CRC64
