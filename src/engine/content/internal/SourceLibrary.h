#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Importer.h"

namespace engine {

class Class;

/// A source file after its import. Its assets are checked.
struct ImportedFile {
    std::deque<ImportedAsset> assets;
    std::set<std::string> inputs;  ///< Every file that the import read, or looked for.
};

/// The source files of one packer. Imports each at most once, and notes what each import depends on.
class SourceLibrary {
public:
    explicit SourceLibrary(std::string folder) : m_folder(std::move(folder)) {}

    void AddGenerated(std::string path, std::string content);

    bool HasFile(std::string_view path);
    std::string ReadFile(std::string_view path);
    Json OptionsOf(std::string_view path);
    /// Empty for a missing file.
    const std::string& DigestOf(const std::string& path);

    const ImportedFile& Imported(const std::string& path);

    /// Turns the text of a reference in the file `from` into a path below the source folder, with its "#name".
    static std::string Rebase(std::string_view reference, std::string_view from);
    /// The part before the "#".
    static std::string FileOf(std::string_view assetPath);
    /// The file's asset that the path names and a field of the class can hold. Throws when there is none.
    static const ImportedAsset& Pick(const std::deque<ImportedAsset>& assets, std::string_view assetPath,
                                     const Class& wanted);

private:
    struct ActiveImport {
        std::string path;
        std::set<std::string> inputs;
    };

    ImportedFile RunImport(const std::string& path);
    Json ReadOptions(const std::string& path);

    std::string m_folder;
    std::map<std::string, std::string, std::less<>> m_generated;
    std::map<std::string, std::string> m_digests;
    std::map<std::string, ImportedFile> m_imported;
    std::vector<ActiveImport> m_active;  ///< Each was started by the one before it.
};

}  // namespace engine
