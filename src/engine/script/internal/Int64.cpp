/*
 * Gives Lua 64-bit integers, signed and unsigned, as userdata with operators. Operands enter
 * through ToInteger as WideInt, which holds both ranges, and results leave through PushInt64,
 * which cuts them to 64 bits. Equal values share one userdata while it lives, so Lua's own
 * identity comparison and table keys work without an `__eq`. OpenInt64 has to run first, as
 * PushInt64 needs its cache and metatable.
 */
#include "engine/script/internal/Int64.h"

#include "engine/script/LuaError.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <new>

namespace engine::script {
namespace {

struct Int64Data {
    static constexpr char kTag = 0;

    const void* tag = &kTag;
    uint64_t bits = 0;
    // Tells how to read `bits`: with all 64 set, the value is -1 when this is true and 2^64 - 1
    // when it is false.
    bool negative = false;

    WideInt Value() const { return negative ? WideInt{static_cast<int64_t>(bits)} : WideInt{bits}; }
};

std::optional<WideInt> FromNumber(double number) {
    // The upper bounds are exclusive, as 2^63 no longer fits an int64_t and is taken as unsigned
    // below. Fractions are cut towards zero, so 2.7 gives 2; NaN fails both tests and gives
    // nothing.
    if (number >= -0x1p63 && number < 0x1p63) {
        return static_cast<int64_t>(number);
    }
    if (number > 0 && number < 0x1p64) {
        return static_cast<uint64_t>(number);
    }
    return std::nullopt;
}

template <class Integer>
std::optional<WideInt> Parse(std::string_view text) {
    Integer value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    // The whole text must be a number in range: "12x", an empty text and a leading space or plus
    // all give nothing.
    return error == std::errc() && end == text.end() ? std::optional<WideInt>(value) : std::nullopt;
}

WideInt Operand(lua_State* L, int index) {
    if (const auto value = ToInteger(L, index)) {
        return *value;
    }
    throw LuaError("this {} is no 64-bit integer", luaL_typename(L, index));
}

WideInt Multiply(WideInt left, WideInt right) {
    WideInt product = 0;
    // On overflow the builtin still stores the wrapped product, whose low 64 bits are the ones
    // that PushInt64 keeps.
    __builtin_mul_overflow(left, right, &product);
    return product;
}

WideInt Divide(WideInt left, WideInt right) {
    if (right == 0) {
        throw LuaError("64-bit integer divided by zero");
    }
    return left / right;
}

WideInt Remainder(WideInt left, WideInt right) {
    // Division cuts towards zero, so the remainder has the sign of `left`: -7 and 2 give -7 - (-3
    // * 2) = -1, where Lua's own `%` on numbers gives 1.
    return left - Divide(left, right) * right;
}

template <auto operation>
int Arithmetic(lua_State* L) {
    PushInt64(L, operation(Operand(L, 1), Operand(L, 2)));
    return 1;
}

template <auto comparison>
int Compare(lua_State* L) {
    lua_pushboolean(L, comparison(Operand(L, 1), Operand(L, 2)));
    return 1;
}

int Negate(lua_State* L) {
    PushInt64(L, -Operand(L, 1));
    return 1;
}

int New(lua_State* L) {
    PushInt64(L, lua_isnoneornil(L, 1) ? 0 : Operand(L, 1));
    return 1;
}

int ToNumber(lua_State* L) {
    // A double is exact only up to 2^53; larger values may be rounded.
    lua_pushnumber(L, static_cast<double>(Operand(L, 1)));
    return 1;
}

int ToString(lua_State* L) {
    PushString(L, fmt::format("{}", Operand(L, 1)));
    return 1;
}

int Concatenate(lua_State* L) {
    for (const int index : {1, 2}) {
        // Turned into text first, because lua_concat would call this metamethod again for a
        // userdata.
        if (IsInt64(L, index)) {
            PushString(L, fmt::format("{}", Operand(L, index)));
        } else {
            lua_pushvalue(L, index);
        }
    }
    lua_concat(L, 2);
    return 1;
}

constexpr luaL_Reg kFunctions[] = {
    {"New", CFunction<New>},
    {"ToNumber", CFunction<ToNumber>},
    {"__add", CFunction<Arithmetic<std::plus<WideInt>{}>>},
    {"__sub", CFunction<Arithmetic<std::minus<WideInt>{}>>},
    {"__mul", CFunction<Arithmetic<Multiply>>},
    {"__div", CFunction<Arithmetic<Divide>>},
    {"__mod", CFunction<Arithmetic<Remainder>>},
    {"__unm", CFunction<Negate>},
    {"__lt", CFunction<Compare<std::less<WideInt>{}>>},
    {"__le", CFunction<Compare<std::less_equal<WideInt>{}>>},
    {"__concat", CFunction<Concatenate>},
    {"__tostring", CFunction<ToString>},
    {},
};

}  // namespace

void OpenInt64(lua_State* L) {
    // Weak values let the collector take an integer that only the cache still knows.
    PushWeakValueTable(L);
    PopToSlot(L, kInt64CacheSlot);

    lua_newtable(L);
    luaL_setfuncs(L, kFunctions, 0);
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    // Stores a copy, so the table itself stays on the stack for the caller.
    lua_pushvalue(L, -1);
    PopToSlot(L, kInt64MetaSlot);
}

void PushInt64(lua_State* L, WideInt value) {
    const auto bits = static_cast<uint64_t>(value);
    // Negative only if the value is not its own unsigned bits and the top bit is set. -1 is; 2^64
    // - 1 equals its bits and is not; 2^64 + 5 wraps to a plain 5.
    const Int64Data data{.bits = bits, .negative = value != WideInt{bits} && static_cast<int64_t>(bits) < 0};
    // Both words are needed, since -1 and 2^64 - 1 have the same bits. Two uint64_t leave no
    // padding, whose bytes could make equal keys differ.
    const uint64_t key[] = {data.bits, data.negative};
    const std::string_view keyBytes(reinterpret_cast<const char*>(key), sizeof(key));

    PushSlot(L, kInt64CacheSlot);
    PushString(L, keyBytes);
    lua_rawget(L, -2);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        new (lua_newuserdata(L, sizeof(Int64Data))) Int64Data(data);
        PushSlot(L, kInt64MetaSlot);
        lua_setmetatable(L, -2);
        PushString(L, keyBytes);
        lua_pushvalue(L, -2);
        // The stack is cache, userdata, key, userdata: -4 is the cache, and the first userdata
        // remains as the result.
        lua_rawset(L, -4);
    }
    lua_remove(L, -2);
}

bool IsInt64(lua_State* L, int index) {
    return ToTagged<Int64Data>(L, index) != nullptr;
}

std::optional<WideInt> ToInteger(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        // Decided by the actual type, so a numeric string is parsed digit by digit and keeps
        // digits that a double would lose.
        case LUA_TNUMBER:
            return FromNumber(lua_tonumber(L, index));
        case LUA_TSTRING: {
            const std::string_view text = ToStringView(L, index);
            // A minus selects the signed range; other text may reach 2^64 - 1.
            return text.starts_with('-') ? Parse<int64_t>(text) : Parse<uint64_t>(text);
        }
        default: {
            const auto* data = ToTagged<Int64Data>(L, index);
            return data ? std::optional(data->Value()) : std::nullopt;
        }
    }
}

}  // namespace engine::script
