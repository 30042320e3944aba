/*
 * Expands blocks of the QuickLZ format, levels 1 and 3, and throws an `Error` when sizes or
 * matches do not fit. `Decompress` checks the header, then returns a stored body as it is or runs
 * `Expand` with the type for the level. `Expand` reads one flag bit for each item, a literal byte
 * or a match, and notifies the level type after each, since level 1 builds its table of positions
 * from the output so far.
 */
#include "update/files/QuickLZ.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/Error.h"

using engine::Error;

namespace QuickLZ {
namespace {

constexpr uint32_t kCompressedFlag = 1;
constexpr uint32_t kLongHeaderFlag = 2;
/// The bits that are the same in all blocks: the mark is set, and there is no streaming.
constexpr uint32_t kFixedBits = 0x70;
constexpr uint32_t kMark = 0x40;
/// No match gives this many bytes for each of its own.
constexpr size_t kLargestExpansion = 90;
constexpr size_t kShortestMatch = 3;

/// Reads little-endian numbers of one to four bytes.
class Source {
public:
    explicit Source(std::string_view bytes) : m_rest(bytes) {}

    std::string_view Rest() const { return m_rest; }

    uint32_t Peek(size_t count) const {
        if (count > m_rest.size()) {
            throw Error("The compressed data ends too early.");
        }
        uint32_t value = 0;
        for (size_t index = 0; index < count; ++index) {
            value |= uint32_t{static_cast<uint8_t>(m_rest[index])} << (8 * index);
        }
        return value;
    }

    uint32_t Take(size_t count) {
        const uint32_t value = Peek(count);
        m_rest.remove_prefix(count);
        return value;
    }

private:
    std::string_view m_rest;
};

struct Match {
    size_t distance;
    size_t length;
};

/// A match carries its distance.
struct Level3 {
    static Match ReadMatch(Source& source, size_t /*position*/) {
        const uint32_t first = source.Peek(1);
        // The low two bits choose the form. The byte 0x14 ends in 00 and gives distance 5 and
        // length 3; the bytes 0x4A 0x01 end in 10 and give length 2 + 3 = 5 and distance 330 >> 6
        // = 5.
        switch (first & 3) {
            case 0:
                return {source.Take(1) >> 2, kShortestMatch};
            case 1:
                return {source.Take(2) >> 2, kShortestMatch};
            case 2:
                return {source.Take(2) >> 6, ((first >> 2) & 15) + kShortestMatch};
            default:
                break;
        }
        // Low seven bits equal to 3 mean that the five length bits are zero, which marks the
        // four-byte form with lengths up to 258.
        if ((first & 127) != 3) {
            return {source.Take(3) >> 7, ((first >> 2) & 31) + 2};
        }
        const uint32_t code = source.Take(4);
        return {code >> 15, ((code >> 7) & 255) + kShortestMatch};
    }

    static void AfterLiteral(std::string_view /*output*/) {}
    static void AfterMatch(std::string_view /*output*/, size_t /*start*/) {}
};

/// A match names a slot in a table of earlier positions, which both sides fill in the same way.
class Level1 {
public:
    Match ReadMatch(Source& source, size_t position) const {
        const uint32_t code = source.Take(2);
        // The code 0x0123 means slot 18 and length 3 + 2 = 5. Four zero bits move the length to a
        // byte of its own.
        const size_t length = (code & 15) != 0 ? (code & 15) + 2 : source.Take(1);
        // An unused slot holds `SIZE_MAX`, which `min` turns into distance 0, and `AppendMatch`
        // refuses that.
        return {position - std::min(m_positions[code >> 4], position), length};
    }

    void AfterLiteral(std::string_view output) {
        while (m_entered + kShortestMatch <= output.size()) {
            EnterNext(output);
        }
    }

    void AfterMatch(std::string_view output, size_t start) {
        // Positions up to the match's start are entered, and those inside it are skipped: a match
        // of 5 bytes at 10 enters 10, and entering resumes at 15.
        while (m_entered <= start) {
            EnterNext(output);
        }
        m_entered = output.size();
    }

private:
    static constexpr size_t kSlots = 4096;

    void EnterNext(std::string_view output) {
        const uint32_t bytes = Source(output.substr(m_entered)).Peek(kShortestMatch);
        // "abc" reads as 0x636261 and falls into slot 0x457. A later position with the same slot
        // replaces the earlier one.
        m_positions[((bytes >> 12) ^ bytes) % kSlots] = m_entered++;
    }

    std::vector<size_t> m_positions = std::vector<size_t>(kSlots, SIZE_MAX);
    size_t m_entered = 0;
};

void AppendMatch(std::string& output, const Match& match, size_t size) {
    if (match.distance == 0 || match.distance > output.size() || match.length < kShortestMatch ||
        match.length > size - output.size()) {
        throw Error("The compressed data has a match that reaches outside the result.");
    }
    // Byte by byte, because a match may run into what it writes.
    for (size_t count = 0; count < match.length; ++count) {
        // After "ab", distance 2 and length 5 append "ababa".
        output.push_back(output[output.size() - match.distance]);
    }
}

template <class Level>
std::string Expand(Source source, size_t size) {
    Level level;
    std::string output;
    output.reserve(size);
    for (uint32_t control = 1; output.size() < size; control >>= 1) {
        // The top bit of a control word serves as a stop mark: after 31 shifts it is all that
        // remains, the value is 1, and the next word is read. So each word holds 31 flags, lowest
        // first.
        if (control == 1) {
            control = source.Take(4);
        }
        if ((control & 1) != 0) {
            const size_t start = output.size();
            AppendMatch(output, level.ReadMatch(source, start), size);
            level.AfterMatch(output, start);
        } else {
            output.push_back(static_cast<char>(source.Take(1)));
            level.AfterLiteral(output);
        }
    }
    return output;
}

}  // namespace

std::string Decompress(std::string_view block) {
    Source source(block);
    const uint32_t flags = source.Take(1);
    const uint32_t level = (flags >> 2) & 3;
    if ((flags & kFixedBits) != kMark || (level != 1 && level != 3)) {
        throw Error("The data is no compressed block of level 1 or 3.");
    }
    const size_t sizeBytes = (flags & kLongHeaderFlag) != 0 ? 4 : 1;
    const size_t blockSize = source.Take(sizeBytes);
    const size_t size = source.Take(sizeBytes);
    const bool isCompressed = (flags & kCompressedFlag) != 0;
    const size_t bodySize = source.Rest().size();
    // The claimed size is bounded before `Expand` reserves memory for it: a compressed body of 10
    // bytes may claim at most 900. The block size includes the header.
    if (blockSize != block.size() || (isCompressed ? size > bodySize * kLargestExpansion : size != bodySize)) {
        throw Error("The compressed block of {} bytes claims to have {}, and to hold {}.", block.size(), blockSize,
                    size);
    }
    if (!isCompressed) {
        return std::string(source.Rest());
    }
    return level == 1 ? Expand<Level1>(source, size) : Expand<Level3>(source, size);
}

}  // namespace QuickLZ
