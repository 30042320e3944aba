#pragma once

#include "engine/graphics/shader/ShaderDefinition.h"

#include <string>
#include <string_view>

namespace engine {

class Import;

/// Checks the directives, and packs the text with the includes that are not the engine's.
void ImportShader(Import& import, std::string_view className);
ShaderDefinition DecodeShader(std::string_view payload);
/// What DecodeShader would name it, from the shader's own file alone.
std::string ShaderNameOfPayload(std::string_view payload);

}  // namespace engine
