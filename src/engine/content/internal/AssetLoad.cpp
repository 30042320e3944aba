/*
 * Turns bundle entries into live objects in four steps: finding the class, decoding the bytes,
 * creating the objects and filling their fields. Planning follows the links between assets and
 * takes in just the entries whose slot in the bundle is still empty. A worker may decode the
 * planned items ahead and owns them until the main thread sets the decoded flag; after that the
 * plan is made anew and takes over what was decoded. A step that throws leaves its message in the
 * item, whose later steps are skipped while other items go on.
 */
#include "engine/content/internal/AssetLoad.h"

#include <map>
#include <set>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/WorkerPool.h"
#include "engine/content/internal/UnusedAssets.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

/// The rest stands for making the objects.
constexpr float kDecodingShare = 0.9f;

// For "ui/icons.png#Close" the mark is at 12, so the name is "Close"; without a mark it is the
// stem of the path. Trees ignore this name, since their objects' names are saved with them.
std::string ObjectNameOf(const std::string& path) {
    const size_t mark = path.find('#');
    return mark == std::string::npos ? Files::StemOf(path) : path.substr(mark + 1);
}

}  // namespace

std::vector<Handle<Object>> AssetLoad::Now(const std::shared_ptr<BundleContents>& bundle,
                                           const std::vector<size_t>& entries, const Class* type) {
    return AssetLoad(bundle, entries).CreateAssets(type);
}

std::shared_ptr<AssetRequest> AssetLoad::Later(const std::shared_ptr<BundleContents>& bundle,
                                               const std::vector<size_t>& entries, const Class* type) {
    const auto request = std::make_shared<AssetRequest>();
    const auto load = std::make_shared<AssetLoad>(bundle, entries);
    request->m_load = load;
    load->DecodeOnWorker([request, type] {
        // The job holds the request, so a caller may drop it early. The load leaves the request
        // here, and the assets are in place before the request counts as complete.
        request->m_assets = std::exchange(request->m_load, nullptr)->CreateAssets(type);
        request->Complete();
    });
    return request;
}

AssetLoad::AssetLoad(const std::shared_ptr<BundleContents>& bundle, const std::vector<size_t>& entries) {
    // A null bundle works only with no entries, since the body reads through it. The file is held
    // next to the bundle because it is half of the key by which decoded items are found again.
    for (const size_t entry : entries) {
        m_wanted.push_back({bundle, bundle->File(), entry});
    }
}

void AssetLoad::DecodeOnWorker(std::function<void()> then) {
    m_ahead = PlanItems();
    m_aheadCount = m_ahead.size();
    // Owning the load here keeps it alive during the worker's loop, which uses a bare `this`.
    Job conclude = [self = shared_from_this(), then = std::move(then)] {
        self->m_isDecoded = true;
        if (then) {
            then();
        }
    };
    // Posted even with nothing to decode, so that `then` does not run before this call returns.
    if (m_ahead.empty()) {
        MainThread::Post(std::move(conclude));
        return;
    }
    WorkerPool::Shared().Run([this, conclude = std::move(conclude)]() mutable {
        for (Item& item : m_ahead) {
            Attempt(item, Decode);
            ++m_decodedCount;
        }
        MainThread::Post(std::move(conclude));
    });
}

// With 3 of 4 items decoded this gives 0.9 * 3 / 4 = 0.675. The count is kept apart from the
// items, which are moved out when they are adopted.
float AssetLoad::Progress() const {
    return m_aheadCount == 0 ? 0
                             : kDecodingShare * static_cast<float>(m_decodedCount) / static_cast<float>(m_aheadCount);
}

std::vector<Handle<Object>> AssetLoad::CreateAssets(const Class* type) {
    // A bundle may have been closed while the worker was decoding.
    std::erase_if(m_wanted, [](const Source& source) { return !source.bundle->IsOpen(); });
    CreateItems();
    std::vector<Handle<Object>> assets;
    // Goes by the slots rather than the created items, so assets that were in memory before are
    // returned too, in the order asked for.
    for (const Source& source : m_wanted) {
        if (const Handle<Object> asset = AssetReader::Adapt(source.Slot(), type ? *type : ClassOf<Object>())) {
            UnusedAssets::Keep(source.Slot());
            assets.push_back(asset);
        }
    }
    return assets;
}

std::vector<Handle<GameObject>> AssetLoad::CreateScene() {
    const std::vector<Item> items = CreateItems();
    // The scene is the one wanted entry, and an item is added after all that it leads to, so it
    // comes last. Its slot is never filled, so it is always planned.
    const Item& scene = items.back();
    if (scene.error) {
        throw Error(DescribeFailure(scene));
    }
    std::vector<Handle<GameObject>> roots;
    for (const Handle<Object> root : scene.reader->Roots()) {
        roots.emplace_back(root.Id());
    }
    return roots;
}

// An empty bundle name means the bundle of the referring asset. Scenes are refused, so a link
// cannot pull one into a load.
std::optional<AssetLoad::Source> AssetLoad::Follow(const Source& from, const AssetLink& link) {
    const std::shared_ptr<BundleContents> bundle =
        link.bundle.empty() ? from.bundle : BundleContents::Named(link.bundle);
    const std::optional<size_t> index = bundle ? bundle->FindPath(link.path) : std::nullopt;
    if (!index || BundleContents::IsScene(bundle->Entries()[*index])) {
        return std::nullopt;
    }
    return Source{bundle, bundle->File(), *index};
}

// Walks the links depth first with a stack of its own. If A and B refer to each other and A is
// wanted, A is entered, then B, whose link back to A is already seen; the result is B, A. So in a
// cycle one item comes before something it refers to, which is why all objects are created before
// any is filled.
std::vector<AssetLoad::Item> AssetLoad::PlanItems() const {
    struct Visit {
        Source source;
        size_t nextLink = 0;
    };
    std::vector<Item> items;
    std::vector<Visit> path;
    std::set<std::pair<const void*, size_t>> seen;
    const auto enter = [&](const std::optional<Source>& source) {
        if (source && !source->Slot() && seen.insert(source->Key()).second) {
            path.push_back({*source});
        }
    };
    for (const Source& wanted : m_wanted) {
        enter(wanted);
        while (!path.empty()) {
            Visit& visit = path.back();
            if (const auto& links = visit.source.Entry().links; visit.nextLink < links.size()) {
                // Entering may grow `path` and leave `visit` dangling, so the link is counted
                // first and the loop fetches the top again.
                enter(Follow(visit.source, links[visit.nextLink++]));
            } else {
                Attempt(items.emplace_back(std::move(visit.source)), FindClass);
                path.pop_back();
            }
        }
    }
    return items;
}

std::vector<AssetLoad::Item> AssetLoad::CreateItems() {
    std::vector<Item> items = PlanItems();
    // Until the flag is set the worker may still be using its items, so they are left alone and
    // everything is decoded here.
    if (m_isDecoded) {
        AdoptDecoded(items);
    }
    for (Item& item : items) {
        Attempt(item, Decode);
        Attempt(item, Create);
    }
    // A second pass, because filling looks up the objects of other items in their slots.
    for (Item& item : items) {
        Attempt(item, Fill);
        if (item.error && item.reader) {
            item.reader->DestroyObjects();
        }
        // A scene's failure is not logged here, since CreateScene throws it.
        if (item.error && !BundleContents::IsScene(item.source.Entry())) {
            Log::Error(DescribeFailure(item));
        }
    }
    return items;
}

// Keeps the order of the new plan. Decoded items that it no longer needs are dropped, and those it
// has in addition are decoded later. An adopted item brings its error along, so a failed decoding
// is not tried again.
void AssetLoad::AdoptDecoded(std::vector<Item>& items) {
    std::map<std::pair<const void*, size_t>, Item> decoded;
    for (Item& item : std::exchange(m_ahead, {})) {
        decoded.emplace(item.source.Key(), std::move(item));
    }
    for (Item& item : items) {
        if (const auto found = decoded.find(item.source.Key()); found != decoded.end()) {
            item = std::move(found->second);
        }
    }
}

void AssetLoad::Attempt(Item& item, void (*step)(Item&)) {
    try {
        if (!item.error) {
            step(item);
        }
    } catch (const std::exception& error) {
        item.error = error.what();
    }
}

void AssetLoad::FindClass(Item& item) {
    item.type = &SavedForm::AssetClass(item.source.Entry().className);
    // The class and the entry must agree on whether this is a scene; either one alone is an error.
    if ((item.type == &ClassOf<Scene>()) != BundleContents::IsScene(item.source.Entry())) {
        throw Error("a scene is not an asset");
    }
}

void AssetLoad::Decode(Item& item) {
    // Adopted items come with a reader and need no second decoding.
    if (item.reader) {
        return;
    }
    const Source& source = item.source;
    item.reader = std::make_unique<AssetReader>(source.file->ReadFields(source.index));
    if (const AssetTypes::Decoder* decode = AssetTypes::FindDecoder(*item.type)) {
        // The callback holds the file and index rather than the item, which is moved around before
        // the finisher runs.
        item.finish =
            (*decode)([file = source.file, index = source.index] { return file->ReadPayload(index); }, OriginOf(item));
    }
}

void AssetLoad::Create(Item& item) {
    item.reader->CreateObjects(*item.type, ObjectNameOf(item.source.Entry().path));
    if (item.type != &ClassOf<Scene>()) {
        item.source.Slot() = item.reader->Roots().front();
    }
}

void AssetLoad::Fill(Item& item) {
    const Source& source = item.source;
    std::vector<Handle<Object>> links;
    for (const AssetLink& link : source.Entry().links) {
        const std::optional<Source> target = Follow(source, link);
        if (!target) {
            Log::Warning(fmt::format("'{}' in '{}' refers to '{}', which no open bundle '{}' holds.",
                                     source.Entry().path, source.file->Origin(), link.path,
                                     link.bundle.empty() ? source.file->Name() : link.bundle));
        }
        // Saved fields name a link by its position in this list, so a missing target must still
        // take its place, as null.
        links.push_back(target ? target->Slot() : nullptr);
    }
    item.reader->ReadFields(links);
    if (item.finish) {
        // Runs once the fields are read and before the object hears that it is loaded. Taking the
        // finisher out of the item frees what it holds right after the call.
        std::exchange(item.finish, nullptr)(*source.Slot());
    }
    item.reader->NotifyLoaded();
    UnusedAssets::Track(source.Slot(), std::move(links));
}

AssetTypes::PayloadOrigin AssetLoad::OriginOf(const Item& item) {
    return {.path = item.source.Entry().path, .bundle = item.source.file->Origin()};
}

std::string AssetLoad::DescribeFailure(const Item& item) {
    return OriginOf(item).DescribeFailure(item.error.value_or(""));
}

}  // namespace engine
