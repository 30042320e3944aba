#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/AssetRequest.h"
#include "engine/content/AssetTypes.h"
#include "engine/content/internal/AssetReader.h"
#include "engine/content/internal/BundleContents.h"

namespace engine {

/// One load of some entries of a bundle, with all that they lead to and that is not in memory. A worker may decode them
/// ahead. What is needed is worked out again when the objects are made, since loads and unloads go on meanwhile.
class AssetLoad : public std::enable_shared_from_this<AssetLoad> {
public:
    /// Both give the objects that are, or have, a `type`. A null bundle has none.
    static std::vector<Handle<Object>> Now(const std::shared_ptr<BundleContents>& bundle,
                                           const std::vector<size_t>& entries, const Class* type);
    static std::shared_ptr<AssetRequest> Later(const std::shared_ptr<BundleContents>& bundle,
                                               const std::vector<size_t>& entries, const Class* type);

    AssetLoad(const std::shared_ptr<BundleContents>& bundle, const std::vector<size_t>& entries);

    /// `then` runs on the main thread, in a later frame.
    void DecodeOnWorker(std::function<void()> then = {});
    bool IsDecoded() const { return m_isDecoded; }
    /// Below 1.
    float Progress() const;

    /// An asset that fails is logged and left out.
    std::vector<Handle<Object>> CreateAssets(const Class* type);
    /// For a load of one scene entry; throws when that fails. It works after the bundle was closed, less its assets.
    std::vector<Handle<GameObject>> CreateScene();

private:
    struct Source {
        std::shared_ptr<BundleContents> bundle;
        std::shared_ptr<const BundleFile> file;
        size_t index;

        const AssetEntry& Entry() const { return file->Entries()[index]; }
        Handle<Object>& Slot() const { return bundle->Objects()[index]; }
        std::pair<const void*, size_t> Key() const { return {file.get(), index}; }
    };

    struct Item {
        Source source;
        const Class* type = nullptr;
        std::unique_ptr<AssetReader> reader;
        AssetTypes::Finisher finish;
        std::optional<std::string> error;  ///< Once set, the later steps are skipped.
    };

    static std::optional<Source> Follow(const Source& from, const AssetLink& link);
    /// Each after those that it refers to.
    std::vector<Item> PlanItems() const;
    std::vector<Item> CreateItems();
    void AdoptDecoded(std::vector<Item>& items);

    static void Attempt(Item& item, void (*step)(Item&));
    static void FindClass(Item& item);
    static void Decode(Item& item);
    static void Create(Item& item);
    static void Fill(Item& item);
    static AssetTypes::PayloadOrigin OriginOf(const Item& item);
    static std::string DescribeFailure(const Item& item);

    std::vector<Source> m_wanted;
    std::vector<Item> m_ahead;  ///< The worker's, until `m_isDecoded`.
    size_t m_aheadCount = 0;
    std::atomic<size_t> m_decodedCount = 0;
    bool m_isDecoded = false;
};

}  // namespace engine
