#include "engine/script/internal/Bytecode.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/Error.h"

namespace engine::script {
namespace {

// The layout that the runtime's compiler writes: a header, then each function as a length and its data, then 0.
constexpr std::string_view kSignature = "\x1bLJ";
constexpr uint32_t kStripped = 0x02;  ///< The header's flag for a chunk without names and lines.
constexpr uint32_t kChildConstant = 0;
constexpr uint32_t kTableConstant = 1;
constexpr uint32_t kInt64Constant = 2;
constexpr uint32_t kUint64Constant = 3;
constexpr uint32_t kComplexConstant = 4;
constexpr uint32_t kStringConstant = 5;  ///< And above: a string of so many bytes less.
constexpr uint32_t kIntegerKey = 3;
constexpr uint32_t kNumberKey = 4;
constexpr uint32_t kStringKey = 5;
constexpr size_t kInstructionBytes = 4;
constexpr size_t kUpvalueBytes = 2;

/// Reads the chunk and refuses to run past its end.
class Reader {
public:
    explicit Reader(std::string_view bytes, size_t position = 0) : m_bytes(bytes), m_position(position) {}

    size_t Position() const { return m_position; }

    uint8_t Byte() {
        Need(1);
        return static_cast<uint8_t>(m_bytes[m_position++]);
    }

    uint32_t Number() {
        uint32_t value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const uint8_t byte = Byte();
            value |= static_cast<uint32_t>(byte & 0x7f) << shift;
            if (byte < 0x80) {
                return value;
            }
        }
        throw Error("Compiled Lua with a number longer than 32 bits, at byte {}.", m_position);
    }

    void Skip(size_t count) {
        Need(count);
        m_position += count;
    }

private:
    void Need(size_t count) const {
        if (count > m_bytes.size() - m_position) {
            throw Error("Compiled Lua that ends early, at byte {}.", m_position);
        }
    }

    std::string_view m_bytes;
    size_t m_position;
};

void SkipTableValue(Reader& in) {
    const uint32_t kind = in.Number();
    if (kind >= kStringKey) {
        in.Skip(kind - kStringKey);
    } else if (kind == kIntegerKey) {
        in.Number();
    } else if (kind == kNumberKey) {
        in.Number();
        in.Number();
    }
}

/// Puts the key and value pairs of a constant table's hash part in the order of their bytes.
void SortHashPart(Reader& in, std::string_view bytes, std::string& out) {
    const uint32_t arrayCount = in.Number();
    const uint32_t hashCount = in.Number();
    for (uint32_t index = 0; index < arrayCount; ++index) {
        SkipTableValue(in);
    }
    const size_t start = in.Position();
    std::vector<std::string_view> pairs;
    for (uint32_t index = 0; index < hashCount; ++index) {
        const size_t pairStart = in.Position();
        SkipTableValue(in);
        SkipTableValue(in);
        pairs.push_back(bytes.substr(pairStart, in.Position() - pairStart));
    }
    std::ranges::sort(pairs);
    size_t at = start;
    for (const std::string_view pair : pairs) {
        out.replace(at, pair.size(), pair);
        at += pair.size();
    }
}

void SortConstants(Reader& in, std::string_view bytes, std::string& out, uint32_t count) {
    for (uint32_t index = 0; index < count; ++index) {
        const uint32_t kind = in.Number();
        if (kind >= kStringConstant) {
            in.Skip(kind - kStringConstant);
        } else if (kind == kTableConstant) {
            SortHashPart(in, bytes, out);
        } else if (kind == kInt64Constant || kind == kUint64Constant) {
            in.Number();
            in.Number();
        } else if (kind == kComplexConstant) {
            for (int part = 0; part < 4; ++part) {
                in.Number();
            }
        } else if (kind != kChildConstant) {
            throw Error("Compiled Lua with a constant of unknown kind {}.", kind);
        }
    }
}

struct Header {
    uint32_t flags = 0;
    size_t nameStart = 0;  ///< Where the name's length stands; the end of the header for a stripped chunk.
    size_t end = 0;
};

Header ReadHeader(std::string_view bytes) {
    if (!IsBytecode(bytes)) {
        throw Error("This is no compiled Lua.");
    }
    Reader in(bytes, kSignature.size());
    in.Byte();  // the format's version, which the runtime checks
    Header header;
    header.flags = in.Number();
    header.nameStart = in.Position();
    if ((header.flags & kStripped) == 0) {
        in.Skip(in.Number());
    }
    header.end = in.Position();
    return header;
}

void AppendNumber(std::string& out, size_t value) {
    do {
        const auto low = static_cast<char>(value & 0x7f);
        value >>= 7;
        out += static_cast<char>(low | (value > 0 ? 0x80 : 0));
    } while (value > 0);
}

}  // namespace

bool IsBytecode(std::string_view bytes) {
    return bytes.starts_with(kSignature);
}

std::string CanonicalBytecode(std::string_view bytecode) {
    const Header header = ReadHeader(bytecode);
    const bool hasLines = (header.flags & kStripped) == 0;
    std::string out(bytecode);
    Reader in(bytecode, header.end);
    while (const uint32_t length = in.Number()) {
        Reader next = in;
        next.Skip(length);
        const size_t end = next.Position();
        in.Skip(3);
        const uint8_t upvalueCount = in.Byte();
        const uint32_t constantCount = in.Number();
        in.Number();  // numbers, which follow the other constants
        const uint32_t instructionCount = in.Number();
        if (hasLines && in.Number() > 0) {
            in.Number();
            in.Number();
        }
        in.Skip(instructionCount * kInstructionBytes + upvalueCount * kUpvalueBytes);
        SortConstants(in, bytecode, out, constantCount);
        if (in.Position() > end) {
            throw Error("Compiled Lua whose function runs past its length, at byte {}.", end);
        }
        in = next;
    }
    return out;
}

std::string DumpCanonical(lua_State* L) {
    std::string bytecode;
    const auto write = [](lua_State*, const void* bytes, size_t size, void* out) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), size);
        return 0;
    };
    lua_dump(L, write, &bytecode);
    return CanonicalBytecode(bytecode);
}

RenamedBytecode RenameBytecode(std::string_view bytecode, std::string_view chunkName) {
    const Header header = ReadHeader(bytecode);
    if ((header.flags & kStripped) != 0) {
        return {.head = bytecode, .name = {}, .body = {}};
    }
    RenamedBytecode renamed = {.head = bytecode.substr(0, header.nameStart), .name = {}, .body = {}};
    AppendNumber(renamed.name, chunkName.size());
    renamed.name.append(chunkName);
    renamed.body = bytecode.substr(header.end);
    return renamed;
}

}  // namespace engine::script
