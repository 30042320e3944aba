/*
 * Moves through borrowed bytes and decodes variable-length numbers. A position is checked against
 * the end before it is stored, and a failed check throws `Error`.
 */
#include "engine/base/ByteReader.h"

#include "engine/base/Error.h"

namespace engine {

void ByteReader::Seek(size_t position) {
    if (position > m_bytes.size()) {
        throw Error("The data is cut short: offset {} lies beyond its {} bytes.", position, m_bytes.size());
    }
    m_position = position;
}

uint64_t ByteReader::ReadVarUInt() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        const auto byte = Read<uint8_t>();
        const uint64_t bits = byte & 0x7F;
        // Shifting back shows whether bits fell off the top: at shift 63, in the tenth byte, 1
        // still fits and 2 does not.
        if (bits << shift >> shift != bits) {
            break;
        }
        value |= bits << shift;
        if (byte < 0x80) {
            return value;
        }
    }
    throw Error("The data is damaged: the number before offset {} has more than 64 bits.", m_position);
}

size_t ByteReader::ReadCount(size_t elementSize) {
    const uint64_t count = ReadVarUInt();
    // Dividing keeps a huge count from overflowing a product. With 10 bytes left and elements of
    // 4, a count of 2 passes and 3 throws, before the caller allocates for it.
    if (elementSize > 0 && count > Remaining() / elementSize) {
        throw Error("The data is cut short: {} elements are announced at offset {}, and {} bytes are left.", count,
                    m_position, Remaining());
    }
    return count;
}

void ByteReader::FailToRead(size_t count) const {
    throw Error("The data is cut short: {} bytes are needed at offset {}, and {} are left.", count, m_position,
                Remaining());
}

}  // namespace engine
