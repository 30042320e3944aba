#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Bundle.h"
#include "engine/content/Package.h"
#include "tests/support/Folders.h"

namespace test {

/// Packs inline sources in this process and loads them from real bundles.
///
///     PackedContent content({{"Lamp.prefab", R"({"components": {"Light": {}}})"}});
///     GameObject& lamp = content.Load<GameObject>("Lamp.prefab");
///
/// The first `Load` or `Open` packs. An error in a source is thrown from there.
class PackedContent {
public:
    struct Source {
        std::string path;
        std::string content;
    };

    /// Holds the sources that were given no other bundle. While it is open, `Resources` finds those below "Resources/".
    static constexpr std::string_view kMainBundle = engine::Package::kBuiltInBundle;

    PackedContent(std::initializer_list<Source> sources = {});

    /// A file that no importer claims, such as an include or a ".options" file, is only there to be read.
    PackedContent& Add(std::string_view path, std::string_view content, std::string_view bundle = kMainBundle);
    /// Copies a file from the disk.
    PackedContent& AddFile(std::string_view path, std::string_view from, std::string_view bundle = kMainBundle);

    /// Writes the bundles, if a source has changed since the last time.
    void Pack();
    std::string BundlePath(std::string_view bundle = kMainBundle);
    /// Opens every bundle that is not open, which also makes their scenes loadable by name, and returns this one.
    engine::Bundle& Open(std::string_view bundle = kMainBundle);
    /// Unloads every bundle with its assets.
    void Unload();

    /// Takes a path, with "#name" for a sub-asset. Throws when there is no such asset.
    template <class T>
    T& Load(std::string_view path) {
        return static_cast<T&>(Load(path, engine::ClassOf<T>()));
    }

private:
    struct Plan {
        std::string bundle;
        std::vector<std::string> sources;
        std::shared_ptr<engine::Bundle> opened;
    };

    engine::Object& Load(std::string_view path, const engine::Class& type);
    Plan& PlanOf(std::string_view bundle);

    TempFolder m_folder;
    std::vector<Plan> m_plans;
    bool m_isPacked = false;
};

}  // namespace test
