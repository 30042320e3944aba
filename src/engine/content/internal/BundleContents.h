#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Text.h"
#include "engine/content/BundleFile.h"
#include "engine/object/Object.h"

namespace engine {

/// What stands behind a `Bundle`, and may outlive it in loads that are under way: the file, its index by name, and the
/// objects made from it. Entries are numbered as in the file. Main thread only.
class BundleContents : public std::enable_shared_from_this<BundleContents> {
public:
    /// Of several that are open, these give the one opened last. Null when there is none.
    static std::shared_ptr<BundleContents> Named(std::string_view name);
    static std::shared_ptr<BundleContents> WithScene(std::string_view name);
    static int OpenCount();

    explicit BundleContents(std::shared_ptr<const BundleFile> file);

    /// The owner must call it before letting go.
    void Close();
    bool IsOpen() const { return m_file != nullptr; }
    const std::string& Name() const { return m_name; }
    /// Null once closed.
    const std::shared_ptr<const BundleFile>& File() const { return m_file; }
    /// Empty once closed.
    std::span<const AssetEntry> Entries() const;

    /// For links, which also reach unlisted entries.
    std::optional<size_t> FindPath(std::string_view path) const;
    /// These give listed entries that may be, or may have, a `type`; never scenes.
    std::vector<size_t> FindAsset(std::string_view name, const Class* type);
    std::vector<size_t> FindAssets(std::string_view pathPrefix, const Class* type) const;
    std::optional<size_t> FindScene(std::string_view name) const;

    static bool IsScene(const AssetEntry& entry);
    static bool IsSubAsset(const AssetEntry& entry) { return Text::Contains(entry.path, "#"); }

    /// Dead until the entry has been loaded, and after its object was destroyed.
    std::vector<Handle<Object>>& Objects() { return m_objects; }

private:
    template <class T>
    using NameTable = std::unordered_map<std::string_view, T, Text::IgnoreCaseHash, Text::IgnoreCaseEqual>;

    bool Offers(size_t entry, const Class* type) const;
    std::optional<size_t> FirstOffered(size_t entry, const Class* type) const;
    void IndexShortNames();

    std::shared_ptr<const BundleFile> m_file;
    std::string m_name;
    uint64_t m_serial;
    NameTable<size_t> m_byPath;
    NameTable<std::vector<size_t>> m_byShortName;  ///< Filled when first needed.
    std::vector<size_t> m_scenes;
    std::vector<Handle<Object>> m_objects;
};

}  // namespace engine
