#pragma once

#include <string>
#include <string_view>

#include "engine/object/ClassBuilder.h"

namespace engine {

/// The player's small saved values. A key holds one kind of value: reading it as another gives the fallback.
/// Changes are written in the background after their frame, so a crash loses that frame's at most. Until the
/// application is configured they live in memory only. Any thread may use them.
class Preferences {
    BRASK_CLASS(Preferences)

public:
    /// Replaces all values by the file's, and saves there from now on. A damaged file is set aside with a warning.
    static void Open(std::string_view path);

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Returns once the disk has them, or throws.
    static void Save();
    /// The frame loop calls it.
    static void SaveChangesInBackground();
};

}  // namespace engine
