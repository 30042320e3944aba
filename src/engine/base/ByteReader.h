#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/ByteOrder.h"

namespace engine {

/// Reads what `ByteWriter` writes, from bytes that it does not own or trust: a read past the end throws.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes, ByteOrder order = ByteOrder::Little) : m_bytes(bytes), m_order(order) {}

    size_t Position() const { return m_position; }
    size_t Remaining() const { return m_bytes.size() - m_position; }
    bool AtEnd() const { return Remaining() == 0; }
    void Seek(size_t position);
    void Skip(size_t count) { ReadBytes(count); }

    /// A number, or a plain record of numbers. The byte order applies to numbers only.
    template <class T>
        requires std::is_trivially_copyable_v<T>
    T Read() {
        if constexpr (std::is_same_v<T, bool>) {
            return Read<uint8_t>() != 0;
        } else {
            T value;
            std::memcpy(&value, ReadBytes(sizeof(T)).data(), sizeof(T));
            return std::is_scalar_v<T> ? InByteOrder(value, m_order) : value;
        }
    }

    std::string_view ReadBytes(size_t count) {
        if (count > Remaining()) {
            FailToRead(count);
        }
        m_position += count;
        return {m_bytes.data() + m_position - count, count};
    }

    /// Seven bits a byte, lowest first.
    uint64_t ReadVarUInt();
    /// A variable-length count, refused unless that many elements of at least this size can still follow.
    size_t ReadCount(size_t elementSize = 1);
    /// A count and that many bytes.
    std::string_view ReadStringView() { return ReadBytes(ReadCount()); }
    std::string ReadString() { return std::string(ReadStringView()); }

    /// A count and that many elements, as they lie in memory.
    template <class T>
        requires std::is_trivially_copyable_v<T>
    std::vector<T> ReadArray() {
        std::vector<T> values(ReadCount(sizeof(T)));
        const std::string_view bytes = ReadBytes(values.size() * sizeof(T));
        bytes.copy(reinterpret_cast<char*>(values.data()), bytes.size());
        return values;
    }

private:
    [[noreturn]] void FailToRead(size_t count) const;

    std::string_view m_bytes;
    size_t m_position = 0;
    ByteOrder m_order;
};

}  // namespace engine
