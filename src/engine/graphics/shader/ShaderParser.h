#pragma once

#include "engine/graphics/shader/ShaderDefinition.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Gives the text of the file at a path below the source folder, or nothing when there is none.
using IncludeReader = std::function<std::optional<std::string>(const std::string& path)>;

/// Reads the directives of a shader or a compute shader (docs/shaders.md) and expands its includes. The GLSL is left
/// to the driver. Throws with the file and line of a fault. Without a reader only the engine's files can be included.
ShaderDefinition ParseShader(std::string_view text, const std::string& path, const IncludeReader& readInclude = {});

/// The name that ParseShader gives, where the file declares it itself: its last "#pragma shader", or else the stem of
/// its path. Reads no include and checks nothing, so it costs a fraction of a parse.
std::string ShaderNameOf(std::string_view text, const std::string& path);

}  // namespace engine
