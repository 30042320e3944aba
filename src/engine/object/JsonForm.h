#pragma once

#include <string_view>

#include "engine/base/Json.h"
#include "engine/object/TypeOf.h"

namespace engine {

/// A described value as JSON and back, at run time: numbers, texts, enumerations (as their numbers), vectors and
/// colours (as objects of their components), records (as objects of their fields, the bases' first, in declaration
/// order), lists, maps with text or number keys, optionals and shared records. Objects, handles, delegates and script
/// values are no data, and are left out. Reading leaves what the JSON lacks as it was, and throws on a value of the
/// wrong kind, naming the path to it.
namespace JsonForm {

Json Write(const Type& type, const void* value);
void Read(const Json& json, const Type& type, void* value);

template <class T>
Json Write(const T& value) {
    return Write(TypeOf<T>(), &value);
}

template <class T>
T Read(const Json& json) {
    T value{};
    Read(json, TypeOf<T>(), &value);
    return value;
}

}  // namespace JsonForm

}  // namespace engine
