/*
 * Keeps a registry of the open bundles and answers lookups by name with entry indexes into the
 * bundle's file. The constructor builds the path index and the scene list and then registers the
 * bundle; `Close` undoes this. The registry holds plain pointers and the name tables hold views
 * into the file's entries, so both depend on `Close` being called while the bundle still exists.
 * The short-name index is built by the first lookup that needs it.
 */
#include "engine/content/internal/BundleContents.h"

#include <map>

#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// Grows with each bundle made, so it keeps the keys of bundles with the same name apart and tells
// which was opened last.
uint64_t s_nextSerial = 0;

/// By name and serial number. It is never destroyed, since a static owner may close its bundle very late.
auto& OpenBundles() {
    // The view in each key points into the bundle's own `m_name`, so an entry has to be erased
    // before its bundle dies.
    static auto* bundles = new std::map<std::pair<std::string_view, uint64_t>, BundleContents*>;
    return *bundles;
}

// Searching for either character keeps a dot in a folder name from counting: "a.b/intro" stays
// whole, while "a/intro.scene" becomes "a/intro".
std::string_view WithoutExtension(std::string_view path) {
    const size_t dot = path.find_last_of("./");
    return dot != std::string_view::npos && path[dot] == '.' ? path.substr(0, dot) : path;
}

std::string_view WithoutFolder(std::string_view path) {
    // Without a slash, `rfind` gives `npos`, and adding 1 wraps to 0, which keeps the whole path.
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

std::shared_ptr<BundleContents> BundleContents::Named(std::string_view name) {
    // `s_nextSerial` is above every serial handed out, so this lands just past the last bundle of
    // that name. With serials 2 and 5 open under the name, the step back gives 5.
    const auto after = OpenBundles().upper_bound({name, s_nextSerial});
    if (after == OpenBundles().begin() || std::prev(after)->first.first != name) {
        return nullptr;
    }
    return std::prev(after)->second->shared_from_this();
}

std::shared_ptr<BundleContents> BundleContents::WithScene(std::string_view name) {
    BundleContents* latest = nullptr;
    // The map is sorted by name first, so the latest bundle can be anywhere in it and the serials
    // must be compared.
    for (const auto& [key, bundle] : OpenBundles()) {
        if (bundle->FindScene(name) && (!latest || bundle->m_serial > latest->m_serial)) {
            latest = bundle;
        }
    }
    return latest ? latest->shared_from_this() : nullptr;
}

int BundleContents::OpenCount() {
    return static_cast<int>(OpenBundles().size());
}

BundleContents::BundleContents(std::shared_ptr<const BundleFile> file)
    : m_file(std::move(file)), m_name(m_file->Name()), m_serial(s_nextSerial++), m_objects(Entries().size()) {
    m_byPath.reserve(m_objects.size());
    for (size_t entry = 0; entry < m_objects.size(); ++entry) {
        // `emplace` keeps the earlier entry if two paths differ only in case.
        m_byPath.emplace(Entries()[entry].path, entry);
        if (IsScene(Entries()[entry])) {
            m_scenes.push_back(entry);
        }
    }
    // Comes last, so that an exception further up leaves no dangling pointer in the registry.
    OpenBundles()[{m_name, m_serial}] = this;
}

// The name tables go before the file whose strings they view. `m_objects` keeps its size, so loads
// still under way can go on indexing it. A second call changes nothing.
void BundleContents::Close() {
    OpenBundles().erase({m_name, m_serial});
    m_byPath = NameTable<size_t>();
    m_byShortName = NameTable<std::vector<size_t>>();
    m_scenes.clear();
    m_file.reset();
}

std::span<const AssetEntry> BundleContents::Entries() const {
    return m_file ? m_file->Entries() : std::span<const AssetEntry>();
}

bool BundleContents::IsScene(const AssetEntry& entry) {
    return entry.className == ClassOf<Scene>().FullName();
}

std::optional<size_t> BundleContents::FindPath(std::string_view path) const {
    const auto found = m_byPath.find(path);
    return found == m_byPath.end() ? std::nullopt : std::optional(found->second);
}

bool BundleContents::Offers(size_t index, const Class* type) const {
    const AssetEntry& entry = Entries()[index];
    if (!entry.isListed || IsScene(entry)) {
        return false;
    }
    // Stays null both when no type is asked for and when the class is unknown. A template passes
    // for any component type, since its entry does not tell which components it has.
    const Class* actual = type ? Class::Find(entry.className) : nullptr;
    // An unknown class is let through, for the load to report.
    return !actual || actual->IsA(*type) || (actual == &ClassOf<GameObject>() && type->IsA(ClassOf<Component>()));
}

std::optional<size_t> BundleContents::FirstOffered(size_t entry, const Class* type) const {
    if (Offers(entry, type)) {
        return entry;
    }
    const std::string subAssetPrefix = Entries()[entry].path + "#";
    // Relies on a file's sub-assets following it directly. If "a.png" itself does not fit,
    // "a.png#x" and "a.png#y" are tried, and the search stops at "b.png".
    while (type && ++entry < Entries().size() && Entries()[entry].path.starts_with(subAssetPrefix)) {
        if (Offers(entry, type)) {
            return entry;
        }
    }
    return std::nullopt;
}

std::vector<size_t> BundleContents::FindAsset(std::string_view name, const Class* type) {
    std::vector<size_t> candidates;
    // An exact path rules out short names, even if nothing at that path fits the type.
    if (const std::optional<size_t> exact = FindPath(name)) {
        candidates = {*exact};
    } else {
        IndexShortNames();
        if (const auto found = m_byShortName.find(name); found != m_byShortName.end()) {
            candidates = found->second;
        }
    }
    for (const size_t candidate : candidates) {
        if (const std::optional<size_t> offered = FirstOffered(candidate, type)) {
            return {*offered};
        }
    }
    return {};
}

void BundleContents::IndexShortNames() {
    if (!m_byShortName.empty()) {
        return;
    }
    for (size_t index = 0; index < Entries().size(); ++index) {
        const std::string_view path = Entries()[index].path;
        const std::string_view file = path.substr(0, path.find('#'));
        // The path "ui/star.png#big" is listed under "ui/star", "star.png" and "star". A file with
        // no folder or extension lists its index repeatedly under one name, which does no harm as
        // the caller takes the first fit.
        for (const std::string_view name :
             {WithoutExtension(file), WithoutFolder(file), WithoutFolder(WithoutExtension(file))}) {
            m_byShortName[name].push_back(index);
        }
    }
}

std::vector<size_t> BundleContents::FindAssets(std::string_view pathPrefix, const Class* type) const {
    std::vector<size_t> found;
    for (size_t entry = 0; entry < Entries().size(); ++entry) {
        const std::string_view start = std::string_view(Entries()[entry].path).substr(0, pathPrefix.size());
        if (Text::EqualsIgnoreCase(start, pathPrefix) && Offers(entry, type)) {
            found.push_back(entry);
        }
    }
    return found;
}

std::optional<size_t> BundleContents::FindScene(std::string_view name) const {
    for (const size_t entry : m_scenes) {
        const std::string_view path = Entries()[entry].path;
        // The scene "levels/Intro.scene" answers to its path, to "levels/intro" and to "intro",
        // but not to "intro.scene".
        for (const std::string_view known : {path, WithoutExtension(path), WithoutFolder(WithoutExtension(path))}) {
            if (Text::EqualsIgnoreCase(known, name)) {
                return entry;
            }
        }
    }
    return std::nullopt;
}

}  // namespace engine
