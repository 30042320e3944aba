#pragma once

#include <optional>
#include <string>
#include <string_view>

/// "compareMd5.json": the md5 of each file that has been verified on disk, under its save name, and a few other keys.
/// A thread writes changes out, at most every two seconds, and a crash leaves the last whole file.
/// Any thread may use it, once the main thread has asked for `Define::DataPath`.
class AutoSaveDict {
public:
    /// Loads the file. Getting and setting do so on first use.
    static void Init();

    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    /// The value of `key`, or nothing when the store has no such key.
    static std::optional<std::string> Find(std::string_view key);
    static void SetString(const std::string& key, const std::string& value);
    /// Drops the key, as the record of a file that has proved damaged.
    static void Remove(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);

    /// Returns once the disk has all changes. It also runs when the application quits.
    static void Flush();
    /// Empties the store, and deletes its file.
    static void DeleteAll();
};
