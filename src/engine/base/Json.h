#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/OrderedMap.h"

namespace engine {

/// A JSON value. Members keep their order, and integers are told from doubles. Asking a value for another kind than it
/// has throws, with a message that shows what was found.
class Json {
public:
    enum class Kind { Null, Bool, Integer, Double, String, Array, Object };
    using Array = std::vector<Json>;
    using Object = OrderedMap<std::string, Json>;

    Json();
    Json(std::nullptr_t);
    Json(bool value);
    Json(int64_t value);
    template <std::integral T>
    Json(T value) : Json(static_cast<int64_t>(value)) {}
    /// Keeps the shortest decimal form, so 0.1f is written as 0.1.
    Json(float value);
    Json(double value);
    Json(const char* text);
    Json(std::string_view text);
    Json(std::string text);
    Json(Array items);
    Json(Object members);
    Json(const void*) = delete;
    Json(const Json& other);
    Json(Json&& other) noexcept;
    Json& operator=(Json other) noexcept;
    ~Json();

    /// Throws with the line and column of the fault.
    static Json Parse(std::string_view text);
    /// As `Parse`, and the message names the file.
    static Json ParseFile(std::string_view path);
    /// On one line without spaces, or indented by that many spaces a level.
    std::string Dump(int indent = 0) const;

    Kind GetKind() const { return static_cast<Kind>(m_value.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsInteger() const { return GetKind() == Kind::Integer; }
    bool IsDouble() const { return GetKind() == Kind::Double; }
    bool IsNumber() const { return IsInteger() || IsDouble(); }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    bool AsBool() const;
    int AsInt() const;
    int64_t AsInt64() const;
    /// These two also take an integer.
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsString() const;
    const Array& AsArray() const;
    Array& AsArray();
    const Object& AsObject() const;
    Object& AsObject();

    /// The number of items or members; 0 for other kinds.
    size_t Size() const;

    /// Null when the member is absent, or this is no object.
    const Json* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    /// Throws when the member is absent.
    const Json& At(std::string_view name) const;
    /// An absent member reads as null, so that look-ups can be chained. Never adds one: `Set` does.
    const Json& operator[](std::string_view name) const;
    /// Throws when out of range.
    const Json& operator[](size_t index) const;

    /// A member's value, or the fallback when it is absent or null.
    bool GetBool(std::string_view name, bool fallback = false) const;
    int GetInt(std::string_view name, int fallback = 0) const;
    int64_t GetInt64(std::string_view name, int64_t fallback = 0) const;
    float GetFloat(std::string_view name, float fallback = 0) const;
    double GetDouble(std::string_view name, double fallback = 0) const;
    std::string GetString(std::string_view name, std::string_view fallback = {}) const;
    /// These are empty when the member is absent or null.
    const Array& GetArray(std::string_view name) const;
    const Object& GetObject(std::string_view name) const;

    /// These turn null into an object or an array first, and return the value in its new place.
    Json& Set(std::string_view name, Json value);
    Json& Add(Json item);

    bool operator==(const Json& other) const;

private:
    template <class T>
    const T& As(std::string_view expected) const;

    std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> m_value;
};

}  // namespace engine
