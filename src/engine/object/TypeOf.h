/*
 * Builds, at compile time, the `Type` that describes a C++ type. `TypeOf` strips const and
 * reference and returns the matching `kType` constant; `MakeType` fills that constant, taking the
 * kind and its members from an overload of `ShapeOf` and adding size, alignment and lifetime
 * functions. Containers, pointers and signatures refer to further `kType` constants, so asking for
 * one type pulls in the types it is made of. The lambdas in the tables put the static type back on
 * a bare address, which lets code that holds only a `Type` work on the value.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/object/Enum.h"
#include "engine/object/Event.h"
#include "engine/object/MathTypes.h"
#include "engine/object/Type.h"

namespace engine {

// Only declared, since Value.h includes this header. The complete class is needed once
// `kType<Value>` is made, for its `sizeof`.
class Value;

/// The description of a class, made on first use (engine/object/ClassBuilder.h).
template <class T>
const Class& ClassOf();

/// A class that says `BRASK_CLASS` or `BRASK_RECORD` itself.
template <class T>
concept SelfDescribed = std::is_same_v<typename T::ThisClass, T>;

/// A record of a lower folder, described by a free function `DescribeRecord(ClassBuilder<T>&)`.
template <class T>
concept DescribedOutside = requires(ClassBuilder<T>& type) { DescribeRecord(type); };

template <class T>
concept Described = SelfDescribed<T> || DescribedOutside<T>;

namespace detail {

// Declared ahead because it and `kType` need each other: a list's `Type` holds the address of its
// element's `Type`.
template <class T>
constexpr Type MakeType();

// Being an inline variable, it is one object across all translation units, and comparing types by
// address rests on that. Name it with an unqualified `T`: `kType<const int>` would be a second
// object beside `kType<int>`.
template <class T>
inline constexpr Type kType = MakeType<T>();

// `const std::string&` gives the type of `std::string` with `ConstReference`, `int&` gives `int`
// with `Reference`, and `const int` gives `int` with `Value`.
template <class T>
constexpr Parameter MakeParameter() {
    if constexpr (std::is_void_v<T>) {
        return {};
    } else if constexpr (!std::is_reference_v<T>) {
        return {&kType<std::remove_cv_t<T>>, Passing::Value};
    } else {
        // Const is looked for behind the reference, as a reference type itself is never const.
        const bool isConst = std::is_const_v<std::remove_reference_t<T>>;
        return {&kType<std::remove_cvref_t<T>>, isConst ? Passing::ConstReference : Passing::Reference};
    }
}

// The empty parameter at the end keeps the array from having no elements when there are no `Args`,
// which C++ forbids.
template <class... Args>
inline constexpr Parameter kParameters[] = {MakeParameter<Args>()..., Parameter{}};

// The span counts only `Args`, so the closing empty parameter of `kParameters` stays out of sight.
template <class Result, class... Args>
inline constexpr Signature kSignature = {MakeParameter<Result>(), {kParameters<Args...>, sizeof...(Args)}};

// Nothing checks that a `T` lives at the address; the caller's `Type` has to guarantee it. Const
// is cast away, so a caller given a const address must only read.
template <class T>
T& At(const void* address) {
    return *static_cast<T*>(const_cast<void*>(address));
}

template <class List>
constexpr ListOps MakeListOps() {
    using Element = typename List::value_type;
    // Sets `size`, `get` and `set` by position, so their order must match `ListOps`. `at` and
    // `resize` start out null and are filled in below where the list supports them.
    ListOps ops = {
        [](const void* list) { return At<List>(list).size(); },
        [](const void* list, size_t index, void* element) { At<Element>(element) = At<List>(list)[index]; },
        [](void* list, size_t index, const void* element) { At<List>(list)[index] = At<const Element>(element); },
    };
    // `std::vector<bool>` packs its bits and hands out proxies, so there is no element to point
    // to.
    if constexpr (!std::is_same_v<Element, bool>) {
        ops.at = [](void* list, size_t index) -> void* { return &At<List>(list)[index]; };
    }
    // `std::array` has no `resize`, so its entry stays null.
    if constexpr (requires(List list) { list.resize(0); }) {
        ops.resize = [](void* list, size_t size) { At<List>(list).resize(size); };
    }
    return ops;
}

template <class List>
inline constexpr ListOps kListOps = MakeListOps<List>();

// The lambdas follow the member order of `MapOps`. Inserting goes through `operator[]`, so the
// mapped type must be default constructible.
template <class Map, class Key = typename Map::key_type>
inline constexpr MapOps kMapOps = {
    [](const void* map) -> size_t { return At<Map>(map).size(); },
    [](void* map) { At<Map>(map).clear(); },
    [](void* map, const void* key) -> void* {
        const auto found = At<Map>(map).find(At<const Key>(key));
        return found == At<Map>(map).end() ? nullptr : &found->second;
    },
    [](void* map, const void* key) -> void* { return &At<Map>(map)[At<const Key>(key)]; },
    [](void* map, const void* key) { At<Map>(map).erase(At<const Key>(key)); },
    [](void* map, void* context, MapOps::Visitor visitor) {
        for (auto&& entry : At<Map>(map)) {
            visitor(context, &entry.first, &entry.second);
        }
    },
};

/// The described class with this C++ type, or else `fallback`.
const Class& ClassAtRunTime(const std::type_info& type, const Class& fallback);

// `Pointee` may be const. `T` is the same type without it, because the erased pointer is a
// `std::shared_ptr<void>`.
template <class Pointee, class T = std::remove_const_t<Pointee>>
constexpr SharedOps MakeSharedOps() {
    using Pointer = std::shared_ptr<Pointee>;
    SharedOps ops = {
        [](const void* pointer) {
            // The aliasing constructor shares ownership with the original pointer while holding
            // the erased address, so the target lives as long as either does.
            return std::shared_ptr<void>(At<Pointer>(pointer), const_cast<T*>(At<Pointer>(pointer).get()));
        },
        [](void* pointer, const std::shared_ptr<void>& target) {
            At<Pointer>(pointer) = Pointer(target, static_cast<T*>(target.get()));
        },
    };
    if constexpr (Described<T>) {
        // `typeid` on a reference to a polymorphic object gives its dynamic type, so a base
        // pointer reports the derived class. The target is dereferenced here and must not be null.
        ops.classOf = [](const void* target) -> const Class& {
            const T& instance = At<T>(target);
            return ClassAtRunTime(typeid(instance), ClassOf<T>());
        };
    }
    return ops;
}

template <class T>
inline constexpr SharedOps kSharedOps = MakeSharedOps<T>();

template <class Optional>
inline constexpr OptionalOps kOptionalOps = {
    [](void* optional) -> void* { return At<Optional>(optional) ? &*At<Optional>(optional) : nullptr; },
    [](void* optional) -> void* { return &At<Optional>(optional).emplace(); },
    [](void* optional) { At<Optional>(optional).reset(); },
};

// `ShapeOf` gives the kind of a type and the members that go with it.

template <class T>
constexpr Type ShapeOf(Handle<T>*) {
    return {.kind = TypeKind::Handle, .getClass = &ClassOf<std::remove_const_t<T>>};
}

template <class T>
constexpr Type ShapeOf(std::shared_ptr<T>*) {
    return {.kind = TypeKind::Shared, .element = &kType<std::remove_const_t<T>>, .shared = &kSharedOps<T>};
}

template <class T>
constexpr Type ShapeOf(std::optional<T>*) {
    return {.kind = TypeKind::Optional, .element = &kType<T>, .optional = &kOptionalOps<std::optional<T>>};
}

template <class Result, class... Args>
constexpr Type ShapeOf(Delegate<Result(Args...)>*) {
    return {.kind = TypeKind::Delegate, .signature = &kSignature<Result, Args...>};
}

template <class... Args>
constexpr Type ShapeOf(Event<Args...>*) {
    return {.kind = TypeKind::Event, .signature = &kSignature<void, Args...>};
}

template <class T>
constexpr TypeKind IntegerKind() {
    // Sizes 1, 2, 4 and 8 give widths 0, 1, 2 and 3. For `uint32_t` the width is 2, and `Int8` (1)
    // + 4 + 1 is 6, which is `UInt32`. This depends on the signed and unsigned pairs standing in
    // order of size in `TypeKind`.
    const int width = sizeof(T) == 8 ? 3 : sizeof(T) / 2;
    return static_cast<TypeKind>(static_cast<int>(TypeKind::Int8) + 2 * width + std::is_unsigned_v<T>);
}

/// The kind of the types that have one to themselves; `Record` for all others.
template <class T>
inline constexpr TypeKind kOwnKind = TypeKind::Record;
// clang-format off
template <> inline constexpr TypeKind kOwnKind<bool> = TypeKind::Bool;
template <> inline constexpr TypeKind kOwnKind<float> = TypeKind::Float;
template <> inline constexpr TypeKind kOwnKind<double> = TypeKind::Double;
template <> inline constexpr TypeKind kOwnKind<std::string> = TypeKind::String;
template <> inline constexpr TypeKind kOwnKind<std::string_view> = TypeKind::StringView;
template <> inline constexpr TypeKind kOwnKind<Vector2> = TypeKind::Vector2;
template <> inline constexpr TypeKind kOwnKind<Vector3> = TypeKind::Vector3;
template <> inline constexpr TypeKind kOwnKind<Vector4> = TypeKind::Vector4;
template <> inline constexpr TypeKind kOwnKind<Quaternion> = TypeKind::Quaternion;
template <> inline constexpr TypeKind kOwnKind<Color> = TypeKind::Color;
template <> inline constexpr TypeKind kOwnKind<Color32> = TypeKind::Color32;
template <> inline constexpr TypeKind kOwnKind<const Class*> = TypeKind::Class;
template <> inline constexpr TypeKind kOwnKind<Value> = TypeKind::Any;
// clang-format on

template <class T>
constexpr Type ShapeOf(T*) {
    // The order of these tests matters. `bool` is also integral and `std::string` also passes the
    // list test below, so types with a kind of their own must be caught first.
    if constexpr (kOwnKind<T> != TypeKind::Record) {
        return {.kind = kOwnKind<T>};
    } else if constexpr (std::is_integral_v<T>) {
        return {.kind = IntegerKind<T>()};
    } else if constexpr (std::is_enum_v<T>) {
        return {.kind = TypeKind::Enum, .element = &kType<std::underlying_type_t<T>>, .enumeration = &g_enumInfo<T>};
    } else if constexpr (std::is_pointer_v<T>) {
        return {.kind = TypeKind::Pointer, .element = &kType<std::remove_cv_t<std::remove_pointer_t<T>>>};
    } else if constexpr (requires { T::kScriptTag; }) {
        return {.kind = TypeKind::Script, .scriptTag = T::kScriptTag};
    } else if constexpr (SelfDescribed<T>) {
        return {.kind = T::kIsRecord ? TypeKind::Record : TypeKind::Instance, .getClass = &ClassOf<T>};
    } else if constexpr (DescribedOutside<T>) {
        return {.kind = TypeKind::Record, .getClass = &ClassOf<T>};
    } else if constexpr (requires { typename T::mapped_type; }) {
        // Tested ahead of lists, since a map with integer keys has `at`, `size` and `swap` as
        // well.
        return {.kind = TypeKind::Map,
                .element = &kType<typename T::mapped_type>,
                .key = &kType<typename T::key_type>,
                .map = &kMapOps<T>};
    } else if constexpr (requires(T list) { list.at(list.size()), list.swap(list); }) {
        return {.kind = TypeKind::List, .element = &kType<typename T::value_type>, .list = &kListOps<T>};
    } else {
        // Reached only when a type passes none of the tests, as the branch is otherwise discarded.
        static_assert(false,
                      "This type cannot be described. Include its header, or give it BRASK_CLASS or BRASK_RECORD.");
    }
}

template <class T>
constexpr Type MakeType() {
    // Held as a constant so that its kind can steer the `if constexpr` below; the copy in `type`
    // is the one that is filled in.
    constexpr Type shape = ShapeOf(static_cast<T*>(nullptr));
    Type type = shape;
    type.size = sizeof(T);
    type.alignment = alignof(T);
    // An `Instance` may have no public constructor or assignment, so the lambdas must not even be
    // compiled for it. Its three functions stay null, which is how other code tells that it cannot
    // be copied.
    if constexpr (shape.kind != TypeKind::Instance) {
        type.isTrivial = std::is_trivially_copyable_v<T>;
        // The parentheses value-initialize, so a number starts at 0 rather than undefined.
        type.construct = [](void* address) { new (address) T(); };
        type.destroy = [](void* value) { At<T>(value).~T(); };
        type.assign = [](void* to, const void* from) { At<T>(to) = At<const T>(from); };
    }
    return type;
}

}  // namespace detail

template <class T>
constexpr const Type& TypeOf() {
    return detail::kType<std::remove_cvref_t<T>>;
}

}  // namespace engine
