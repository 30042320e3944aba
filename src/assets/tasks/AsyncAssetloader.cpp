/*
 * Loads one named asset, or all assets, from a bundle. `Malloc` readies a loader, and `InitRefSet`
 * can supply the bundle later. When the loader is stepped, the base class calls `StartRequest`,
 * polls `Current` until the operation is done, and then calls `NotifyRequester`, which raises
 * `OnCompleted`. The results are read through `m_request`, so they are gone once `OnRecycle` drops
 * it.
 */
#include "assets/tasks/AsyncAssetloader.h"

#include <utility>

#include "assets/depot/DepotBundle.h"
#include "core/Debugger.h"
#include "engine/content/AssetRequest.h"

using namespace engine;

namespace BraskEngine {

AssetLoaderPtr AsyncAssetloader::Malloc(const AssetDepot::BundlePtr& bundle, std::string assetName, bool allAssets) {
    const auto loader = std::make_shared<AsyncAssetloader>();
    loader->Init(bundle, std::move(assetName), allAssets);
    return loader;
}

void AsyncAssetloader::Init(const AssetDepot::BundlePtr& bundle, std::string assetName, bool allAssets) {
    m_isRecycle = false;
    m_assetName = std::move(assetName);
    m_allAssets = allAssets;
    InitRefSet(bundle);
}

void AsyncAssetloader::InitRefSet(const AssetDepot::BundlePtr& bundle) {
    AsyncLoadSomethingFromBundle::InitRefSet(bundle);
    // The flag is cleared before the call, because `ChangePriority` sets it again when the bundle
    // is still null. A raise asked for early is thus kept until a bundle comes.
    if (std::exchange(m_cachePriority, false)) {
        ChangePriority();
    }
}

Handle<Object> AsyncAssetloader::Asset() const {
    return m_request ? m_request->Asset() : nullptr;
}

std::vector<Handle<Object>> AsyncAssetloader::AllAsset() const {
    return m_request ? m_request->AllAssets() : std::vector<Handle<Object>>();
}

std::shared_ptr<AsyncOperation> AsyncAssetloader::Current() const {
    return m_request;
}

void AsyncAssetloader::StartRequest() {
    // Without a request `Current` stays null, so the task completes in the same step, and
    // `NotifyRequester` returns without raising `OnCompleted`.
    if (!m_bundle) {
        Debugger::LogError("assetbundle is null while load {0}", m_assetName);
        return;
    }
    // `Type` is read only here, so a value set after `Malloc` but before the first step still
    // counts.
    m_request = m_allAssets ? m_bundle->LoadAllAssyncAsyncFromBundle(Type)
                            : m_bundle->LoadAssyncAsyncFromBundle(m_assetName, Type);
}

void AsyncAssetloader::NotifyRequester() {
    if (!m_bundle) {
        return;
    }
    if (m_debug) {
        Debugger::LogWarning(Concat("AsyncAssetloader Completed:", m_bundle->Name(), ":", m_bundle->ReferenceCount()));
    }
    // One of the references is this loader's own.
    if (m_bundle->ReferenceCount() < 2) {
        // A count of 1 means that only this loader holds the bundle, as `Completed` releases that
        // hold after this method; at 2 the callback runs.
        Debugger::LogWarning("m_bundle is in unload:" + name());
        return;
    }
    OnCompleted(Shared(this));
}

void AsyncAssetloader::Cancel(bool invokeCallback) {
    // The shared empty loader answers every refusal, so it stays as it was made.
    if (m_isRecycle || !IsEmpty()) {
        AsyncLoadSomethingFromBundle::Cancel(invokeCallback);
    }
}

void AsyncAssetloader::WarnCancelOfRecycled() const {
    Debugger::LogWarning("AsyncAssetloader Cancel isRecycle:" + m_assetName);
}

void AsyncAssetloader::ChangePriority() {
    // An ended loader in the fast list would be stepped and recycled a second time; the empty one stays as made.
    if (HasEnded() || IsEmpty()) {
        return;
    }
    // Set even without a bundle; only the raise of the bundle itself waits for `InitRefSet`.
    SetIsFast(true);
    if (!m_bundle) {
        m_cachePriority = true;
        return;
    }
    m_bundle->ChangeLoadPriority();
    if (m_bundle->CurrentState() == AssetDepot::Bundle::State::Loaded) {
        AssetDepot::Instance()->AddFastLoaders(shared_from_this());
    }
}

void AsyncAssetloader::OnRecycle() {
    AsyncLoadSomethingFromBundle::OnRecycle();
    m_assetName.clear();
    m_allAssets = false;
    m_request.reset();
    m_cachePriority = false;
}

std::string AsyncAssetloader::name() const {
    return "AsyncAssetloader:" + (m_bundle ? m_bundle->Name() + ":" : "") + m_assetName;
}

std::string AsyncAssetloader::ToString() const {
    const std::string state = EnumName(CurrentState());
    return Format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}, {8}: {9}, {10}: {11}, {12}: {13}", "m_bundle",
                  m_bundle ? m_bundle->ToString() : "", "m_assetName", m_assetName, "m_allAssets", m_allAssets,
                  "m_request", m_request ? ClassOf<AssetRequest>().FullName() : "", "m_state", state, "CurrentState",
                  state, "Canceled", Canceled());
}

void AsyncAssetloader::Describe(ClassBuilder<AsyncAssetloader>& type) {
    type.Method("ToString", &AsyncAssetloader::ToString, Scripted)
        .Field("OnCompleted", &AsyncAssetloader::OnCompleted, Scripted)
        .Field("Type", &AsyncAssetloader::Type, Scripted)
        .Field("next", &AsyncAssetloader::next, Scripted)
        .Property("Asset", &AsyncAssetloader::Asset, Scripted)
        .Property("AllAsset", &AsyncAssetloader::AllAsset, Scripted);
}

}  // namespace BraskEngine
