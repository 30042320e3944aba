#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace BraskEngine {

/// How urgent a resource is to load and how long it should live, by its type suffix (BundleNames.h).
class ResourceTypePriority {
public:
    enum class LifeType { Ordinary = 0, Mark = 1, NeverDies = 3 };

    static void InitPriority();
    /// 0 for a suffix that has none.
    static int GetPriority(std::string_view ext);

    /// Reads the list from the start-up string table. Throws when its count is not a whole number.
    static void InitNeverDieConf();
    static LifeType GetLifeType(std::string_view Ext, std::string_view OutResourceName, std::string_view resourceName);

    static inline std::map<std::string, int, std::less<>> PriorityList;
    static inline std::vector<std::string> NeverDieList;  ///< Resource names, in lower case.
};

}  // namespace BraskEngine
