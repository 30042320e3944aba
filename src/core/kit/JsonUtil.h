#pragma once

#include <string>
#include <string_view>

#include "engine/object/JsonForm.h"

namespace Morwen::Utils {

/// A described value as JSON text and back, its fields under their declared names (`engine::JsonForm`). Reading
/// throws on text that is no JSON, or that has a value of the wrong kind.
class JsonUtil {
public:
    template <class T>
    static std::string ToJson(const T& value) {
        return engine::JsonForm::Write(value).Dump();
    }

    template <class T>
    static T FromJson(std::string_view text) {
        return engine::JsonForm::Read<T>(engine::Json::Parse(text));
    }
};

}  // namespace Morwen::Utils
