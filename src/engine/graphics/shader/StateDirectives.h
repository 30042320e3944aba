#pragma once

#include "engine/graphics/shader/ShaderDefinition.h"

#include <span>
#include <string>
#include <string_view>

namespace engine {

/// Applies a directive such as `blend One [_DstBlend]` to the pass. False when it is none of those that set state.
/// Throws when its arguments are wrong.
bool ApplyStateDirective(std::string_view directive, std::span<const std::string> arguments, PassDefinition& pass);

}  // namespace engine
