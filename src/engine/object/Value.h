#pragma once

#include <string>
#include <string_view>

#include "engine/object/TypeOf.h"

namespace engine {

/// Copies a value into one of another type, where that keeps its meaning: between numbers, between texts, between
/// references to objects or shared instances of a fitting class, and into or out of a `Value` or an optional.
/// A view written to `to` points into `from`. Returns false, and leaves `to` alone, where it does not.
bool Convert(const Type& fromType, const void* from, const Type& toType, void* to);

/// Nothing, or a value of any type that can be described: the argument of a message, a default, a host's answer.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(const char* text) : Value(std::string(text)) {}
    Value(std::string_view text) : Value(std::string(text)) {}

    template <class T>
        requires std::is_base_of_v<Object, T>
    Value(T* object) : Value(Handle<T>(object)) {}

    template <class T>
        requires(!std::is_array_v<T> && (!std::is_pointer_v<T> || std::is_same_v<T, const Class*>))
    Value(const T& value) : Value(TypeOf<T>(), &value) {}

    /// A copy of the value at `from`; the type's default when that is null.
    Value(const Type& type, const void* from);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(Value other) noexcept;
    ~Value();

    bool IsEmpty() const { return !m_type; }
    /// Null when empty.
    const Type* GetType() const { return m_type; }
    void* Address() { return IsInline() ? m_storage.bytes : m_storage.heap; }
    const void* Address() const { return IsInline() ? m_storage.bytes : m_storage.heap; }

    /// Null unless it holds exactly a `T`.
    template <class T>
    const T* GetIf() const {
        return m_type == &TypeOf<T>() ? static_cast<const T*>(Address()) : nullptr;
    }

    /// Converted as by `Convert`. Throws when it does not fit.
    template <class T>
    T As() const {
        T result{};
        ConvertTo(TypeOf<T>(), &result);
        return result;
    }
    void ConvertTo(const Type& type, void* to) const;

private:
    union Storage {
        void* heap;
        std::byte bytes[16];
    };

    bool IsInline() const { return !m_type || (m_type->isTrivial && m_type->size <= sizeof(Storage)); }

    const Type* m_type = nullptr;
    alignas(16) Storage m_storage = {};
};

}  // namespace engine
