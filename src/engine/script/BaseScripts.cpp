/*
 * Gathers a package's scripts from two sources, the files embedded in the program and a fixed list
 * read from disk, and looks up embedded files by name. The runtime script is left out of the
 * gathered list, but the lookup still finds it.
 */
#include "engine/script/BaseScripts.h"

#include <algorithm>
#include <span>

#include "engine/base/EmbeddedFile.h"
#include "engine/base/Files.h"
#include "engine/script/internal/EmbeddedScripts.h"

namespace brask::script {
std::span<const engine::EmbeddedFile> EmbeddedFiles();
}

namespace engine {
namespace {

constexpr std::string_view kLibraryFolder = "/usr/share/lua/5.1";
constexpr const char* kLibraryScripts[] = {
    "ltn12.lua",          "mime.lua",        "re.lua",          "socket.lua",    "socket/ftp.lua",
    "socket/headers.lua", "socket/http.lua", "socket/smtp.lua", "socket/tp.lua", "socket/url.lua",
};

}  // namespace

std::vector<ScriptFile> BaseScripts() {
    std::vector<ScriptFile> scripts;
    for (const EmbeddedFile& file : brask::script::EmbeddedFiles()) {
        if (file.name != script::kRuntimeScript) {
            scripts.push_back({std::string(file.name), std::string(file.content)});
        }
    }
    // The subfolder stays in the name: "socket/url.lua" is read from that path below the library
    // folder and stored under the same name.
    for (const char* name : kLibraryScripts) {
        scripts.push_back({name, Files::Read(Files::Join(kLibraryFolder, name))});
    }
    // Makes the result independent of the order of embedding. Names compare character by
    // character, so "socket.lua" comes before "socket/ftp.lua".
    std::sort(scripts.begin(), scripts.end(),
              [](const auto& left, const auto& right) { return left.name < right.name; });
    return scripts;
}

std::optional<std::string_view> script::FindEmbeddedScript(std::string_view name) {
    for (const EmbeddedFile& file : brask::script::EmbeddedFiles()) {
        if (file.name == name) {
            return file.content;
        }
    }
    return std::nullopt;
}

}  // namespace engine
