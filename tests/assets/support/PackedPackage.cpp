/*
 * Writes inline sources to a temporary folder, runs the package builder on them and can make the
 * result the running application's package. Sources, package and persistent data lie in separate
 * subfolders of that one folder.
 */
#include "tests/assets/support/PackedPackage.h"

#include "assets/AssetBundleFileManager.h"
#include "engine/base/Files.h"
#include "engine/content/Package.h"
#include "engine/device/Preferences.h"

namespace test {

using namespace BraskEngine;
using namespace engine;

PackedPackage::PackedPackage(std::initializer_list<std::pair<std::string_view, std::string_view>> sources) {
    // Written first, so that a description among the sources overwrites this empty one.
    Add(PackageDescription::kFile, "{}");
    for (const auto& [path, content] : sources) {
        Add(path, content);
    }
}

// A save holds the store's file lock while it writes, and one that starts later finds nothing new to write.
PackedPackage::~PackedPackage() {
    Preferences::Save();
}

PackedPackage& PackedPackage::Add(std::string_view path, std::string_view content) {
    // A path that was added before gets the new content, which is how a test changes a source
    // between two packs.
    Files::Write(Files::Join(SourceFolder(), path), content);
    return *this;
}

PackedPackage& PackedPackage::AddFile(std::string_view path, std::string_view from) {
    return Add(path, Files::Read(from));
}

PackageReport PackedPackage::Pack() {
    // Each call uses a new builder on the same two folders, so no builder state is carried in
    // memory from one pack to the next.
    return PackageBuilder(SourceFolder(), PackageFolder()).Build();
}

void PackedPackage::Install(RuntimePlatform platform) {
    // The package has to exist on disk before it can be opened.
    Pack();
    Package::Open(PackageFolder());
    Application::Configure({platform, PackageFolder(), PersistentFolder(), {"brask"}});
}

std::string PackedPackage::StreamingFile(std::string_view name) const {
    return Files::Join(Files::Join(PackageFolder(), Package::kStreamingFolder), name);
}

std::string PackedPackage::BundleFile(std::string_view bundleName) const {
    return StreamingFile(AssetBundleFileManager::InPackageBasePath().append(bundleName));
}

}  // namespace test
