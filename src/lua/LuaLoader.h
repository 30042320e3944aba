#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/script/ScriptSource.h"

namespace engine {
class Bundle;
}

namespace BraskClient {

/// Turns a script's name into its bytes. A loose file in the data folder wins over the Lua bundle, but only one that
/// the scan has seen or that has been announced since.
class LuaLoader : public engine::ScriptSource {
public:
    /// The Lua bundle's file name, and its key here.
    static constexpr const char* kBundleKey = "lua";
    /// Where the Lua bundle holds its scripts compiled, each under its source's name.
    static constexpr std::string_view kCompiledFolder = "Compiled/";

    /// The data folder that the scanned paths are relative to, with its final slash.
    static inline std::string basePath;

    /// The newest loader; null once that is gone.
    static LuaLoader* Instance() { return s_instance; }

    LuaLoader();
    ~LuaLoader() override;
    LuaLoader(const LuaLoader&) = delete;
    LuaLoader& operator=(const LuaLoader&) = delete;

    /// Searches `basePath` + `shortPath`. Add these before any other search path.
    void AddSearchFolder(const std::string& shortPath);
    void AddBundle(const std::string& fileType, std::shared_ptr<engine::Bundle> bundle);
    /// For the PC debug mode: every script is then read straight from the disk.
    void SetSourceFolder(std::string folder) { m_sourceFolder = std::move(folder); }

    /// Lists the loose files, once.
    void GetLuasFile();
    /// Announces a file that was written after the scan.
    void AddLuaFileSet(std::string patchPath);

    /// The full path of a listed file. An empty name gives the empty text.
    std::optional<std::string> FindFile(std::string_view fileName) const;
    /// The source of a script.
    std::optional<std::string> ReadFile(std::string_view fileName) override;
    /// What a state runs: a loose file as source, which nothing has checked as the bundle is, else the bundle's
    /// compiled script, else its source.
    std::optional<Script> ReadScript(std::string_view fileName) override;
    std::optional<std::string> ReadBytesFromAssetBundleFile(const std::string& fileType,
                                                            std::string_view fileName) const;

    /// Unlike the reads, these look at the disk itself.
    bool ExistFile(std::string_view fileName, std::string_view searchPath) const;
    std::optional<std::string> FindFileBySearchPath(std::string_view fileName, std::string_view sPath) const;
    bool ExistFileInAssetBundleFile(const std::string& fileType, std::string_view fileName) const;

    /// Logs where each script comes from.
    bool m_debug = false;

private:
    void ScanSearchPath(const std::string& searchPath);
    std::optional<std::string> ReadLooseFile(std::string_view fileName);
    std::optional<std::string> ReadCompiledFromBundle(std::string_view fileName) const;
    engine::Bundle* FindBundle(const std::string& fileType) const;
    std::string AssetName(std::string_view fileName) const;

    static inline LuaLoader* s_instance = nullptr;

    std::vector<std::string> m_shortPaths;  ///< Parallel to the first search paths.
    std::unordered_map<std::string, std::shared_ptr<engine::Bundle>> m_bundles;
    std::string m_sourceFolder;
    std::string m_assetsBundlerPath;
    std::unordered_set<std::string> luaFileSet;
    bool m_hasGetCrc = false;  ///< The scan has run.
};

}  // namespace BraskClient
