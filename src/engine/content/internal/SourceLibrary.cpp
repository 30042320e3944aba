/*
 * Gives access to source files, generated or on disk, and imports them on demand. `Imported`
 * answers from a cache or calls `RunImport`, and importers can come back here for other files, so
 * running imports form a stack in `m_active`. `HasFile` notes each path it is asked about as an
 * input of the innermost import, and reading goes through it. When a nested import is used, its
 * inputs are added to those of the import around it.
 */
#include "engine/content/internal/SourceLibrary.h"

#include <filesystem>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Md5.h"
#include "engine/base/Text.h"
#include "engine/content/internal/AssetChecker.h"
#include "engine/content/internal/SavedForm.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr std::string_view kOptionsSuffix = ".options";
constexpr std::string_view kFolderOptions = "folder.options";

bool Fits(const ImportedAsset& asset, const Class& wanted) {
    const Class& actual = SavedForm::AssetClass(asset.className);
    // A template also fits a field that wants a component, provided that it really has one of that
    // class.
    if (&actual == &ClassOf<GameObject>() && wanted.IsA(ClassOf<Component>())) {
        return AssetChecker::FindPart(asset.fields, wanted, {}).has_value();
    }
    return actual.IsA(wanted);
}

}  // namespace

void SourceLibrary::AddGenerated(std::string path, std::string content) {
    m_generated[std::move(path)] = std::move(content);
}

bool SourceLibrary::HasFile(std::string_view path) {
    if (!m_active.empty()) {
        // Noted before the check, so a file that is absent becomes an input too: its absence
        // shapes the result as much as its content would.
        m_active.back().inputs.emplace(path);
    }
    return m_generated.contains(path) || (Files::IsSafeName(path) && Files::IsFile(Files::Join(m_folder, path)));
}

std::string SourceLibrary::ReadFile(std::string_view path) {
    if (!HasFile(path)) {
        throw Error("there is no file '{}' in the source folder", path);
    }
    const auto generated = m_generated.find(path);
    // Generated content wins over a file on disk with the same path.
    return generated != m_generated.end() ? generated->second : Files::Read(Files::Join(m_folder, path));
}

const std::string& SourceLibrary::DigestOf(const std::string& path) {
    // Worked out once for each path. A path without a file keeps an empty digest, which differs
    // from that of an empty file, as MD5 gives a digest even for no bytes.
    const auto [digest, isNew] = m_digests.try_emplace(path);
    if (isNew && HasFile(path)) {
        digest->second = Md5::Digest(ReadFile(path));
    }
    return digest->second;
}

// Merges options from general to specific, later ones replacing earlier ones. For
// "art/ui/star.png" it reads "folder.options", "art/folder.options", "art/ui/folder.options" and
// last "art/ui/star.png.options". A folder's file has a section for each extension, while the last
// one applies whole.
Json SourceLibrary::OptionsOf(std::string_view path) {
    Json options = Json::Object{};
    const auto adopt = [&](const Json::Object& members) {
        for (const auto& [name, value] : members) {
            options.Set(name, value);
        }
    };
    const std::string extension = Text::ToLower(Files::ExtensionOf(path));
    size_t folderLength = 0;
    do {
        adopt(ReadOptions(fmt::format("{}{}", path.substr(0, folderLength), kFolderOptions)).GetObject(extension));
        // For "art/ui/star.png" the length goes 0, 4, 7; then `find` gives `npos`, and adding 1
        // wraps to 0, which ends the loop.
        folderLength = path.find('/', folderLength) + 1;
    } while (folderLength > 0);
    adopt(ReadOptions(fmt::format("{}{}", path, kOptionsSuffix)).AsObject());
    return options;
}

Json SourceLibrary::ReadOptions(const std::string& path) {
    try {
        return HasFile(path) ? Json::Parse(ReadFile(path)).AsObject() : Json::Object{};
    } catch (const std::exception& error) {
        throw Error("{}: {}", path, error.what());
    }
}

const ImportedFile& SourceLibrary::Imported(const std::string& path) {
    auto found = m_imported.find(path);
    if (found == m_imported.end()) {
        // Stored only once the import has succeeded, so a failed one runs again when next asked
        // for.
        found = m_imported.emplace(path, RunImport(path)).first;
    }
    if (!m_active.empty()) {
        // Done for cached results as well, since the outer import depends on these files no matter
        // who read them first.
        m_active.back().inputs.insert(found->second.inputs.begin(), found->second.inputs.end());
    }
    return found->second;
}

ImportedFile SourceLibrary::RunImport(const std::string& path) {
    // If a file needs another that in turn needs the first, the first is still on the stack here,
    // and the error replaces endless recursion.
    for (const ActiveImport& active : m_active) {
        if (active.path == path) {
            throw Error("'{}' would contain itself", path);
        }
    }
    m_active.push_back({path});
    try {
        Import import(*this, path);
        Importers::RunImporters(import);
        AssetChecker checker(import);
        checker.CheckAll();
        if (const ImportedAsset* main = import.Find({}); main && main->className == ImportedAsset::kScene) {
            Importers::RunSceneSteps(import);
            // The scene steps run on assets that were already checked and can change them, so the
            // check is repeated.
            checker.CheckAll();
        }
        // Nested imports have popped their entries by now, so the back of the stack is this
        // import's again. Its inputs must be moved out before the pop.
        ImportedFile file = {std::move(import.Assets()), std::move(m_active.back().inputs)};
        m_active.pop_back();
        return file;
    } catch (const std::exception& error) {
        m_active.pop_back();
        throw Error("{}: {}", path, error.what());
    }
}

// Makes a reference found in `from` relative to the source folder. In "art/ui/a.png", "../b.png#x"
// becomes "art/b.png#x" and "#x" becomes "art/ui/a.png#x", while "b.png" stays as it is. This
// works on the text alone, without looking at the disk.
std::string SourceLibrary::Rebase(std::string_view reference, std::string_view from) {
    const std::string file = FileOf(reference);
    const std::string_view subAsset = reference.substr(file.size());
    if (file.empty()) {
        return fmt::format("{}{}", from, subAsset);
    }
    const bool isRelative = file.starts_with("./") || file.starts_with("../");
    const std::filesystem::path start = isRelative ? Files::FolderOf(from) : "";
    return fmt::format("{}{}", (start / file).lexically_normal().string(), subAsset);
}

std::string SourceLibrary::FileOf(std::string_view assetPath) {
    return std::string(assetPath.substr(0, assetPath.find('#')));
}

const ImportedAsset& SourceLibrary::Pick(const std::deque<ImportedAsset>& assets, std::string_view assetPath,
                                         const Class& wanted) {
    const size_t mark = assetPath.find('#');
    const std::string_view name = mark == std::string_view::npos ? "" : assetPath.substr(mark + 1);
    for (const ImportedAsset& asset : assets) {
        // Without a name after the mark, the first asset of a fitting class is taken, so the order
        // in which importers add assets matters.
        if ((name.empty() || asset.name == name) && Fits(asset, wanted)) {
            return asset;
        }
    }
    std::vector<std::string> present;
    for (const ImportedAsset& asset : assets) {
        present.push_back(asset.name.empty() ? asset.className : fmt::format("#{} ({})", asset.name, asset.className));
    }
    throw Error("'{}' is no {}; the file holds {}", assetPath, wanted.Name(), Text::Join(present, ", "));
}

}  // namespace engine
