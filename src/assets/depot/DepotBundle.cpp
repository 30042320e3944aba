/*
 * Moves a bundle record between Unloaded, Loading and Loaded as references come and go. A load
 * takes a reference, starts the direct dependencies, which m_dependenciesRef holds, and reads the
 * bundle's own file. On the asynchronous path an AsyncBundleLoader does the reading and ends in
 * OnAsyncLoaded, OnCancel or OnLoaderAbandoned. The last release goes to DelayedUnloads, which
 * calls TriggerUnload when it is time. MarkLoaded counts a bundle in and Close counts it out, so
 * the two must stay paired.
 */
#include "assets/depot/DepotBundle.h"

#include <algorithm>
#include <utility>

#include "assets/AssetBundleFileManager.h"
#include "assets/AssetHooks.h"
#include "assets/BundleNames.h"
#include "assets/IBundleManifest.h"
#include "assets/depot/DelayedUnloads.h"
#include "assets/depot/ScopedFlag.h"
#include "assets/tasks/AsyncBundleLoader.h"
#include "assets/tasks/AsyncTaskManager.h"
#include "core/DamagedFiles.h"
#include "core/Debugger.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/content/Bundle.h"

using namespace engine;

namespace BraskEngine {
namespace {

/// A file that is there but does not open is damaged; one that is missing may still be on its way.
void ReportIfDamaged(const std::string& path) {
    if (Files::IsFile(path)) {
        DamagedFiles::Report(path, "it does not open as a whole bundle");
    }
}

}  // namespace

// The scene test reads the member because the parameter has been moved from, so m_bundleName must
// stay declared before m_isSceneBundle.
AssetDepot::Bundle::Bundle(std::string bundleName, AssetDepot& depot)
    : m_depot(depot), m_bundleName(std::move(bundleName)), m_isSceneBundle(BundleNames::IsSceneBundle(m_bundleName)) {}

// The direct dependencies are the ones this bundle holds references to; the full list is what a
// load waits for and what progress is averaged over.
void AssetDepot::Bundle::InitDependencies(const IBundleManifest& manifest) {
    m_directDependencies = FindRecords(manifest.GetDirectDependencies(m_bundleName));
    m_allDependencies = FindRecords(manifest.GetAllDependencies(m_bundleName));
}

// Keeps the order of the names. Each is first translated by the name map, if there is one; a name
// without a record is logged and left out, so the bundle loads without waiting for it.
std::vector<AssetDepot::BundlePtr> AssetDepot::Bundle::FindRecords(const std::vector<std::string>& names) const {
    std::vector<BundlePtr> records;
    for (const std::string& listed : names) {
        if (listed.empty()) {
            continue;
        }
        const std::string name = m_depot.m_nameMap ? m_depot.m_nameMap->GetCorrectBundleName(listed) : listed;
        if (BundlePtr record = m_depot.FindBundle(name)) {
            records.push_back(std::move(record));
        } else {
            Debugger::LogError("The bundle '{0}' needs '{1}', which the manifest does not list.", m_bundleName, name);
        }
    }
    return records;
}

std::string AssetDepot::Bundle::ToString() const {
    return Concat("state:", EnumName(m_state), " refNum:", ReferenceCount());
}

// True as soon as the loader is done, even in state Loading, so two bundles that need each other
// do not wait for each other forever.
bool AssetDepot::Bundle::IsLoaded() const {
    if (m_state == State::Loaded) {
        return true;
    }
    if (!m_bundleLoader) {
        Tasks().Trace("Bundle IsLoaded: is null ", m_bundleName);
        return false;
    }
    return m_bundleLoader->IsDone();
}

bool AssetDepot::Bundle::DependenciesIsLoaded() const {
    return std::ranges::all_of(m_allDependencies, &Bundle::IsLoaded);
}

// Averages the dependencies' progress with the bundle's own: dependencies at 1 and 0.5 and an own
// progress of 0.25 give (0.75 + 0.25) / 2 = 0.5. An outside query passes false, which empties the
// shared list; the recursion passes true to keep it. A bundle without dependencies that is met
// again in the same query counts as 1.
float AssetDepot::Bundle::GetLoadProgress(bool isInternal) {
    if (m_state == State::Loaded) {
        return 1;
    }
    if (!isInternal) {
        HasCaculateList.clear();
    }
    if (std::ranges::find(HasCaculateList, this) != HasCaculateList.end()) {
        return 1;
    }
    if (m_allDependencies.empty()) {
        HasCaculateList.push_back(this);
        return LoaderProgress();
    }
    return m_isBeingWalked ? LoaderProgress() : (DependenciesProgress() + LoaderProgress()) / 2;
}

// Needs a non-empty dependency list, which GetLoadProgress has checked, since the sum is divided
// by its size.
float AssetDepot::Bundle::DependenciesProgress() {
    const ScopedFlag walking(m_isBeingWalked);
    float sum = 0;
    for (const BundlePtr& dependency : m_allDependencies) {
        sum += dependency->GetLoadProgress(true);
    }
    return sum / static_cast<float>(m_allDependencies.size());
}

float AssetDepot::Bundle::LoaderProgress() const {
    return m_bundleLoader ? m_bundleLoader->progress() : 0;
}

// The synchronous load. The reference is taken whatever the state, so the RefSet holds the bundle
// even when there is nothing to open. A bundle in state Loading is logged and left to its loader;
// this call does not wait for it.
void AssetDepot::Bundle::LoadBundle(RefSet& refSet) {
    refSet.AddRefObject(shared_from_this());
    if (isLoading()) {
        Debugger::LogError("bunde '{0}' is already async loading", m_bundleName);
    }
    if (!isUnloaded()) {
        return;
    }
    // Marked first, which ends a circle of dependencies.
    MarkLoaded(nullptr);
    for (const BundlePtr& dependency : m_directDependencies) {
        dependency->LoadBundle(m_dependenciesRef);
    }
    // Opened after the dependencies. On failure the record stays Loaded with a null m_assetBundle.
    m_assetBundle = AssetBundleFileManager::LoadAssetBundle(m_bundleName);
    if (!m_assetBundle) {
        Debugger::LogError("load ab file '{0}' failed", m_bundleName);
        ReportIfDamaged(AssetBundleFileManager::GetBundlePath(m_bundleName));
    }
}

void AssetDepot::Bundle::LoadBundleAsync(RefSet& refSet) {
    refSet.AddRefObject(shared_from_this());
    if (!IsLoaded()) {
        AssetHooks::UsageLog::WriteAssetUsageTimeLog(m_bundleName);
    }
    if (Tasks().m_debug) {
        Debugger::LogWarning(Concat("Bundle LoadBundleAsync:", m_bundleName, " state:", EnumName(m_state)));
    }
    if (isUnloaded()) {
        BeginLoading();
    }
}

void AssetDepot::Bundle::BeginLoading() {
    // LoadBundleAsync has just added the first reference, so 1 is expected here. Another count is
    // logged and the load goes on.
    if (ReferenceCount() != 1) {
        Debugger::LogError("ReferenceCount is error:{0} name:{1}", ReferenceCount(), m_bundleName);
    }
    m_bundleLoader = AsyncBundleLoader::Malloc(shared_from_this());
    // Set before the dependencies are started, so a circle that leads back here finds the bundle
    // Loading and just adds a reference.
    m_state = State::Loading;
    for (const BundlePtr& dependency : m_directDependencies) {
        dependency->LoadBundleAsync(m_dependenciesRef);
    }
    // The loader waits for all of these. One may lie behind a variant that is not active, or have lost its load in a
    // reset, and then nobody else would start it.
    for (const BundlePtr& dependency : m_allDependencies) {
        if (dependency->isUnloaded()) {
            dependency->LoadBundleAsync(m_dependenciesRef);
        }
    }
    m_bundleLoader->Begin(Tasks());
}

// Goes depth first, so dependencies are put among the fast loaders before the bundle that needs
// them. A bundle without a loader is still walked through, as something below it may be loading.
void AssetDepot::Bundle::ChangeLoadPriority() {
    if (m_isBeingWalked) {
        return;
    }
    const ScopedFlag walking(m_isBeingWalked);
    for (const BundlePtr& dependency : m_directDependencies) {
        dependency->ChangeLoadPriority();
    }
    if (m_bundleLoader) {
        m_bundleLoader->SetIsFast(true);
        Tasks().AddFastLoaders(m_bundleLoader);
    }
}

// Also used with null, for a file that did not open or a load that was cancelled. It drops the
// record's pointer to the loader, so a caller that still uses the loader afterwards must hold it
// by other means.
void AssetDepot::Bundle::MarkLoaded(std::shared_ptr<engine::Bundle> assetBundle) {
    m_assetBundle = std::move(assetBundle);
    m_state = State::Loaded;
    m_bundleLoader.reset();
    ++m_depot.m_currentLoadedBundleCount;
}

void AssetDepot::Bundle::OnAsyncLoaded(const AsyncBundleLoader& loader) {
    Tasks().Trace("Bundle OnAsyncLoaded: ", loader);
    MarkLoaded(loader.AssetBundle());
    if (!m_assetBundle) {
        Debugger::LogError("load ab file failed '{0}'", loader.ABFilePath());
        ReportIfDamaged(loader.ABFilePath());
    }
    // Each waiting loader holds one reference, so with fewer than two no requester is left.
    if (ReferenceCount() >= 2) {
        SchedulePendingLoaders();
    } else {
        AbandonPendingLoaders();
    }
}

void AssetDepot::Bundle::OnCancel() {
    // Unload throws in any state but Loaded, and its Close lowers the loaded count; passing
    // through Loaded first satisfies both.
    MarkLoaded(nullptr);
    AbandonPendingLoaders();
    Tasks().Trace("Bundle OnCancel: ", m_bundleName);
    Unload();
}

void AssetDepot::Bundle::OnLoaderAbandoned() {
    // A bundle that needs this one may have finished already, so what is complete is kept.
    if (IsLoaded() && DependenciesIsLoaded()) {
        MarkLoaded(m_bundleLoader->AssetBundle());
    } else {
        m_bundleLoader.reset();
        // The count is left alone, as MarkLoaded did not run for this load. The state changes
        // before the dependencies are released, so if a circle then drops this bundle's last
        // reference, OnLastDereferenced finds nothing to unload.
        m_state = State::Unloaded;
        m_dependenciesRef.ReleaseRef();
    }
    AbandonPendingLoaders();
}

// True means that no retry is needed, which includes a bundle that has been referenced again since
// its release.
bool AssetDepot::Bundle::TriggerUnload() {
    if (Tasks().m_debug) {
        Debugger::LogWarning("TriggerUnload '{0}'  'referenceCount',State:{1},RefCount:{2}", m_bundleName,
                             EnumName(m_state), ReferenceCount());
    }
    if (ReferenceCount() > 0) {
        return true;
    }
    if (isLoading()) {
        return m_bundleLoader->Cancel();
    }
    if (isUnloaded()) {
        Debugger::LogWarning("TriggerUnload '{0}' when bundle is unloaded state", m_bundleName);
    } else {
        Unload();
    }
    return true;
}

// Closes its own file before it releases the dependencies, which may start their unloading in
// turn. The final call clears a pending unload entry for this name.
void AssetDepot::Bundle::Unload() {
    if (m_state != State::Loaded) {
        throw Error("Invalid unload bundle '{0}' is in State '{1}'", m_bundleName, EnumName(m_state));
    }
    Tasks().Trace("Unload:", m_bundleName);
    Close(true);
    Tasks().Trace("depend start Unload:", m_bundleName);
    m_dependenciesRef.ReleaseRef();
    Tasks().Trace("depend end Unload:", m_bundleName);
    m_depot.m_unloads->Unloaded(*this);
}

void AssetDepot::Bundle::Close(bool destroyAssets) {
    // The cached requests belong to the file that is being closed; a later load must make new
    // ones.
    m_requestCache.clear();
    m_state = State::Unloaded;
    --m_depot.m_currentLoadedBundleCount;
    if (const std::shared_ptr<engine::Bundle> assetBundle = std::exchange(m_assetBundle, nullptr)) {
        assetBundle->Unload(destroyAssets);
    }
}

bool AssetDepot::Bundle::Release() {
    // The local copy keeps the loader alive for Stop, since MarkLoaded resets the member. When
    // false is returned, nothing has been changed and the call can be repeated.
    if (const std::shared_ptr<AsyncBundleLoader> loader = m_bundleLoader) {
        // One that still waits for a slot has nothing to finish.
        if (loader->Current() && !loader->IsDone()) {
            return false;
        }
        MarkLoaded(loader->AssetBundle());
        loader->Stop();
        AbandonPendingLoaders();
    }
    // Counted off as well, although the record is dropped: the count is of the files that are open.
    if (!isUnloaded()) {
        Close(AssetHooks::Updates::GetRepairing());
    }
    return true;
}

// Records that need each other hold each other through these lists, so clearing them also breaks
// such circles and lets the records be freed.
void AssetDepot::Bundle::Discard() {
    m_isDiscarded = true;
    m_directDependencies.clear();
    m_allDependencies.clear();
    // Dropped rather than released: a bundle that outlasts a repair keeps its count.
    RefSet dropped;
    m_dependenciesRef.MoveTo(dropped);
}

// DelayedUnloads works by name, so a discarded record must stay away from it, or it could remove
// the entry of another record with the same name.
void AssetDepot::Bundle::OnFistReferenced() {
    if (!m_isDiscarded) {
        m_depot.m_unloads->EnterUsed(*this);
    }
}

// A bundle that is still loading is passed on as well; TriggerUnload then cancels its loader.
void AssetDepot::Bundle::OnLastDereferenced() {
    // A record whose load was dropped in a reset has nothing to unload.
    if (!m_isDiscarded && !isUnloaded()) {
        m_depot.m_unloads->EnterWaitUnload(*this);
    }
}

}  // namespace BraskEngine
