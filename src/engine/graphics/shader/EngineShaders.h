#pragma once

#include "engine/base/OrderedMap.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The text of a file of shaders/engine, by a path that starts with "engine/". Nothing for any other path.
std::optional<std::string> ReadEngineShaderFile(std::string_view path);

/// The path of each shader there, by the name that it declares.
const OrderedMap<std::string, std::string>& EngineShaderPaths();

}  // namespace engine
