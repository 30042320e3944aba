/*
 * Fills a 256-entry table at compile time and folds each UTF-16 unit of the text into a running
 * hash through it; empty text gives 0.
 */
#include "boot/tables/CRC64.h"

#include <array>

#include "engine/base/Text.h"

namespace CRC64 {
namespace {

constexpr uint64_t kReflectedPolynomial = 0x95AC9329AC4BC9B5;

constexpr std::array<uint64_t, 256> Table = [] {
    std::array<uint64_t, 256> table{};
    for (uint64_t byte = 0; byte < table.size(); ++byte) {
        table[byte] = byte;
        for (int bit = 0; bit < 8; ++bit) {
            table[byte] = table[byte] >> 1 ^ (table[byte] & 1) * kReflectedPolynomial;
        }
    }
    return table;
}();

uint64_t Hash(std::string_view text, bool foldsCase) {
    uint64_t hash = 0;
    for (const char16_t unit : engine::Text::ToUtf16(text)) {
        const int folded = foldsCase && unit >= 'A' && unit <= 'Z' ? unit - 'A' + 'a' : unit;
        // Both operands fit a byte, so the index stays within the table. Units that differ only
        // above bit 6 hash alike: 0xE9 counts as 0x69, 'i'.
        hash = Table[(folded & 0x7F) ^ (hash & 0xFF)] ^ hash >> 8;
    }
    return hash;
}

}  // namespace

uint64_t GetCRC64(std::string_view text) {
    return Hash(text, false);
}

uint64_t GetCRC64I(std::string_view text) {
    return Hash(text, true);
}

}  // namespace CRC64
