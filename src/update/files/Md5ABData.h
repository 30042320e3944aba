#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/Routine.h"

/// The short md5 of each file in the installed package, from "md5ab.conf". Main thread only.
class Md5ABData {
public:
    static constexpr std::string_view kFileName = "md5ab.conf";
    static constexpr std::string_view kNoFile = "No File";

    /// Loads once in a process, from a copy in the persistent folder that it makes when there is none.
    static engine::Routine LoadABMd5Conf();
    /// "No Load Conf" while the record is empty, and `kNoFile` for a file that the package lacks.
    static std::string GetMd5ById(const std::string& id);

    /// Takes lines of the form "name=md5". Bad ones are logged and skipped.
    static void OnLoad(std::span<const std::string> lines);
    /// Loads any file.
    static void Test(std::string_view userPath);
    static void ClearAll() { DicStr.clear(); }

private:
    static inline std::unordered_map<std::string, std::string> DicStr;
    static inline bool IsLoaded = false;
};
