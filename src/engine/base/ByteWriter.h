/*
 * Appends numbers, records, strings and arrays to one growing string, turning numbers into the
 * byte order chosen at construction. Strings and arrays go out as a variable-length count and then
 * their raw bytes, so a reader knows how much to take.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/base/ByteOrder.h"

namespace engine {

/// Builds a string of bytes. `ByteReader` describes the encodings.
class ByteWriter {
public:
    explicit ByteWriter(ByteOrder order = ByteOrder::Little) : m_order(order) {}

    size_t Size() const { return m_bytes.size(); }
    const std::string& Bytes() const { return m_bytes; }
    std::string Take() { return std::exchange(m_bytes, {}); }

    template <class T>
        requires(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>)
    void Write(T value) {
        // Only a single number is turned. Reversing a record as a whole would also swap the places
        // of its fields.
        value = std::is_scalar_v<T> ? InByteOrder(value, m_order) : value;
        m_bytes.append(reinterpret_cast<const char*>(&value), sizeof(T));
    }

    /// Overwrites a number written earlier, such as a length that was not known then.
    template <class T>
        requires std::is_arithmetic_v<T>
    void WriteAt(size_t position, T value) {
        // `T` has to be the type written at `position`, because exactly `sizeof(T)` bytes are
        // replaced there.
        value = InByteOrder(value, m_order);
        m_bytes.replace(position, sizeof(T), reinterpret_cast<const char*>(&value), sizeof(T));
    }

    void WriteBytes(std::string_view bytes) { m_bytes += bytes; }

    void WriteVarUInt(uint64_t value) {
        // The high bit says that more follows: 300 becomes 0xAC (its low seven bits, 0x2C, with
        // the mark) and then 0x02.
        for (; value >= 0x80; value >>= 7) {
            m_bytes += static_cast<char>(value | 0x80);
        }
        m_bytes += static_cast<char>(value);
    }

    void WriteString(std::string_view text) {
        WriteVarUInt(text.size());
        WriteBytes(text);
    }

    /// Takes a vector, an array or a span.
    template <class Values>
        requires std::is_trivially_copyable_v<typename Values::value_type>
    void WriteArray(const Values& values) {
        WriteVarUInt(values.size());
        WriteBytes({reinterpret_cast<const char*>(values.data()), values.size() * sizeof(*values.data())});
    }

private:
    std::string m_bytes;
    ByteOrder m_order;
};

}  // namespace engine
