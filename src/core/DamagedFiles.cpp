#include "core/DamagedFiles.h"

#include "core/Debugger.h"
#include "core/Define.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"

using namespace engine;

namespace {

/// Bundles are named by "file:///" URLs as well as by paths; such a URL may have one slash too many.
std::string_view WithoutScheme(std::string_view path) {
    constexpr std::string_view kScheme = "file://";
    if (path.starts_with(kScheme)) {
        path.remove_prefix(kScheme.size());
    }
    while (path.starts_with("//")) {
        path.remove_prefix(1);
    }
    return path;
}

}  // namespace

void DamagedFiles::Report(const std::string& path, std::string_view why) {
    const std::string file(WithoutScheme(path));
    if (!IsDownloaded(file)) {
        Debugger::LogError(Concat("A file of the package is damaged: ", file, " (", why, ")"));
        return;
    }
    Debugger::LogError(Concat("A downloaded file is damaged, and is fetched again: ", file, " (", why, ")"));
    if (Files::Exists(file) && !Files::Remove(file)) {
        Debugger::LogError("The damaged file could not be deleted: " + file);
    }
    if (Forget) {
        Forget(file);
    }
}

bool DamagedFiles::IsDownloaded(std::string_view path) {
    return WithoutScheme(path).starts_with(BraskClient::Define::DownLoadPath());
}
