/*
 * Opens bundles and hands out their assets by name. Both the direct and the async loaders go
 * through Opening, which reads, checks and turns a failure into text, and then through Conclude,
 * which logs that text or makes the Bundle. In the async forms the first half runs on a worker and
 * the second is posted to the main thread. A Bundle leaves lookups to its shared BundleContents
 * and the making of objects to AssetLoad, until Unload or the destructor closes the contents.
 */
#include "engine/content/Bundle.h"

#include <algorithm>

#include "engine/base/FileBytes.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/WorkerPool.h"
#include "engine/content/internal/AssetLoad.h"

namespace engine {
namespace {

/// The rest of a request's progress stands for the check.
constexpr float kReadingShare = 0.8f;

// Scales the share that has been read, so a share of 0.5 shows as 0.4.
std::shared_ptr<const FileBytes> ReadWithProgress(std::string_view path, std::atomic<float>& progress) {
    return FileBytes::Read(path, [&progress](double share) { progress = kReadingShare * static_cast<float>(share); });
}

/// The outcome of reading and checking a bundle, which any thread may work out.
class Opening {
public:
    template <class Read>
    Opening(std::string origin, Read&& read)
        : Opening([&] { return std::make_shared<const BundleFile>(read(), std::move(origin)); }) {}

    /// `open` gives the checked file.
    template <class Open>
    explicit Opening(Open&& open) {
        try {
            m_file = open();
        } catch (const std::exception& error) {
            // Only the text is kept, as this may be a worker: logging waits for Conclude.
            m_error = error.what();
        }
    }

    std::shared_ptr<Bundle> Conclude() const {
        if (!m_file) {
            Log::Error(m_error);
            return nullptr;
        }
        return std::make_shared<Bundle>(m_file);
    }

private:
    std::shared_ptr<const BundleFile> m_file;
    std::string m_error;
};

}  // namespace

template <class Read>
std::shared_ptr<BundleRequest> BundleRequest::Start(std::string origin, Read read) {
    const auto request = std::make_shared<BundleRequest>();
    WorkerPool::Shared().Run([request = request, origin = std::move(origin), read = std::move(read)]() mutable {
        // Runs while the worker still holds the request, since progress is written into it; only
        // then is the request moved on.
        Opening opening(std::move(origin), [&] { return read(request->m_progress); });
        MainThread::Post([request = std::move(request), opening = std::move(opening)] {
            // Set before Complete, so that a request that counts as done already has its bundle,
            // or null after a failure.
            request->m_bundle = opening.Conclude();
            request->Complete();
        });
    });
    return request;
}

std::shared_ptr<Bundle> Bundle::LoadFromFile(std::string_view path) {
    return Opening([&] { return BundleFile::Open(path); }).Conclude();
}

std::shared_ptr<Bundle> Bundle::LoadFromMemory(std::string bytes, std::string origin) {
    return Opening(std::move(origin), [&] { return std::move(bytes); }).Conclude();
}

std::shared_ptr<BundleRequest> Bundle::LoadFromFileAsync(std::string path) {
    // Takes the file whole through FileBytes, unlike LoadFromFile, where BundleFile::Open may
    // leave payloads in the file.
    return BundleRequest::Start(path,
                                [path](std::atomic<float>& progress) { return ReadWithProgress(path, progress); });
}

std::shared_ptr<BundleRequest> Bundle::LoadFromMemoryAsync(std::string bytes, std::string origin) {
    return BundleRequest::Start(std::move(origin), [bytes = std::move(bytes)](std::atomic<float>& progress) mutable {
        // There is nothing to read, so progress goes straight to 0.8. The bytes are moved out, so
        // this reader works once.
        progress = kReadingShare;
        return std::move(bytes);
    });
}

int Bundle::OpenCount() {
    return BundleContents::OpenCount();
}

Bundle::Bundle(std::shared_ptr<const BundleFile> file)
    : m_contents(std::make_shared<BundleContents>(std::move(file))) {}

Bundle::~Bundle() {
    // Loads are handed the contents as a shared pointer too, so letting go of this one need not
    // free them; they are closed outright.
    m_contents->Close();
}

const std::string& Bundle::Name() const {
    return m_contents->Name();
}

bool Bundle::IsOpen() const {
    return m_contents->IsOpen();
}

bool Bundle::Contains(std::string_view name) const {
    return !m_contents->FindAsset(name, nullptr).empty();
}

std::vector<std::string> Bundle::AssetNames() const {
    std::vector<std::string> names;
    for (const size_t index : m_contents->FindAssets({}, nullptr)) {
        if (const AssetEntry& entry = m_contents->Entries()[index]; !BundleContents::IsSubAsset(entry)) {
            names.push_back(entry.path);
        }
    }
    return names;
}

std::vector<std::string> Bundle::SceneNames() const {
    std::vector<std::string> names;
    for (const AssetEntry& entry : m_contents->Entries()) {
        if (BundleContents::IsScene(entry)) {
            // Scenes from different folders that share a stem are each listed, so a name can occur
            // twice.
            names.push_back(Files::StemOf(entry.path));
        }
    }
    return names;
}

Handle<Object> Bundle::LoadAsset(std::string_view name, const Class* type) {
    // The type goes to both the lookup and the load, since what matches may be a component of a
    // template's root and not the entry's own object.
    const std::vector<Handle<Object>> assets = AssetLoad::Now(m_contents, m_contents->FindAsset(name, type), type);
    return assets.empty() ? nullptr : assets.front();
}

std::vector<Handle<Object>> Bundle::LoadAllAssets(const Class* type) {
    return AssetLoad::Now(m_contents, m_contents->FindAssets({}, type), type);
}

std::shared_ptr<AssetRequest> Bundle::LoadAssetAsync(std::string_view name, const Class* type) {
    return AssetLoad::Later(m_contents, m_contents->FindAsset(name, type), type);
}

std::shared_ptr<AssetRequest> Bundle::LoadAllAssetsAsync(const Class* type) {
    return AssetLoad::Later(m_contents, m_contents->FindAssets({}, type), type);
}

void Bundle::Unload(bool destroyAssets) {
    // Once closed, this does nothing, so Unload(false) followed by Unload(true) leaves the assets
    // alive.
    if (!IsOpen()) {
        return;
    }
    m_contents->Close();
    if (destroyAssets) {
        // Goes through a copy, so the loop does not depend on the list staying unchanged while its
        // objects are destroyed.
        for (const Handle<Object> asset : std::vector(m_contents->Objects())) {
            DestroyImmediate(asset);
        }
    }
}

void Bundle::Describe(ClassBuilder<Bundle>& type) {
    // LoadAsset is also a template; the typed pointer picks the overload that takes a class.
    Handle<Object> (Bundle::*loadAsset)(std::string_view, const Class*) = &Bundle::LoadAsset;
    type.Property("name", &Bundle::Name, Scripted)
        .Method("LoadFromFile", &Bundle::LoadFromFile, Scripted)
        .Method("LoadFromFileAsync", &Bundle::LoadFromFileAsync, Scripted)
        .Method("LoadFromMemory", &Bundle::LoadFromMemory, Scripted)
        .Defaults({"memory"})
        .Method("Contains", &Bundle::Contains, Scripted)
        .Method("AssetNames", &Bundle::AssetNames, Scripted)
        .Method("SceneNames", &Bundle::SceneNames, Scripted)
        .Method("LoadAsset", loadAsset, Scripted)
        .Defaults({nullptr})
        .Method("LoadAllAssets", &Bundle::LoadAllAssets, Scripted)
        .Defaults({nullptr})
        .Method("LoadAssetAsync", &Bundle::LoadAssetAsync, Scripted)
        .Defaults({nullptr})
        .Method("LoadAllAssetsAsync", &Bundle::LoadAllAssetsAsync, Scripted)
        .Defaults({nullptr})
        .Method("Unload", &Bundle::Unload, Scripted);
}

void BundleRequest::Describe(ClassBuilder<BundleRequest>& type) {
    type.Property("bundle", &BundleRequest::GetBundle, Scripted);
}

}  // namespace engine
