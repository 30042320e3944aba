/*
 * Asks for a byte range and judges the answer, so that a caller can tell a partial body from the
 * whole file.
 */
#include "engine/web/HttpOptions.h"

#include <fmt/core.h>

#include "engine/base/Error.h"

namespace engine {

void HttpOptions::SetRange(int64_t first, int64_t last) {
    // SetRange(100, 199) gives "bytes=100-199", and SetRange(100) gives "bytes=100-".
    headers["Range"] = fmt::format("bytes={}-{}", first, last < 0 ? "" : std::to_string(last));
}

bool HttpResponse::ContinuesAt(int64_t offset) const {
    constexpr int kWhole = 200;
    constexpr int kPartial = 206;
    const std::string range = headers.GetOr("Content-Range");
    // The dash in the prefix matters: for offset 500, "bytes 5000-" must not match.
    if (status != kWhole && (status != kPartial || !range.starts_with(fmt::format("bytes {}-", offset)))) {
        throw Error("The bytes from {} on were asked for, but the answer is '{}' with the range '{}'.", offset,
                    StatusLine(), range);
    }
    return status == kPartial;
}

std::string HttpResponse::StatusLine() const {
    return std::string(Text::TrimEnd(fmt::format("HTTP/1.1 {} {}", status, statusText)));
}

}  // namespace engine
