#include "engine/web/HttpOptions.h"

#include <fmt/core.h>

namespace engine {

void HttpOptions::SetRange(int64_t first, int64_t last) {
    headers["Range"] = fmt::format("bytes={}-{}", first, last < 0 ? "" : std::to_string(last));
}

std::string HttpResponse::StatusLine() const {
    return std::string(Text::TrimEnd(fmt::format("HTTP/1.1 {} {}", status, statusText)));
}

}  // namespace engine
