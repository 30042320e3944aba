/*
 * Compresses bytes into one block in a single greedy pass. At each position EncodeBody asks
 * MatchFinder for an earlier copy of the bytes ahead and hands BodyWriter either that match or one
 * literal. Compress then takes the encoded bytes if they are smaller, or else the plain ones, and
 * puts a 9-byte header before them: flags, block size and plain size.
 */
#include "tools/pack/QuickLZEncoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/base/ByteWriter.h"
#include "engine/base/Error.h"

using namespace engine;

namespace QuickLZ {
namespace {

/// The mark, level 3 and a long header.
constexpr uint8_t kStoredFlags = 0x40 | (3 << 2) | 2;
constexpr uint8_t kCompressedFlags = kStoredFlags | 1;
constexpr size_t kHeaderSize = 9;

constexpr size_t kShortestMatch = 3;
// The longest form stores length - 3 in 8 bits and the distance in 17, which gives the limits 258
// and 131071.
constexpr size_t kLongestMatch = 258;
constexpr size_t kLargestDistance = (1 << 17) - 1;
/// A decoder may copy in whole words, for which it needs this much room behind and ahead of a match.
constexpr size_t kSmallestDistance = 3;
constexpr size_t kLiteralTail = 11;

struct Match {
    uint32_t distance = 0;
    uint32_t length = 0;
};

/// Remembers where each run of three bytes was seen last.
class MatchFinder {
public:
    explicit MatchFinder(std::string_view bytes) : m_bytes(bytes) {}

    /// A length of 0 means none. The position is remembered.
    Match At(size_t position) {
        // Must come before SlotOf, which reads three bytes from here. It also keeps the last 11
        // bytes out of every match, so they are written as literals.
        if (position + kShortestMatch + kLiteralTail > m_bytes.size()) {
            return {};
        }
        // An unused slot holds 0 and two different runs can share one, so the slot is only a hint:
        // CommonLength compares the real bytes.
        size_t& lastSeen = m_lastSeen[SlotOf(position)];
        const size_t distance = position - lastSeen;
        // The older position stays in the slot here. In a row of equal bytes the second and third
        // are too near the first, and the fourth then matches it at distance 3.
        if (distance < kSmallestDistance) {
            return {};
        }
        const size_t length = distance <= kLargestDistance ? CommonLength(lastSeen, position) : 0;
        lastSeen = position;
        return length < kShortestMatch ? Match() : Match{uint32_t(distance), uint32_t(length)};
    }

private:
    static constexpr int kSlotBits = 16;

    size_t SlotOf(size_t position) const {
        uint32_t run = 0;
        std::memcpy(&run, &m_bytes[position], kShortestMatch);
        return (run * 2654435761u) >> (32 - kSlotBits);
    }

    size_t CommonLength(size_t earlier, size_t position) const {
        const auto ahead = m_bytes.substr(position, std::min(kLongestMatch, m_bytes.size() - kLiteralTail - position));
        return std::ranges::mismatch(ahead, m_bytes.substr(earlier)).in1 - ahead.begin();
    }

    std::string_view m_bytes;
    std::vector<size_t> m_lastSeen = std::vector<size_t>(size_t{1} << kSlotBits);
};

/// Writes literals and matches, with a control word before every 31 of them.
class BodyWriter {
public:
    void AddLiteral(char byte) { AddItem(false, static_cast<uint8_t>(byte), 1); }

    /// In the shortest form that holds it.
    void AddMatch(Match match) {
        // The two lowest bits tell the forms apart. The last two forms share the value 3, but the
        // longest leaves bits 2 to 6 zero, where the one before has length - 2, which is at least
        // 1. Distance 100 with length 5 takes the third form: 100 << 6 | 2 << 2 | 2 is 6410,
        // written as 0A 19.
        const auto [distance, length] = match;
        if (length == 3 && distance < 1 << 6) {
            AddItem(true, distance << 2, 1);
        } else if (length == 3 && distance < 1 << 14) {
            AddItem(true, distance << 2 | 1, 2);
        } else if (length <= 18 && distance < 1 << 10) {
            AddItem(true, distance << 6 | (length - 3) << 2 | 2, 2);
        } else if (length <= 33) {
            AddItem(true, distance << 7 | (length - 2) << 2 | 3, 3);
        } else {
            AddItem(true, distance << 15 | (length - 3) << 7 | 3, 4);
        }
    }

    std::string Take() { return m_body.Take(); }

private:
    static constexpr uint32_t kEndMark = 1u << 31;

    void AddItem(bool isMatch, uint32_t code, int size) {
        // A control word covers 31 items, one bit each from the lowest up, and its top bit marks
        // the end. m_nextBit starts at that mark, so the first item opens a word. A literal
        // followed by a match leaves 0x80000002.
        if (m_nextBit == kEndMark) {
            m_controlPosition = m_body.Size();
            m_control = kEndMark;
            m_nextBit = 1;
            m_body.Write(m_control);
        }
        if (isMatch) {
            m_body.WriteAt(m_controlPosition, m_control |= m_nextBit);
        }
        m_nextBit <<= 1;
        for (int index = 0; index < size; ++index) {
            m_body.Write(static_cast<uint8_t>(code >> (8 * index)));
        }
    }

    ByteWriter m_body;
    size_t m_controlPosition = 0;
    uint32_t m_control = 0;
    uint32_t m_nextBit = kEndMark;
};

std::string EncodeBody(std::string_view bytes) {
    MatchFinder finder(bytes);
    BodyWriter body;
    for (size_t position = 0; position < bytes.size();) {
        if (const Match match = finder.At(position); match.length > 0) {
            body.AddMatch(match);
            position += match.length;
        } else {
            body.AddLiteral(bytes[position++]);
        }
    }
    return body.Take();
}

}  // namespace

std::string Compress(std::string_view bytes) {
    if (bytes.size() > UINT32_MAX - kHeaderSize) {
        throw Error("A block cannot hold {} bytes.", bytes.size());
    }
    const std::string encoded = EncodeBody(bytes);
    // On a tie the plain bytes win, so empty input gives a bare header with the stored flags.
    const bool hasShrunk = encoded.size() < bytes.size();
    const std::string_view body = hasShrunk ? encoded : bytes;

    ByteWriter block;
    block.Write(hasShrunk ? kCompressedFlags : kStoredFlags);
    block.Write(static_cast<uint32_t>(kHeaderSize + body.size()));
    block.Write(static_cast<uint32_t>(bytes.size()));
    block.WriteBytes(body);
    return block.Take();
}

}  // namespace QuickLZ
