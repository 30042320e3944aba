#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::Url {

/// For a value in a query or a form: a space becomes "+", and all but letters, digits and "-_.~" becomes "%XX".
std::string Escape(std::string_view text);
/// A "%" without two hexadecimal digits stands as it is.
std::string Unescape(std::string_view text);

/// For a whole URL that was put together from file names or times: escapes only what may not stand in one.
std::string Normalize(std::string_view url);

/// The file that a "file://" URL or a plain absolute path names, without the query. Nothing for any other URL.
std::optional<std::string> ToLocalPath(std::string_view url);

}  // namespace engine::Url
