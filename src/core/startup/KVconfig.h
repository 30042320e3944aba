#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Routine.h"

/// The numbered texts and small settings of "local.conf", which the client needs before Lua runs. The packaged file is
/// copied to the persistent folder on first use, where a hot update may replace it. Main thread only.
class KVconfig {
public:
    static constexpr std::string_view kFileName = "local.conf";

    /// Empties the table, makes sure that the working copy exists, and loads it.
    static engine::Routine LoadBootStringConf();
    /// Loads the working copy over what the table holds.
    static void ReloadData();
    /// Takes lines of the form "id=text". Bad ones are logged and skipped.
    static void OnLoad(std::span<const std::string> lines);

    /// The text with its "{0}" placeholders filled. Failures give "No Load Conf", "No KVConfig" or "Unknown:" + id.
    static std::string GetStrById(int id, const std::vector<std::string>& arguments = {});

private:
    static inline std::unordered_map<int, std::string> DicStr;
};
