#pragma once

#include <string>
#include <string_view>

namespace BraskClient {

constexpr std::string_view kMaskedSecret = "***";

/// Makes an answer fit for the log: hides the values of tickets, tokens, passwords, keys and signatures in a JSON text.
/// It also reaches into JSON that is carried inside a string, and into a text that is broken or cut short.
std::string MaskSecrets(std::string_view json);

}  // namespace BraskClient
