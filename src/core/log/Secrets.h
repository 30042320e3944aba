#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace BraskClient {

constexpr std::string_view kMaskedSecret = "***";

/// The most of an outside text that one log line carries.
constexpr size_t kLoggedBodyBytes = 1024;

/// Makes a text fit for the log: hides the values of tickets, tokens, passwords, keys, cookies and signatures behind
/// JSON names (in double or single quotes, escaped or not), the names of query strings and form posts ("a=1&pwd=2"),
/// Lua's table fields (`pwd="2"`, `auth = {...}`), header lines ("Authorization: Bearer 2") and "name: value" text; an
/// object, array or table under such a name is hidden whole. It also reaches into JSON that is carried inside a string
/// or percent-encoded in a query, and into a text that is broken or cut short. `Debugger` applies it to every line.
std::string MaskSecrets(std::string_view text);

/// Appends `text` to `line` as `MaskSecrets` gives it, copying it straight when it cannot hold a secret.
void AppendMasked(std::string& line, std::string_view text);

/// A text from a server or a file as one log line takes it: whole when it is short, else its first
/// `kLoggedBodyBytes` (never splitting a character) followed by its length, "... (N bytes)".
std::string LoggedBody(std::string_view body);

}  // namespace BraskClient
