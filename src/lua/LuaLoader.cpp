#include "lua/LuaLoader.h"

#include <algorithm>

#include "core/Debugger.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/content/Bundle.h"
#include "engine/content/TextAsset.h"
#include "lua/LuaScriptMgr.h"

namespace BraskClient {

using namespace engine;

namespace {

/// The search paths that Lua brings along, which hold none of the game's scripts.
bool IsDefaultFolder(std::string_view folder) {
    return folder == "./" || folder.starts_with("/usr/local/share") || folder.starts_with("/usr/share");
}

bool IsDataFile(std::string_view name) {
    return name.ends_with(".pb") || name.ends_with(".xml") || name.ends_with(".json");
}

std::string_view WithoutLeadingDots(std::string_view name) {
    return Text::TrimStart(name, "./");
}

std::string RelativeToBase(std::string_view path) {
    return Text::Replace(path, LuaLoader::basePath, "");
}

std::string WithForwardSlashes(std::string_view path) {
    return Text::Replace(path, "\\", "/");
}

}  // namespace

LuaLoader::LuaLoader() : m_assetsBundlerPath(sizeof(void*) == 8 ? "Assets/Lua/" : "Assets/Lua32/") {
    s_instance = this;
}

LuaLoader::~LuaLoader() {
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void LuaLoader::AddSearchFolder(const std::string& shortPath) {
    if (std::find(m_shortPaths.begin(), m_shortPaths.end(), shortPath) == m_shortPaths.end()) {
        AddSearchPath(basePath + shortPath + "?.lua");
        m_shortPaths.push_back(shortPath);
    }
}

void LuaLoader::AddBundle(const std::string& fileType, std::shared_ptr<Bundle> bundle) {
    m_bundles[fileType] = std::move(bundle);
}

void LuaLoader::GetLuasFile() {
    if (m_hasGetCrc || !luaFileSet.empty()) {
        Debugger::Log("GetLuasFile return");
        return;
    }
    Debugger::Log("GetLuasFile start");
    if (!m_sourceFolder.empty()) {
        return;
    }
    for (const std::string& searchPath : SearchPaths()) {
        try {
            ScanSearchPath(searchPath);
        } catch (const std::exception& error) {
            Debugger::Log("Error path:" + searchPath);
            Debugger::Log(Concat("Error msg:", error.what()));
        }
    }
    Debugger::Log("GetLuasFile end");
    m_hasGetCrc = true;
}

void LuaLoader::ScanSearchPath(const std::string& searchPath) {
    if (searchPath.empty()) {
        Debugger::Log("full_paths == null");
        return;
    }
    const std::string folder = searchPath.substr(0, searchPath.find('?'));
    if (IsDefaultFolder(folder)) {
        return;
    }
    if (!Files::IsFolder(folder)) {
        Debugger::Log(searchPath);
        return;
    }
    Debugger::Log(folder + " GetFiles Start ");
    const std::vector<std::string> files = Files::ListFiles(folder, Files::Depth::All);
    Debugger::Log(Concat(folder, " lua_files count ", files.size()));
    for (const std::string& file : files) {
        luaFileSet.insert(WithForwardSlashes(RelativeToBase(Files::Join(folder, file))));
    }
    Debugger::Log(Concat("luaFileSet count ", luaFileSet.size()));
}

void LuaLoader::AddLuaFileSet(std::string patchPath) {
    for (const char* width : {"_32", "_64"}) {
        if (patchPath.starts_with(width)) {
            patchPath = Text::Replace(patchPath, width, "");
            break;
        }
    }
    luaFileSet.insert(WithForwardSlashes(patchPath));
}

std::optional<std::string> LuaLoader::FindFile(std::string_view fileName) const {
    if (fileName.empty()) {
        return "";
    }
    for (const std::string& pattern : SearchPaths()) {
        std::string candidate = Expand(pattern, fileName);
        if (luaFileSet.contains(RelativeToBase(candidate))) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> LuaLoader::ReadFile(std::string_view fileName) {
    try {
        if (auto loose = ReadLooseFile(fileName)) {
            return loose;
        }
        const std::string name = WithExtension(WithoutLeadingDots(fileName));
        auto packaged = ReadBytesFromAssetBundleFile(kBundleKey, LuaScriptMgr::BraskLuaPath + name);
        return packaged ? std::move(packaged)
                        : ReadBytesFromAssetBundleFile(kBundleKey, LuaScriptMgr::BindingLuaPath + name);
    } catch (const LuaError&) {
        Debugger::LogError(Concat("ReadFile Failed ", fileName));
        return std::nullopt;
    }
}

std::optional<ScriptSource::Script> LuaLoader::ReadScript(std::string_view fileName) {
    try {
        if (auto loose = ReadLooseFile(fileName)) {
            return Script{.code = std::move(*loose)};
        }
        const std::string name = WithExtension(WithoutLeadingDots(fileName));
        for (const std::string& folder : {LuaScriptMgr::BraskLuaPath, LuaScriptMgr::BindingLuaPath}) {
            if (auto compiled = ReadCompiledFromBundle(folder + name)) {
                return Script{.code = std::move(*compiled), .isCompiled = true};
            }
            if (auto packaged = ReadBytesFromAssetBundleFile(kBundleKey, folder + name)) {
                return Script{.code = std::move(*packaged)};
            }
        }
        return std::nullopt;
    } catch (const LuaError&) {
        Debugger::LogError(Concat("ReadFile Failed ", fileName));
        return std::nullopt;
    }
}

std::optional<std::string> LuaLoader::ReadCompiledFromBundle(std::string_view fileName) const {
    // A bundle packed before scripts came compiled has none, which is no fault: its source is there.
    const std::string compiledName = Concat(kCompiledFolder, fileName);
    return ExistFileInAssetBundleFile(kBundleKey, compiledName) ? ReadBytesFromAssetBundleFile(kBundleKey, compiledName)
                                                                : std::nullopt;
}

std::optional<std::string> LuaLoader::ReadLooseFile(std::string_view fileName) {
    if (!m_sourceFolder.empty()) {
        return ScriptSource::ReadFile(fileName);
    }
    const std::optional<std::string> path = FindFile(fileName);
    if (m_debug) {
        Debugger::Log(Concat("LuaLoader ", fileName, " from ", path.value_or("the bundle")));
    }
    return path ? Files::TryRead(*path) : std::nullopt;
}

std::optional<std::string> LuaLoader::ReadBytesFromAssetBundleFile(const std::string& fileType,
                                                                   std::string_view fileName) const {
    Bundle* bundle = FindBundle(fileType);
    if (!bundle) {
        return std::nullopt;
    }
    const std::string assetName = AssetName(fileName);
    Handle<TextAsset> asset;
    try {
        asset = bundle->LoadAsset<TextAsset>(assetName);
    } catch (const std::exception& error) {
        Debugger::LogError(Concat(assetName, "  ", error.what()));
    }
    if (!asset) {
        Debugger::Log("ReadBytesFromAssetBundleFile 3:" + assetName);
        return std::nullopt;
    }
    std::string bytes = asset->Bytes();
    DestroyImmediate(asset);
    return bytes;
}

bool LuaLoader::ExistFile(std::string_view fileName, std::string_view searchPath) const {
    try {
        const std::string path = FindFileBySearchPath(fileName, searchPath).value_or("");
        Debugger::Log("LuaLoader path:" + path);
        if (!path.empty()) {
            return true;
        }
        Debugger::Log(Concat("LuaLoader ExistFile bundleFile:", fileName));
        const std::string_view name = WithoutLeadingDots(fileName);
        return ExistFileInAssetBundleFile(kBundleKey, IsDataFile(name) ? Concat(LuaScriptMgr::BraskLuaPath, name)
                                                                       : Concat(searchPath, WithExtension(name)));
    } catch (const LuaError&) {
        Debugger::LogError(Concat("Exist Failed ", fileName));
        return false;
    }
}

std::optional<std::string> LuaLoader::FindFileBySearchPath(std::string_view fileName, std::string_view sPath) const {
    if (fileName.empty()) {
        return "";
    }
    if (fileName.starts_with('/')) {
        return WithExtension(fileName);
    }
    for (size_t index = 0; index < m_shortPaths.size(); ++index) {
        std::string candidate = Expand(SearchPaths()[index], fileName);
        if (m_shortPaths[index] == sPath && Files::IsFile(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

bool LuaLoader::ExistFileInAssetBundleFile(const std::string& fileType, std::string_view fileName) const {
    const Bundle* bundle = FindBundle(fileType);
    return bundle && bundle->Contains(AssetName(fileName));
}

Bundle* LuaLoader::FindBundle(const std::string& fileType) const {
    const auto found = m_bundles.find(fileType);
    return found == m_bundles.end() ? nullptr : found->second.get();
}

std::string LuaLoader::AssetName(std::string_view fileName) const {
    return Concat(m_assetsBundlerPath, fileName, ".bytes");
}

}  // namespace BraskClient
