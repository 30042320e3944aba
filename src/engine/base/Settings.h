#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Json.h"

namespace engine {

/// The package's settings.json and what the command line overrides. Nested objects give keys with dots
/// ("device.model"). Any thread may read and write.
///
/// An override is text, and is read as whatever the caller asks for. A value that cannot be read so throws; the message
/// names the key and never the value, which may be a secret.
class Settings {
public:
    /// Adds the file's values, and gives the file as it was read, for a caller that reads more of it. Overrides win,
    /// whether they were made before or after.
    static Json LoadFile(std::string_view path);
    /// Takes "KEY=VALUE".
    static void Override(std::string_view assignment);
    static void Set(std::string_view key, Json value);

    static bool Has(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static bool GetBool(std::string_view key, bool fallback = false);
    static int GetInt(std::string_view key, int fallback = 0);
    static int64_t GetInt64(std::string_view key, int64_t fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static double GetDouble(std::string_view key, double fallback = 0);
    /// For lists and records; null when absent. Text is parsed.
    static Json GetJson(std::string_view key);
};

}  // namespace engine
