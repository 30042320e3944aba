#include "host/NativeLibraries.h"

#include <dlfcn.h>
#include <fmt/core.h>
#include <link.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/device/Host.h"

using namespace engine;

namespace brask::host {
namespace {

/// The name by which the dynamic loader lists the Lua VM's library.
constexpr std::string_view kLuaVmLibrary = "libluajit";

std::string ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : program.parent_path().string();
}

/// Empty when no loaded library has that name.
std::string FolderOfLoaded(std::string_view libraryName) {
    struct Search {
        std::string_view name;
        std::string folder;
    } search{libraryName, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t /*size*/, void* data) {
            auto& wanted = *static_cast<Search*>(data);
            const std::filesystem::path path(info->dlpi_name ? info->dlpi_name : "");
            if (!path.filename().string().starts_with(wanted.name)) {
                return 0;
            }
            wanted.folder = path.parent_path().string();
            return 1;
        },
        &search);
    return search.folder;
}

std::string NativeLibraryDir() {
    const std::string folder = Settings::GetString("device.nativeLibraryDir", "");
    return folder.empty() ? FolderOfLoaded(kLuaVmLibrary) : folder;
}

/// Libraries stay open once found, as their entries are kept by callers.
class Libraries {
public:
    void* Find(std::string_view library, std::string_view entry) {
        const std::lock_guard lock(m_mutex);
        const auto [place, isNew] = m_handles.try_emplace(std::string(library), nullptr);
        if (isNew) {
            place->second = Open(library);
        }
        return place->second ? dlsym(place->second, std::string(entry).c_str()) : nullptr;
    }

private:
    static void* Open(std::string_view library) {
        const std::string folder = Settings::GetString("host.pluginFolder", ProgramFolder());
        const std::string path = (std::filesystem::path(folder) / fmt::format("lib{}.so", library)).string();
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            Log::Warning(fmt::format("The native plug-in \"{}\" could not be loaded: {}", library, dlerror()));
        }
        return handle;
    }

    std::mutex m_mutex;
    std::map<std::string, void*, std::less<>> m_handles;
};

}  // namespace

void DefineNativeLibraries(HostObject& activity) {
    // Never destroyed: the plug-ins' threads may still run while the program ends.
    static Libraries& s_libraries = *new Libraries;
    Host::DefineNativeLibraries(
        [](std::string_view library, std::string_view entry) { return s_libraries.Find(library, entry); });
    activity.Define("getNativeLibraryDir", &NativeLibraryDir);
}

}  // namespace brask::host
