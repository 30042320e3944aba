#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "assets/packaging/PackageBuilder.h"
#include "engine/device/Application.h"
#include "tests/support/Folders.h"

namespace test {

/// Packs inline sources into a whole package (docs/content.md), in this process.
///
///     PackedPackage package({{"UI/Panel.prefab", "{}"}, {"Luas/Main.lua", "return 1"}});
///     package.Install();
///
/// Without a "package.json" among the sources, an empty one is used.
class PackedPackage {
public:
    PackedPackage(std::initializer_list<std::pair<std::string_view, std::string_view>> sources = {});
    /// Waits for a preference save that may still be writing into the folder.
    ~PackedPackage();

    PackedPackage& Add(std::string_view path, std::string_view content);
    /// Copies a file from the disk.
    PackedPackage& AddFile(std::string_view path, std::string_view from);

    /// May be called again after more `Add`s, as for a later version. Throws on a fault in a source.
    BraskEngine::PackageReport Pack();
    /// Packs, and makes this the running application's package, with an empty persistent folder.
    void Install(engine::RuntimePlatform platform = engine::RuntimePlatform::Android);

    std::string SourceFolder() const { return m_folder / "source"; }
    std::string PackageFolder() const { return m_folder / "package"; }
    std::string PersistentFolder() const { return m_folder / "data"; }
    std::string StreamingFile(std::string_view name) const;
    /// The packaged file of a bundle. That of "UI/Panel.prefab" is called "ui_panel___prefab.ab".
    std::string BundleFile(std::string_view bundleName) const;

private:
    TempFolder m_folder;
};

}  // namespace test
