#pragma once

#include <optional>
#include <string_view>

namespace engine::script {

inline constexpr std::string_view kRuntimeScript = "Runtime.lua";

/// A file of this folder's lua/, such as "Engine/Vector3.lua".
std::optional<std::string_view> FindEmbeddedScript(std::string_view name);

}  // namespace engine::script
