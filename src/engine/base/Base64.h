#pragma once

#include <string>
#include <string_view>

/// The standard alphabet, with padding.
namespace engine::Base64 {

std::string Encode(std::string_view bytes);
/// Skips white space, and throws on anything else that does not belong.
std::string Decode(std::string_view text);

}  // namespace engine::Base64
