/*
 * Answers questions about resources and bundles, and drives the depot's work in each frame. A
 * resource name goes through the name map to a bundle name, and that through the table to the
 * bundle's record; either step can come up empty. Many of the static functions are shorthands that
 * reach the single instance. Update runs the load tasks, then the downloads, then the delayed
 * unloads, while LateUpdate passes on to the task manager alone.
 */
#include "assets/AssetDepot.h"

#include "assets/AssetHooks.h"
#include "assets/depot/DelayedUnloads.h"
#include "assets/depot/DepotBundle.h"
#include "assets/tasks/AsyncAssetloader.h"
#include "assets/tasks/AsyncBundleLoader.h"
#include "assets/tasks/AsyncTaskManager.h"
#include "assets/tasks/UnloadTasks.h"
#include "core/CustomTimer.h"
#include "core/Debugger.h"
#include "engine/base/StackTrace.h"

using namespace engine;

namespace BraskEngine {

// The unloads keep to the task manager given here, so it must be built first. Members are
// initialised in the order of the header, not of this list, so m_taskManager has to stay declared
// above m_unloads.
AssetDepot::AssetDepot()
    : m_emptyLoader(AsyncAssetloader::Malloc(nullptr, "", false)),
      m_taskManager(std::make_unique<AsyncTaskManager>()),
      m_unloads(std::make_unique<DelayedUnloads>(*m_taskManager)) {}

// Defined here because the header only forward-declares the types behind the two unique_ptr
// members, and destroying them needs the full definitions.
AssetDepot::~AssetDepot() = default;

AssetDepot::State AssetDepot::AssetDepotState() {
    return Instance()->m_initializeState;
}

std::string AssetDepot::StateComplaint() const {
    return Format("Assetdepot is {0}", EnumName(m_initializeState));
}

AssetDepot::Location AssetDepot::Locate(std::string_view resourcesName) const {
    Location location;
    // Before there is a name map, all three fields stay empty.
    if (m_nameMap) {
        m_nameMap->GetInfo(resourcesName, location.bundleName, location.loadPath);
        location.bundle = FindBundle(location.bundleName);
    }
    return location;
}

const NameMap::LoadNameInfo* AssetDepot::FindNameInfo(std::string_view resourcesName, bool showLog) const {
    return m_nameMap ? m_nameMap->GetNameInfo(resourcesName, showLog) : nullptr;
}

bool AssetDepot::ExistResource(std::string_view resourcesName) {
    return Instance()->FindNameInfo(resourcesName, false) != nullptr;
}

const NameMap::LoadNameInfo* AssetDepot::GetNameInfo(std::string_view resourcesName) {
    // Asks for the log, unlike ExistResource, for which an unknown name is an ordinary answer.
    return Instance()->FindNameInfo(resourcesName, true);
}

std::optional<std::string> AssetDepot::GetAbNameByResourceName(std::string_view resourcesName) const {
    const NameMap::LoadNameInfo* info = FindNameInfo(resourcesName, false);
    // Hands out a copy of the name, so the result does not depend on the map entry.
    return info ? std::optional(info->BundleName) : std::nullopt;
}

AssetDepot::BundlePtr AssetDepot::GetBundleByResName(std::string_view resourcesName) {
    const NameMap::LoadNameInfo* info = GetNameInfo(resourcesName);
    // Null has two causes: the name is not in the map, or the table has no record of its bundle.
    return info ? Instance()->FindBundle(info->BundleName) : nullptr;
}

std::optional<std::vector<std::string>> AssetDepot::GetDependents(std::string_view bundleName) {
    const BundlePtr bundle = Instance()->FindBundle(bundleName);
    if (!bundle) {
        // Tells an unknown bundle from one without dependencies, which gives an empty list.
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const BundlePtr& dependency : bundle->GetAllDependencies()) {
        names.push_back(dependency->BundleName());
    }
    return names;
}

int AssetDepot::LoadedBundleCount() {
    return Instance()->m_currentLoadedBundleCount;
}

void AssetDepot::ReleaseBundle(std::string_view resourcesName) {
    // Without a record there is no count to lower, and the call does nothing.
    if (const BundlePtr bundle = GetBundleByResName(resourcesName)) {
        bundle->Decrease();
    }
}

void AssetDepot::Update() {
    // Restarted before the tasks, so that it counts from the start of this update.
    CustomTimer::SharedTimer().Reset();
    try {
        m_taskManager->Update();
    } catch (const std::exception& error) {
        // The error ends here, so a failing task does not keep the downloads and the delayed
        // unloads from their turn in this frame.
        Debugger::LogError(Concat("exp:", error.what()));
        Debugger::LogError("st:" + CurrentStackTrace());
    }
    AssetHooks::Downloads::Update();
    m_unloads->Update();
}

void AssetDepot::LateUpdate() {
    m_taskManager->LateUpdate();
}

void AssetDepot::OnQuit() {
    AssetHooks::Downloads::OnQuit();
}

void AssetDepot::AddFastLoaders(const std::shared_ptr<AsyncTask>& task) {
    m_taskManager->AddFastLoaders(task);
}

void AssetDepot::SetMaxLoadingTimePreFrame(uint32_t milliSecond) {
    AsyncTaskManager::SetMaxLoadingTimePreFrame(milliSecond);
}

void AssetDepot::CleanCurrentLoadAssetCallBack() {
    Instance()->m_taskManager->CleanCurrentLoaderCallback();
}

void AssetDepot::ResetLoad() {
    // Bundle loading has a reset of its own besides the task manager's, and a full reset needs
    // both.
    Instance()->m_taskManager->Clear();
    AsyncBundleLoader::Reset();
}

void AssetDepot::TriggerUnloadUnusedAssets() {
    if (IsInitialized()) {
        // Queued as a task like the loads, so the unload does not happen inside this call. Before
        // the depot is initialized nothing is queued, and the state is logged instead.
        m_taskManager->ScheduleLoader(AsyncUnlodUnusedAssetsOp::Malloc());
    } else {
        Debugger::LogError(StateComplaint());
    }
}

void AssetDepot::ReleaseWaitUnload() {
    m_unloads->ReleaseWaitUnload();
}

void AssetDepot::SetReleaseImmediateResName(std::string_view resName) {
    // Marks the whole bundle, and so affects the other resources in it as well. The local pointer
    // keeps the record alive during the call.
    if (const BundlePtr bundle = GetBundleByResName(resName)) {
        m_unloads->FlagReleaseImmediate(*bundle);
    }
}

void AssetDepot::SetFastUnloadResName(std::string_view resName) {
    // An unknown name, or one whose bundle has no record, marks nothing.
    if (const BundlePtr bundle = GetBundleByResName(resName)) {
        m_unloads->FlagFastUnload(*bundle);
    }
}

}  // namespace BraskEngine
