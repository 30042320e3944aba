#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/ByteReader.h"

/// The game server's 32-bit numbers: the most significant byte comes first.
namespace BraskEngine::Net::BigEndianUIntHelper {

/// Throws when the bytes end too early.
inline int32_t ToInt32(std::string_view bytes, size_t offset = 0) {
    engine::ByteReader reader(bytes, engine::ByteOrder::Big);
    reader.Skip(offset);
    return reader.Read<int32_t>();
}

template <std::integral T>
    requires(sizeof(T) == sizeof(int32_t))
void WriteBytes(std::string& stream, T value) {
    const T reordered = engine::InByteOrder(value, engine::ByteOrder::Big);
    stream.append(reinterpret_cast<const char*>(&reordered), sizeof(reordered));
}

}  // namespace BraskEngine::Net::BigEndianUIntHelper
