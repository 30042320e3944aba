#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace BraskClient {

/// The lists in program/options/: the client's options, and the settings that `--set` takes. They are compiled into
/// the client, and ./run reads the same files to check a command line before it builds.
namespace OptionLists {

struct Option {
    std::string name;   ///< Such as "--size".
    std::string value;  ///< Such as "WxH"; empty for a flag.
    std::string help;
    std::string shape;   ///< A pattern that the whole value must match; empty for any value.
    std::string advice;  ///< What a refused value is told.
};

/// In the order of the list.
const std::vector<Option>& Options();
/// The option of that name. Throws when the list has none.
const Option& Find(std::string_view name);

bool IsKnownSetting(std::string_view key);
/// For a key that is not known: the known ones that begin as it does, or else the beginnings there are.
std::string KnownSettingsLike(std::string_view key);

}  // namespace OptionLists
}  // namespace BraskClient
