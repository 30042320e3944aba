#pragma once

#include <bit>
#include <cstddef>
#include <cstring>

namespace engine {

enum class ByteOrder { Little, Big };

static_assert(std::endian::native == std::endian::little, "Records are stored as they lie in memory.");

/// Turns a number from the machine's byte order into the given one, or back.
template <class T>
T InByteOrder(T value, ByteOrder order) {
    if (order == ByteOrder::Big) {
        char reversed[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i) {
            reversed[i] = reinterpret_cast<const char*>(&value)[sizeof(T) - 1 - i];
        }
        std::memcpy(&value, reversed, sizeof(T));
    }
    return value;
}

}  // namespace engine
