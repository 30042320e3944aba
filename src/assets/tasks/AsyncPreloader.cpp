/*
 * Holds a scene's bundle for the length of a request that has no operation of its own:
 * `StartRequest` does nothing and `Current` stays null, so the first step completes it.
 */
#include "assets/tasks/AsyncPreloader.h"

#include "assets/depot/DepotBundle.h"
#include "core/Debugger.h"

using namespace engine;

namespace BraskEngine {

void AsyncPreloader::Init(const AssetDepot::BundlePtr& bundle, std::string sceneName) {
    // Without this, a loader that was recycled before would answer `Cancel` with only a warning.
    m_isRecycle = false;
    m_assetName = std::move(sceneName);
    InitRefSet(bundle);
}

std::string AsyncPreloader::name() const {
    return "AsyncPreloader:" + (m_bundle ? m_bundle->Name() + ":" : "") + m_assetName;
}

void AsyncPreloader::NotifyRequester() {
    if (m_debug && m_bundle) {
        Debugger::LogWarning(Concat("AsyncPreloader Completed:", m_bundle->Name(), ":", m_bundle->ReferenceCount()));
    }
}

void AsyncPreloader::WarnCancelOfRecycled() const {
    Debugger::LogWarning("AsyncPreloader Cancel isRecycle:" + m_assetName);
}

void AsyncPreloader::OnRecycle() {
    AsyncLoadSomethingFromBundle::OnRecycle();
    m_assetName.clear();
}

}  // namespace BraskEngine
