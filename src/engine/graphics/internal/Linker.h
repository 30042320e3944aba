#pragma once

#include "engine/graphics/internal/Program.h"

namespace engine::gl {

/// Compiles the code once for each stage, and links. Throws the driver's complaints, each with its file and line.
OwnedProgram Link(const ShaderCode& code, std::span<const Program::Stage> stages);

}  // namespace engine::gl
