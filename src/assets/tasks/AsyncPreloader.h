#pragma once

#include <string>

#include "assets/tasks/AsyncLoadSomethingFromBundle.h"

namespace BraskEngine {

/// Waits for a scene's bundle, and then ends without opening the scene or calling anybody.
class AsyncPreloader : public AsyncLoadSomethingFromBundle {
public:
    void Init(const AssetDepot::BundlePtr& bundle, std::string sceneName);

    float progress() const override { return HasEnded() ? 1 : 0; }
    std::string name() const override;

    void OnRecycle() override;
    void CleanCallback() override {}

protected:
    void OnReset() override {}
    void NotifyRequester() override;
    void WarnCancelOfRecycled() const override;

private:
    std::string m_assetName;
};

}  // namespace BraskEngine
