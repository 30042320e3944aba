/*
 * Serves the shader files embedded in the program under the path prefix "engine/". One function
 * finds a file's text by its path, and the other gives a map from declared shader names to such
 * paths, built once on first use.
 */
#include "engine/graphics/shader/EngineShaders.h"

#include "engine/base/EmbeddedFile.h"

#include <span>

namespace brask::graphics {
std::span<const engine::EmbeddedFile> EmbeddedFiles();
}

namespace engine {
namespace {

constexpr std::string_view kFolder = "engine/";

OrderedMap<std::string, std::string> ListShaders() {
    constexpr std::string_view kDeclaration = "#pragma shader \"";
    OrderedMap<std::string, std::string> paths;
    for (const EmbeddedFile& file : brask::graphics::EmbeddedFiles()) {
        // A file without the declaration gets no entry. One named "a.shader" that declares "X/Y"
        // is listed as "X/Y" with the path "engine/a.shader".
        if (const size_t start = file.content.find(kDeclaration); start != std::string_view::npos) {
            const std::string_view rest = file.content.substr(start + kDeclaration.size());
            paths[std::string(rest.substr(0, rest.find('"')))] = std::string(kFolder).append(file.name);
        }
    }
    return paths;
}

}  // namespace

std::optional<std::string> ReadEngineShaderFile(std::string_view path) {
    for (const EmbeddedFile& file : brask::graphics::EmbeddedFiles()) {
        if (path.starts_with(kFolder) && path.substr(kFolder.size()) == file.name) {
            return std::string(file.content);
        }
    }
    return std::nullopt;
}

const OrderedMap<std::string, std::string>& EngineShaderPaths() {
    static const OrderedMap<std::string, std::string> s_paths = ListShaders();
    return s_paths;
}

}  // namespace engine
