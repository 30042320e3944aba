#pragma once

#include <string>
#include <vector>

#include "assets/tasks/AsyncLoadSomethingFromBundle.h"
#include "engine/object/Event.h"
#include "engine/object/Object.h"

namespace engine {
class AssetRequest;
}

namespace BraskEngine {

/// The handle of one asset request. Its results can be read in the callback and until the late step of that frame,
/// which clears it. It never serves another request, so it is safe to keep.
class AsyncAssetloader : public AsyncLoadSomethingFromBundle {
    BRASK_CLASS(AsyncAssetloader, AsyncLoadSomethingFromBundle)

public:
    /// Without a bundle, the loader waits for `InitRefSet`.
    static AssetLoaderPtr Malloc(const AssetDepot::BundlePtr& bundle, std::string assetName, bool allAssets);
    void Init(const AssetDepot::BundlePtr& bundle, std::string assetName, bool allAssets);
    void InitRefSet(const AssetDepot::BundlePtr& bundle) override;

    /// Null before the end, and after a failure.
    engine::Handle<engine::Object> Asset() const;
    /// Null too when the asset is something else.
    template <class T>
    engine::Handle<T> AssetAs() const {
        return Asset().As<T>();
    }
    std::vector<engine::Handle<engine::Object>> AllAsset() const;

    void Cancel(bool invokeCallback) override;
    /// Moves the request, its bundle and all that the bundle needs ahead of ordinary loads.
    void ChangePriority() override;

    std::shared_ptr<engine::AsyncOperation> Current() const override;
    float progress() const override { return LoadProgress(); }
    std::string name() const override;
    std::string ToString() const;

    void OnRecycle() override;
    void CleanCallback() override { OnCompleted.Clear(); }

    /// Not raised when the requester has let go and nobody else holds the bundle.
    engine::Event<AssetLoaderPtr> OnCompleted;
    /// The kind of asset wanted. Set it right after the request.
    const engine::Class* Type = nullptr;

protected:
    void StartRequest() override;
    void NotifyRequester() override;
    void WarnCancelOfRecycled() const override;

private:
    /// The depot's shared empty loader, or a recycled one.
    bool IsEmpty() const { return !m_bundle && m_assetName.empty(); }

    std::string m_assetName;
    bool m_allAssets = false;
    std::shared_ptr<engine::AssetRequest> m_request;
    bool m_cachePriority = false;  ///< A raise that was asked for before the bundle was known.
    AssetLoaderPtr next;           ///< Held for the scripts: these loaders have no free list.
};

}  // namespace BraskEngine
