#include "engine/base/Json.h"

#include <utility>

#include "engine/base/Error.h"
#include "engine/base/Text.h"

namespace engine {
namespace {

std::string Sketch(const Json& value) {
    if (value.IsArray() || value.IsObject()) {
        return value.IsArray() ? "an array" : "an object";
    }
    constexpr size_t kLongest = 60;
    const std::string text = value.Dump();
    return text.size() <= kLongest ? text : Text::Sanitize(text.substr(0, kLongest)) + "...";
}

[[noreturn]] void Refuse(const Json& value, std::string_view expected) {
    throw Error("Expected {}, but found {}.", expected, Sketch(value));
}

template <class Result, class Fallback>
Result MemberOr(const Json& object, std::string_view name, Result (Json::*read)() const, const Fallback& fallback) {
    const Json& member = object[name];
    if (member.IsNull()) {
        return fallback;
    }
    try {
        return (member.*read)();
    } catch (const Error& error) {
        throw Error("\"{}\": {}", name, error.what());
    }
}

}  // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(bool value) : m_value(value) {}
Json::Json(int64_t value) : m_value(value) {}
Json::Json(float value) : Json(Text::TryParse<double>(fmt::format("{}", value)).value_or(value)) {}
Json::Json(double value) : m_value(value) {}
Json::Json(const char* text) : m_value(std::string(text)) {}
Json::Json(std::string_view text) : m_value(std::string(text)) {}
Json::Json(std::string text) : m_value(std::move(text)) {}
Json::Json(Array items) : m_value(std::move(items)) {}
Json::Json(Object members) : m_value(std::move(members)) {}
Json::Json(const Json& other) = default;
Json::Json(Json&& other) noexcept = default;
Json::~Json() = default;

Json& Json::operator=(Json other) noexcept {
    m_value = std::move(other.m_value);
    return *this;
}

template <class T>
const T& Json::As(std::string_view expected) const {
    const T* value = std::get_if<T>(&m_value);
    if (!value) {
        Refuse(*this, expected);
    }
    return *value;
}

bool Json::AsBool() const {
    return As<bool>("true or false");
}

int Json::AsInt() const {
    const int64_t value = AsInt64();
    if (!std::in_range<int>(value)) {
        Refuse(*this, "a whole number of 32 bits");
    }
    return static_cast<int>(value);
}

int64_t Json::AsInt64() const {
    return As<int64_t>("a whole number");
}

float Json::AsFloat() const {
    return static_cast<float>(AsDouble());
}

double Json::AsDouble() const {
    return IsInteger() ? static_cast<double>(AsInt64()) : As<double>("a number");
}

const std::string& Json::AsString() const {
    return As<std::string>("a string");
}

const Json::Array& Json::AsArray() const {
    return As<Array>("an array");
}

Json::Array& Json::AsArray() {
    return const_cast<Array&>(std::as_const(*this).AsArray());
}

const Json::Object& Json::AsObject() const {
    return As<Object>("an object");
}

Json::Object& Json::AsObject() {
    return const_cast<Object&>(std::as_const(*this).AsObject());
}

size_t Json::Size() const {
    return IsArray() ? AsArray().size() : IsObject() ? AsObject().size() : 0;
}

const Json* Json::Find(std::string_view name) const {
    return IsObject() ? AsObject().TryGet(name) : nullptr;
}

const Json& Json::At(std::string_view name) const {
    const Json* member = AsObject().TryGet(name);
    if (!member) {
        throw Error("The member \"{}\" is missing.", name);
    }
    return *member;
}

const Json& Json::operator[](std::string_view name) const {
    static const Json kNull;
    const Json* member = Find(name);
    return member ? *member : kNull;
}

const Json& Json::operator[](size_t index) const {
    const Array& items = AsArray();
    if (index >= items.size()) {
        throw Error("An array of {} items has no index {}.", items.size(), index);
    }
    return items[index];
}

bool Json::GetBool(std::string_view name, bool fallback) const {
    return MemberOr(*this, name, &Json::AsBool, fallback);
}

int Json::GetInt(std::string_view name, int fallback) const {
    return MemberOr(*this, name, &Json::AsInt, fallback);
}

int64_t Json::GetInt64(std::string_view name, int64_t fallback) const {
    return MemberOr(*this, name, &Json::AsInt64, fallback);
}

float Json::GetFloat(std::string_view name, float fallback) const {
    return MemberOr(*this, name, &Json::AsFloat, fallback);
}

double Json::GetDouble(std::string_view name, double fallback) const {
    return MemberOr(*this, name, &Json::AsDouble, fallback);
}

std::string Json::GetString(std::string_view name, std::string_view fallback) const {
    return MemberOr(*this, name, &Json::AsString, std::string(fallback));
}

const Json::Array& Json::GetArray(std::string_view name) const {
    static const Array kEmpty;
    return MemberOr(*this, name, &Json::AsArray, kEmpty);
}

const Json::Object& Json::GetObject(std::string_view name) const {
    static const Object kEmpty;
    return MemberOr(*this, name, &Json::AsObject, kEmpty);
}

Json& Json::Set(std::string_view name, Json value) {
    if (IsNull()) {
        m_value = Object();
    }
    return AsObject().insert_or_assign(std::string(name), std::move(value)).first->second;
}

Json& Json::Add(Json item) {
    if (IsNull()) {
        m_value = Array();
    }
    return AsArray().emplace_back(std::move(item));
}

bool Json::operator==(const Json& other) const {
    return m_value == other.m_value;
}

}  // namespace engine
