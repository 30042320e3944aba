#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

class Class;
struct EnumInfo;
struct Type;

/// How a value is stored, and so how code that holds only its address reads and writes it.
enum class TypeKind : uint8_t {
    Bool,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    Enum,        ///< Stored as `element`, an integer; named by `enumeration`.
    String,      ///< `std::string`: UTF-8 text or bytes.
    StringView,  ///< `std::string_view`; good for the length of a call.
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Color32,
    Record,    ///< A described class that is copied like a value.
    Instance,  ///< A described class with an identity, such as an `Object`. It cannot be made or copied here.
    Handle,    ///< `Handle<T>`, laid out as an `ObjectId`; `getClass` gives `T`.
    Pointer,   ///< A plain pointer to `element`. Results and delegates' arguments only.
    Shared,    ///< `std::shared_ptr` of `element`; see `shared`.
    Optional,  ///< `std::optional` of `element`; see `optional`.
    List,      ///< `std::vector`, `std::deque` or `std::array` of `element`; see `list`.
    Map,       ///< From `key` to `element`; see `map`.
    Delegate,  ///< Laid out as a `DelegateBase`; see `signature`.
    Event,     ///< Laid out as an `EventBase`; see `signature`.
    Class,     ///< `const Class*`.
    Any,       ///< `Value`.
    Script,    ///< A type of the script layer, which tells its own apart by `scriptTag`.
};

struct ListOps {
    size_t (*size)(const void* list);
    /// Both are unchecked, and copy one element. They exist because a list of bool has no addresses.
    void (*get)(const void* list, size_t index, void* element);
    void (*set)(void* list, size_t index, const void* element);
    /// Unchecked. Null for a list of bool.
    void* (*at)(void* list, size_t index);
    /// Null for a list of fixed size.
    void (*resize)(void* list, size_t size);
};

struct MapOps {
    using Visitor = void (*)(void* context, const void* key, void* value);

    size_t (*size)(const void* map);
    void (*clear)(void* map);
    /// Null when the key is absent.
    void* (*find)(void* map, const void* key);
    /// The key's value, made first when absent.
    void* (*insert)(void* map, const void* key);
    void (*erase)(void* map, const void* key);
    /// The visitor must not add or erase.
    void (*forEach)(void* map, void* context, Visitor visitor);
};

struct SharedOps {
    std::shared_ptr<void> (*get)(const void* pointer);
    /// The caller vouches that `target` is an `element`.
    void (*set)(void* pointer, const std::shared_ptr<void>& target);
    /// The class of a non-null target at run time. Null unless the element is a described class.
    const Class& (*classOf)(const void* target);
};

struct OptionalOps {
    /// Null when empty.
    void* (*get)(void* optional);
    void* (*emplace)(void* optional);
    void (*reset)(void* optional);
};

enum class Passing : uint8_t { Value, ConstReference, Reference };

struct Parameter {
    const Type* type = nullptr;  ///< Without const and reference. Null for a `void` result.
    Passing passing = Passing::Value;
};

struct Signature {
    Parameter result;
    std::span<const Parameter> parameters;
};

/// A C++ type, as data. There is one for each type (`TypeOf<T>()`), so they are compared by address.
struct Type {
    TypeKind kind;
    /// Copied with `memcpy`, and needs no destruction. It may still hold a handle.
    bool isTrivial = false;
    uint8_t scriptTag = 0;
    uint32_t size = 0;
    uint32_t alignment = 0;

    /// All three are null for an `Instance`.
    void (*construct)(void* address) = nullptr;
    void (*destroy)(void* value) = nullptr;
    void (*assign)(void* to, const void* from) = nullptr;

    const Type* element = nullptr;
    const Type* key = nullptr;
    const Class& (*getClass)() = nullptr;  ///< For `Record`, `Instance` and `Handle`.
    const EnumInfo* enumeration = nullptr;
    const Signature* signature = nullptr;
    const ListOps* list = nullptr;
    const MapOps* map = nullptr;
    const SharedOps* shared = nullptr;
    const OptionalOps* optional = nullptr;

    /// Integers, floats and enumerations.
    bool IsNumber() const { return kind >= TypeKind::Int8 && kind <= TypeKind::Enum; }
    bool IsInteger() const { return IsNumber() && kind != TypeKind::Float && kind != TypeKind::Double; }

    /// For messages: "list of Engine.Transform".
    std::string Name() const;
};

/// These take a number or a bool of any kind. Narrowing an integer wraps; a float is cut towards zero first, saturating
/// at 64 bits, and NaN gives 0.
double ReadNumber(const Type& type, const void* value);
int64_t ReadInteger(const Type& type, const void* value);
void WriteNumber(const Type& type, void* value, double number);
void WriteInteger(const Type& type, void* value, int64_t number);

}  // namespace engine
