#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/object/ClassBuilder.h"

namespace BraskEngine {

/// The player's preferences with fixed defaults, and small files. File failures go to the engine's log, not the caller.
class LocalSave {
    BRASK_CLASS(LocalSave)

public:
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void Clear();
    static void Save();

    /// A missing key reads as "", -1, -1 and false.
    static std::string GetString(std::string_view key);
    static int GetInt(std::string_view key);
    static float GetFloat(std::string_view key);
    static bool GetBool(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetBool(std::string_view key, bool value);
    static void SetSoundOpen(int value);

    /// These take a full path.
    static bool MakeSureDir(std::string_view filePath);
    static bool SaveFile(std::string_view filePath, std::string_view bytes);
    static std::optional<std::string> GetFileByBytes(std::string_view filePath);

    /// These take a name below `GetLocalPath`, which it cannot leave.
    static std::string GetLocalPath();
    static bool ExistFile(std::string_view fileName);
    static bool SaveFilePersist(std::string_view fileName, std::string_view bytes);
    static std::optional<std::string> GetFileByBytesPersist(std::string_view fileName);
    static std::string GetFilePersist(std::string_view fileName);
};

}  // namespace BraskEngine
