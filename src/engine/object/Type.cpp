/*
 * Turns runtime type descriptions into readable names, and moves numbers between untyped memory
 * and `double` or `int64_t`. The public read and write functions go through `Read` and `Write`,
 * where `WithStorage` picks the stored C++ type and `Cast` converts the value. A type that holds
 * no number makes them throw before memory is touched.
 */
#include "engine/object/Type.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/base/Error.h"
#include "engine/object/Class.h"

namespace engine {
namespace {

/// Calls `visit` with a zero of the C++ type in which a number is stored.
template <class Visitor>
auto WithStorage(const Type& type, Visitor visit) {
    // An enum is stored as its underlying number, so the kind of its element decides.
    switch (type.kind == TypeKind::Enum ? type.element->kind : type.kind) {
        case TypeKind::Bool:
            return visit(bool{});
        case TypeKind::Int8:
            return visit(int8_t{});
        case TypeKind::UInt8:
            return visit(uint8_t{});
        case TypeKind::Int16:
            return visit(int16_t{});
        case TypeKind::UInt16:
            return visit(uint16_t{});
        case TypeKind::Int32:
            return visit(int32_t{});
        case TypeKind::UInt32:
            return visit(uint32_t{});
        case TypeKind::Int64:
            return visit(int64_t{});
        case TypeKind::UInt64:
            return visit(uint64_t{});
        case TypeKind::Float:
            return visit(float{});
        case TypeKind::Double:
            return visit(double{});
        default:
            throw Error("A {} is not a number.", type.Name());
    }
}

template <class To, class From>
To Cast(From number) {
    // `bool` is left to the plain cast, which makes 0.5 true; cut to an integer first, it would be
    // false.
    if constexpr (std::is_floating_point_v<From> && std::is_integral_v<To> && !std::is_same_v<To, bool>) {
        using Limits = std::numeric_limits<int64_t>;
        constexpr double kEnd = 0x1p63;
        // The upper half of `uint64_t` does not fit `int64_t`, so 2^63 up to just below 2^64 is
        // cast directly.
        if (std::is_same_v<To, uint64_t> && number >= kEnd && number < 2 * kEnd) {
            return static_cast<To>(number);
        }
        // Casting a floating number beyond the target's range is undefined, so the ends are tested
        // first. NaN fails both comparisons and falls through to the next line.
        if (number >= kEnd || number < -kEnd) {
            return static_cast<To>(number > 0 ? Limits::max() : Limits::min());
        }
        // By way of `int64_t`, narrower targets wrap: 300.7 for an `int8_t` is cut to 300, then to
        // its low byte, 44.
        return std::isnan(number) ? 0 : static_cast<To>(static_cast<int64_t>(number));
    } else {
        return static_cast<To>(number);
    }
}

template <class Number>
Number Read(const Type& type, const void* value) {
    return WithStorage(type, [value](auto stored) {
        std::memcpy(&stored, value, sizeof(stored));
        return Cast<Number>(stored);
    });
}

template <class Number>
void Write(const Type& type, void* value, Number number) {
    WithStorage(type, [value, number](auto stored) {
        // `stored` comes in as a zero that only carries the type; its size decides how many bytes
        // are overwritten.
        stored = Cast<decltype(stored)>(number);
        std::memcpy(value, &stored, sizeof(stored));
    });
}

}  // namespace

std::string Type::Name() const {
    // Indexed by the value of `TypeKind`, so the order must follow that enum.
    constexpr const char* kPlainNames[] = {"bool",    "int8",    "uint8",   "int16",      "uint16", "int32",  "uint32",
                                           "int64",   "uint64",  "float",   "double",     "enum",   "string", "string",
                                           "Vector2", "Vector3", "Vector4", "Quaternion", "Color",  "Color32"};
    switch (kind) {
        case TypeKind::Enum:
            return enumeration->fullName.empty() ? "enumeration" : enumeration->fullName;
        case TypeKind::Record:
        case TypeKind::Instance:
        case TypeKind::Handle:
            return getClass().FullName();
        case TypeKind::Pointer:
        case TypeKind::Shared:
            return element->Name();
        case TypeKind::Optional:
            // Names nest: a list of optional int32 reads "list of optional int32".
            return "optional " + element->Name();
        case TypeKind::List:
            return "list of " + element->Name();
        case TypeKind::Map:
            return "map from " + key->Name() + " to " + element->Name();
        case TypeKind::Delegate:
            return "function";
        case TypeKind::Event:
            return "event";
        case TypeKind::Class:
            return "class";
        case TypeKind::Any:
            return "value";
        case TypeKind::Script:
            return "script value";
        default:
            return kPlainNames[static_cast<int>(kind)];
    }
}

// Integers beyond 2^53 may come back rounded, as a `double` has 53 bits of precision.
double ReadNumber(const Type& type, const void* value) {
    return Read<double>(type, value);
}

int64_t ReadInteger(const Type& type, const void* value) {
    return Read<int64_t>(type, value);
}

void WriteNumber(const Type& type, void* value, double number) {
    Write(type, value, number);
}

void WriteInteger(const Type& type, void* value, int64_t number) {
    Write(type, value, number);
}

}  // namespace engine
