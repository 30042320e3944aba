#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetRequest.h"

namespace engine {

class BundleContents;
class BundleFile;
class BundleRequest;

/// An open bundle: assets that are made when first asked for, and scenes that `SceneManager` finds by name while it is
/// open. It closes with `Unload`, or with its last owner, which keeps the assets. Main thread only.
///
/// References into other bundles are followed when an asset is made, so open those first; of two with one name the
/// later counts. Whatever cannot be opened or made gives null, and logs an error that names the file.
class Bundle {
    BRASK_CLASS(Bundle)

public:
    static std::shared_ptr<Bundle> LoadFromFile(std::string_view path);
    /// `origin` stands for the bytes in messages.
    static std::shared_ptr<Bundle> LoadFromMemory(std::string bytes, std::string origin = "memory");
    /// These read and check on a worker.
    static std::shared_ptr<BundleRequest> LoadFromFileAsync(std::string path);
    static std::shared_ptr<BundleRequest> LoadFromMemoryAsync(std::string bytes, std::string origin = "memory");
    static int OpenCount();

    explicit Bundle(std::shared_ptr<const BundleFile> file);
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;
    ~Bundle();

    /// The name it was packed under.
    const std::string& Name() const;
    bool IsOpen() const;

    /// An asset's name is its path, with or without the extension, or its file's name or stem, in any case.
    bool Contains(std::string_view name) const;
    /// The paths of the main assets.
    std::vector<std::string> AssetNames() const;
    std::vector<std::string> SceneNames() const;

    /// Gives the same object for as long as that lives. With a type, the file's first asset that is one, or such a
    /// component of a template's root. Null, without an error, when there is none.
    Handle<Object> LoadAsset(std::string_view name, const Class* type = nullptr);
    template <class T>
    Handle<T> LoadAsset(std::string_view name) {
        return Handle<T>(LoadAsset(name, &ClassOf<T>()).Id());
    }
    /// Sub-assets included, in packed order.
    std::vector<Handle<Object>> LoadAllAssets(const Class* type = nullptr);

    /// These decompress and decode on a worker, and are never done before the next frame.
    std::shared_ptr<AssetRequest> LoadAssetAsync(std::string_view name, const Class* type = nullptr);
    std::shared_ptr<AssetRequest> LoadAllAssetsAsync(const Class* type = nullptr);

    /// Frees the bundle's bytes. Requests in flight end without assets. Copies of templates are never destroyed.
    void Unload(bool destroyAssets);

private:
    std::shared_ptr<BundleContents> m_contents;
};

/// A bundle that is being opened.
class BundleRequest : public AsyncOperation {
    BRASK_CLASS(BundleRequest, AsyncOperation)

public:
    /// Null until it is done, and after a failure.
    std::shared_ptr<Bundle> GetBundle() const { return m_bundle; }

private:
    friend class Bundle;

    /// `read` runs on a worker, and reports its progress.
    template <class Read>
    static std::shared_ptr<BundleRequest> Start(std::string origin, Read read);
    float PendingProgress() const override { return m_progress; }

    std::atomic<float> m_progress = 0;
    std::shared_ptr<Bundle> m_bundle;
};

}  // namespace engine
