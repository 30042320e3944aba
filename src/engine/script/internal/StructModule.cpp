/*
 * Packs Lua values into a binary string and unpacks them again, as a format text directs. `Pack`,
 * `Unpack` and `Size` each walk the text with a `Format`, which yields one field at a time. Byte
 * order and alignment are settings inside the text that hold from where they stand, so padding and
 * shifts must be asked for a field before `Next` moves on. Alignment is counted from the start of
 * the whole string, in all three functions.
 */
#include "engine/script/internal/StructModule.h"

#include "engine/script/LuaError.h"
#include "engine/script/internal/Int64.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <string>

namespace engine::script {
namespace {

constexpr size_t kWidestInteger = 8;
// Six bytes hold at most 2^48 - 1, which a double represents exactly. Seven would reach beyond its
// 53 bits.
constexpr size_t kWidestExactNumber = 6;

// The order matters: `PaddingBefore` takes everything up to `Float` for a number.
enum class FieldKind { Signed, Unsigned, Float, Chars, TerminatedString, Padding };

struct Field {
    FieldKind kind;
    size_t size;  ///< 0 when the data decides it.
};

/// Walks a format, and keeps the byte order and alignment that it has set so far.
class Format {
public:
    // Only a view is kept, so the format string has to stay in its Lua slot while this object is
    // in use.
    explicit Format(std::string_view text) : m_text(text) {}

    // Applies settings until it meets a field. A format that ends in settings simply yields no
    // further field.
    std::optional<Field> Next() {
        while (!m_text.empty()) {
            const char option = m_text.front();
            m_text.remove_prefix(1);
            if (!ApplySetting(option)) {
                return ReadField(option);
            }
        }
        return std::nullopt;
    }

    // A number is aligned to its own size or to the set alignment, whichever is smaller. With both
    // 4 and an offset of 5, this is (4 - 1) % 4 = 3 bytes; at offset 8 the outer remainder turns 4
    // into 0. Neither can be 0 for a number, so the division is defined.
    size_t PaddingBefore(const Field& field, size_t offset) const {
        const bool isNumber = field.kind <= FieldKind::Float;
        const size_t alignment = isNumber ? std::min(field.size, m_alignment) : 1;
        return (alignment - offset % alignment) % alignment;
    }

    /// How far a number's byte at this position is shifted.
    size_t Shift(size_t position, size_t size) const { return 8 * (m_bigEndian ? size - 1 - position : position); }

private:
    bool ApplySetting(char option) {
        switch (option) {
            case '>':
            case '<':
            case '=':
                m_bigEndian = option == '>' || (option == '=' && std::endian::native == std::endian::big);
                return true;
            case '!':
                // A bare "!" means 8. Zero is refused below, since it has no bit set.
                m_alignment = ReadCount(kWidestInteger);
                if (!std::has_single_bit(m_alignment)) {
                    throw LuaError("alignment {} is not a power of 2", m_alignment);
                }
                return true;
            default:
                // Spaces may separate options. Any other character is left for `ReadField` to
                // accept or reject.
                return option == ' ';
        }
    }

    Field ReadField(char option) {
        // Lower-case letters come after the capitals in ASCII, so this tells "h" from "H". "T"
        // counts as unsigned in the same way.
        const FieldKind integer = option >= 'a' ? FieldKind::Signed : FieldKind::Unsigned;
        switch (option) {
            case 'b':
            case 'B':
                return {integer, 1};
            case 'h':
            case 'H':
                return {integer, 2};
            case 'i':
            case 'I':
                return {integer, ReadIntegerSize()};
            case 'l':
            case 'L':
            case 'T':
                return {integer, 8};
            case 'f':
                return {FieldKind::Float, 4};
            case 'd':
                return {FieldKind::Float, 8};
            case 'c':
                // A bare "c" is one character. "c0" gives size 0, which marks a length known only
                // from the data.
                return {FieldKind::Chars, ReadCount(1)};
            case 's':
                return {FieldKind::TerminatedString, 0};
            case 'x':
                return {FieldKind::Padding, 1};
            default:
                throw LuaError("invalid format option '{}'", option);
        }
    }

    size_t ReadIntegerSize() {
        const size_t size = ReadCount(4);
        if (size == 0 || size > kWidestInteger) {
            throw LuaError("an integer has 1 to {} bytes, not {}", kWidestInteger, size);
        }
        return size;
    }

    // `count` comes in as the default: without digits `from_chars` leaves it alone and returns the
    // start, so the text does not move either.
    size_t ReadCount(uint32_t count) {
        const auto [end, error] = std::from_chars(m_text.begin(), m_text.end(), count);
        if (error == std::errc::result_out_of_range) {
            throw LuaError("a size in the format is too large");
        }
        m_text = {end, m_text.end()};
        return count;
    }

    std::string_view m_text;
    bool m_bigEndian = std::endian::native == std::endian::big;
    size_t m_alignment = 1;
};

std::string_view StringArgument(lua_State* L, int index) {
    // Raises a Lua error for anything but a string or number, and turns a number into text in its
    // slot. The view is valid as long as that slot keeps the string.
    luaL_checkstring(L, index);
    return ToStringView(L, index);
}

uint64_t BitsOfArgument(lua_State* L, int index, const Field& field) {
    if (field.kind == FieldKind::Float) {
        const double number = luaL_checknumber(L, index);
        // For 4 bytes the number is first rounded to a float, and its bits fill the lower half of
        // the result.
        return field.size == 4 ? std::bit_cast<uint32_t>(static_cast<float>(number)) : std::bit_cast<uint64_t>(number);
    }
    if (const auto integer = ToInteger(L, index)) {
        // Keeps the low 64 bits in two's complement. `PackArgument` writes only as many bytes as
        // the field has, so 300 in a one-byte field becomes 44.
        return static_cast<uint64_t>(*integer);
    }
    throw LuaError("argument {} is no integer", index);
}

void PackArgument(lua_State* L, int index, const Format& format, const Field& field, std::string& bytes) {
    if (field.kind == FieldKind::TerminatedString) {
        bytes.append(StringArgument(L, index)).push_back('\0');
    } else if (field.kind == FieldKind::Chars) {
        const std::string_view text = StringArgument(L, index);
        if (text.size() < field.size) {
            throw LuaError("argument {} is shorter than {} bytes", index, field.size);
        }
        // Longer text is cut to the field's size. For "c0" the whole text goes in with neither
        // length nor terminator, so the format has to store its length just before it if it is to
        // be unpacked.
        bytes += field.size == 0 ? text : text.substr(0, field.size);
    } else {
        const uint64_t bits = BitsOfArgument(L, index, field);
        for (size_t position = 0; position < field.size; ++position) {
            // For 0x0102 in two bytes, big-endian order shifts by 8 and then 0 and writes 01 02;
            // little-endian order writes 02 01.
            bytes += static_cast<char>(bits >> format.Shift(position, field.size));
        }
    }
}

int Pack(lua_State* L) {
    Format format(StringArgument(L, 1));
    std::string bytes;
    int argument = 2;
    while (const auto field = format.Next()) {
        bytes.append(format.PaddingBefore(*field, bytes.size()), '\0');
        // Padding takes no argument, so `argument` stays where it is.
        if (field->kind == FieldKind::Padding) {
            bytes += '\0';
        } else {
            PackArgument(L, argument++, format, *field, bytes);
        }
    }
    PushString(L, bytes);
    return 1;
}

void PushNumber(lua_State* L, const Format& format, const Field& field, std::string_view bytes) {
    uint64_t bits = 0;
    for (size_t position = 0; position < field.size; ++position) {
        // Without the step through `uint8_t`, a byte from 0x80 up could be sign-extended and set
        // all the higher bits.
        bits |= uint64_t{static_cast<uint8_t>(bytes[position])} << format.Shift(position, field.size);
    }
    if (field.kind == FieldKind::Float) {
        lua_pushnumber(
            L, field.size == 4 ? std::bit_cast<float>(static_cast<uint32_t>(bits)) : std::bit_cast<double>(bits));
        return;
    }
    // One more than the largest unsigned value. For 8 bytes that is 2^64, hence the wider type.
    const WideInt range = WideInt{1} << (8 * field.size);
    // Undoes two's complement. In one byte, 255 is at least 128 and becomes 255 - 256 = -1, while
    // 127 stays.
    const WideInt value = field.kind == FieldKind::Signed && bits >= range / 2 ? bits - range : bits;
    if (field.size > kWidestExactNumber) {
        PushInt64(L, value);
    } else {
        lua_pushnumber(L, static_cast<double>(value));
    }
}

/// "c0" takes its length from the value before it, which it replaces.
size_t PopLength(lua_State* L, int firstResult, size_t limit) {
    // Looks only at values unpacked so far, so a "c0" at the start cannot take one of the
    // arguments for its length.
    const auto length = lua_gettop(L) >= firstResult ? ToInteger(L, -1) : std::nullopt;
    if (!length || *length < 0) {
        throw LuaError("format 'c0' needs a length before it");
    }
    lua_pop(L, 1);
    // Caps a huge length before it is narrowed to `size_t`. With 10 bytes of data it becomes at
    // most 11, which `Take` still refuses.
    return static_cast<size_t>(std::min<WideInt>(*length, limit + 1));
}

std::string_view Take(std::string_view data, size_t& offset, size_t size) {
    // Compares by subtraction because `offset + size` could wrap around. The first test keeps the
    // subtraction itself from wrapping.
    if (offset > data.size() || size > data.size() - offset) {
        throw LuaError("data string too short");
    }
    offset += size;
    return data.substr(offset - size, size);
}

int Unpack(lua_State* L) {
    constexpr int kFirstResult = 4;
    Format format(StringArgument(L, 1));
    const std::string_view data = StringArgument(L, 2);
    const lua_Integer start = luaL_optinteger(L, 3, 1);
    if (start < 1) {
        throw LuaError("the start position must be 1 or more");
    }
    // Makes slot 3 exist even if no start was given and drops extra arguments, so the results
    // begin at slot 4.
    lua_settop(L, kFirstResult - 1);

    auto offset = static_cast<size_t>(start - 1);
    while (const auto field = format.Next()) {
        // Each field can add a result, so room is ensured for every one rather than once.
        luaL_checkstack(L, LUA_MINSTACK, "too many results");
        Take(data, offset, format.PaddingBefore(*field, offset));
        if (field->kind == FieldKind::TerminatedString) {
            // Without a terminator `find` returns `npos`, and the size becomes so large that
            // `Take` throws. The terminator is skipped separately and is not part of the result.
            PushString(L, Take(data, offset, data.find('\0', offset) - offset));
            Take(data, offset, 1);
        } else if (field->kind == FieldKind::Chars) {
            // `PopLength` runs before the push, so the text takes the slot of its length. For
            // "bc0", a byte 3 followed by "abc" gives "abc" and the position 5.
            PushString(L, Take(data, offset, field->size ? field->size : PopLength(L, kFirstResult, data.size())));
        } else if (field->kind == FieldKind::Padding) {
            Take(data, offset, 1);
        } else {
            PushNumber(L, format, *field, Take(data, offset, field->size));
        }
    }
    // The last result is the 1-based position after the data read, which can be passed as the
    // start of the next call.
    lua_pushnumber(L, static_cast<double>(offset + 1));
    return lua_gettop(L) - kFirstResult + 1;
}

int Size(lua_State* L) {
    Format format(StringArgument(L, 1));
    size_t size = 0;
    while (const auto field = format.Next()) {
        // Size 0 marks both fields whose length depends on the data.
        if (field->size == 0) {
            throw LuaError("the formats 's' and 'c0' have no fixed size");
        }
        // For "!4bi4" this adds 1, then 3 bytes of padding and 4 of integer, which makes 8.
        size += format.PaddingBefore(*field, size) + field->size;
    }
    lua_pushnumber(L, static_cast<double>(size));
    return 1;
}

}  // namespace

int OpenStructModule(lua_State* L) {
    constexpr luaL_Reg kFunctions[] = {
        {"pack", CFunction<Pack>}, {"unpack", CFunction<Unpack>}, {"size", CFunction<Size>}, {}};
    // Leaves the module's table on the stack, which is the one result returned. The empty entry
    // ends the list of functions.
    luaL_register(L, "struct", kFunctions);
    return 1;
}

}  // namespace engine::script
