#pragma once

#include <string_view>

namespace engine {

/// A file compiled into the program. A folder built with `EMBED` declares
/// `std::span<const engine::EmbeddedFile> EmbeddedFiles();` in its `brask::` namespace, and the build defines it.
struct EmbeddedFile {
    std::string_view name;  ///< Relative to the embedded folder, with forward slashes.
    std::string_view content;
};

}  // namespace engine
