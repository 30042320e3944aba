/*
 * Builds the depot's bundle records and name map from a manifest, and rebuilds them when a new one
 * arrives. InitDepot discards the old records, waits over frames until their files are closed, and
 * only then lets Rebuild create the new ones. During a repair the bundles of the start-up screens
 * stay. m_initializeState keeps two initialisations from overlapping.
 */
#include <algorithm>

#include "assets/AssetBundleFileManager.h"
#include "assets/AssetHooks.h"
#include "assets/BundleManifest.h"
#include "assets/depot/DelayedUnloads.h"
#include "assets/depot/DepotBundle.h"
#include "assets/tasks/AsyncTaskManager.h"
#include "core/DamagedFiles.h"
#include "core/Debugger.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/content/Bundle.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace BraskEngine {
namespace {

/// What the start-up screens show while a repair runs.
constexpr std::string_view kStartUpResources[] = {"PanelVideo", "PanelLogo", "ef_ui_common_dianji_01"};
// The interval between warnings, not a limit: the wait itself goes on until the last file is
// closed.
constexpr double kReleaseWarningSeconds = 5;

/// Marks the depot as initialising. An initialisation that fails or is stopped leaves it ready for another.
class Initialising {
public:
    explicit Initialising(AssetDepot::State& state) : m_state(state) { m_state = AssetDepot::State::Initializing; }
    // Also runs when the coroutine is destroyed at a co_await. After a success the state is
    // already Initialized and is left alone.
    ~Initialising() {
        if (m_state == AssetDepot::State::Initializing) {
            m_state = AssetDepot::State::Uninitialized;
        }
    }
    Initialising(const Initialising&) = delete;

private:
    AssetDepot::State& m_state;
};

/// Ends when all the records have let go of their files.
Routine BundleReleaser(std::vector<AssetDepot::BundlePtr> bundles) {
    double since = Time::PreciseRealtime();
    do {
        // Each remaining record is asked again every frame and leaves the list once Release
        // returns true. The list's shared pointers keep the records alive after the depot has
        // erased them.
        std::erase_if(bundles, [](const AssetDepot::BundlePtr& bundle) { return bundle->Release(); });
        if (Time::PreciseRealtime() - since > kReleaseWarningSeconds) {
            Debugger::LogWarning("Unload timeout");
            since = Time::PreciseRealtime();
        }
        // Comes before the test, so even an empty list costs one frame.
        co_await NextFrame();
    } while (!bundles.empty());
}

}  // namespace

Routine AssetDepot::InitDepot(Handle<BundleManifest> manifest, std::optional<std::vector<std::string>> variants) {
    // Both checks come before any change, so a refused call leaves the depot as it was.
    if (m_initializeState == State::Initializing) {
        throw Error("Assetdepot is initializing");
    }
    if (!manifest) {
        throw Error("The asset depot cannot be initialised without a bundle manifest.");
    }
    CleanCurrentLoadAssetCallBack();
    const Initialising initialising(m_initializeState);
    ResetLoad();
    // The new records must wait for this, since they may open the same files that the old ones
    // still hold.
    co_await BundleReleaser(DiscardBundles());

    Rebuild(*manifest, variants);
    AssetHooks::UsageLog::StartAssetUsageLog();
    m_initializeState = State::Initialized;
}

std::vector<std::string> AssetDepot::ExclusionBundleList() const {
    std::vector<std::string> names;
    for (const std::string_view resource : kStartUpResources) {
        // Answered from the old name map, as Rebuild has not run yet. A resource it does not know
        // is skipped. Names may repeat, which does no harm to a list that is only searched.
        if (const std::optional<std::string> bundleName = GetAbNameByResourceName(resource)) {
            names.push_back(*bundleName);
            const std::vector<std::string> dependencies =
                GetDependents(*bundleName).value_or(std::vector<std::string>());
            names.insert(names.end(), dependencies.begin(), dependencies.end());
        }
    }
    return names;
}

std::vector<AssetDepot::BundlePtr> AssetDepot::DiscardBundles() {
    const std::vector<std::string> staying =
        AssetHooks::Updates::GetRepairing() ? ExclusionBundleList() : std::vector<std::string>();
    std::vector<BundlePtr> discarded;
    // Walks the list from Values() because the body erases from m_allBundles; the list's pointer
    // also keeps the record valid after the erase.
    for (const BundlePtr& bundle : m_allBundles.Values()) {
        if (std::ranges::find(staying, bundle->BundleName()) != staying.end()) {
            Debugger::Log("AssetDepot.ExclusionBundleList bundleName:" + bundle->BundleName());
            continue;
        }
        bundle->Discard();
        m_allBundles.erase(bundle->BundleName());
        discarded.push_back(bundle);
    }
    return discarded;
}

void AssetDepot::Rebuild(const IBundleManifest& manifest, const std::optional<std::vector<std::string>>& variants) {
    m_taskManager->Clear();
    m_unloads->Clear();
    // Taken before CreateBundles adds records, so the check below concerns only the bundles that
    // were kept.
    const std::vector<BundlePtr> stayed = m_allBundles.Values();
    // Without variants the present name map stays in use.
    if (variants) {
        InitNameMap(*variants);
    }
    CreateBundles(manifest);
    for (const BundlePtr& bundle : stayed) {
        // The new manifest may give a kept bundle further dependencies. If A stays open but now
        // needs C, which is not loaded, A is released.
        if (!bundle->DependenciesIsLoaded()) {
            bundle->Release();
        }
    }
}

void AssetDepot::CreateBundles(const IBundleManifest& manifest) {
    for (const std::string& name : manifest.GetAllAssetBundles()) {
        // The index operator adds a null entry for a new name, which is filled here; a kept record
        // is not replaced.
        if (BundlePtr& bundle = m_allBundles[name]; !bundle) {
            bundle = std::make_shared<Bundle>(name, *this);
        }
    }
    // A second pass, because a bundle may depend on one that comes later in the manifest.
    for (const auto& [name, bundle] : m_allBundles) {
        bundle->InitDependencies(manifest);
    }
}

// Swaps the records at once, without waiting for files to close, and leaves the name map and the
// state untouched.
void AssetDepot::InitDepotEditor(const IBundleManifest& manifest) {
    for (const auto& [name, bundle] : m_allBundles) {
        bundle->Discard();
    }
    m_allBundles.clear();
    CreateBundles(manifest);
}

void AssetDepot::InitNameMap(const std::vector<std::string>& variants) {
    const std::string packaged = AssetBundleFileManager::GetInPackagePath(NameMapABName);
    Debugger::Log("path 1 " + packaged);
    const std::string downloaded = AssetBundleFileManager::FileAddress + NameMapABName;
    // A downloaded map wins over the packaged one when its file exists.
    std::string path = Files::IsFile(downloaded) ? downloaded : packaged;
    Debugger::Log("AssetDepot.InitNameMap path is " + path);

    std::shared_ptr<engine::Bundle> bundle = engine::Bundle::LoadFromFile(path);
    Handle<NameMap> nameMap = bundle ? bundle->LoadAsset<NameMap>(NameMap::kAssetName) : nullptr;
    // A damaged download gives way to the package's copy, and is fetched again by the next check.
    if (!nameMap && path == downloaded) {
        DamagedFiles::Report(downloaded, "it holds no name map");
        path = packaged;
        bundle = engine::Bundle::LoadFromFile(path);
        nameMap = bundle ? bundle->LoadAsset<NameMap>(NameMap::kAssetName) : nullptr;
    }
    if (!nameMap) {
        // Leaves through InitDepot, whose guard resets the state, and is caught in LoadABMainfest.
        throw Error("The file '{}' holds no name map.", path);
    }
    Debugger::Log("AssetDepot.InitNameMap loadfinish" + path);
    nameMap->Init(variants);
    bundle->Unload(false);
    // The old map is replaced only after the new one is initialised, so a failure above keeps it.
    DestroyImmediate(std::exchange(m_nameMap, nameMap));
}

}  // namespace BraskEngine
