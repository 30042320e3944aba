#pragma once

#include <memory>
#include <vector>

#include "engine/object/Object.h"
#include "engine/scene/AsyncOperation.h"

namespace engine {

class AssetLoad;

/// Assets that are being loaded from a bundle.
class AssetRequest : public AsyncOperation {
    BRASK_CLASS(AssetRequest, AsyncOperation)

public:
    /// The first asset. Null until the request is done, and when there is none.
    Handle<Object> Asset() const { return m_assets.empty() ? nullptr : m_assets.front(); }
    const std::vector<Handle<Object>>& AllAssets() const { return m_assets; }

private:
    friend class AssetLoad;

    float PendingProgress() const override;

    std::shared_ptr<AssetLoad> m_load;
    std::vector<Handle<Object>> m_assets;
};

}  // namespace engine
