/*
 * Brings up a complete ResourcesManager over a freshly packed package, and drives its frames for
 * the tests. Both constructors end in Start, which installs the package, creates the manager's
 * object and loads the manifest, in that order, since each step needs the one before. Loading is
 * asynchronous throughout, so the helpers run frames until a condition holds.
 */
#include "tests/assets/support/RunningAssets.h"

#include <cmath>

#include "assets/AssetBundleFileManager.h"
#include "assets/tasks/AsyncTaskManager.h"
#include "engine/base/Error.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/content/support/Waiting.h"
#include "tests/engine/web/support/RealTime.h"

namespace test {

using namespace BraskEngine;
using namespace engine;

RunningAssets::RunningAssets(std::initializer_list<std::pair<std::string_view, std::string_view>> sources)
    : m_package(sources) {
    Start();
}

RunningAssets::RunningAssets(const Action<PackedPackage&>& addSources) {
    // The sources must be complete before Start, which packs them.
    addSources(m_package);
    Start();
}

void RunningAssets::Start() {
    m_package.Install();
    AssetDepot::Instance()->CloseDebug();
    // Bound to the lifetime member, so the handler ends with this object and a later test does not
    // get two of them.
    SceneManager::sceneUnloaded +=
        Bind(m_lifetime, [](const std::shared_ptr<Scene>& scene) { ResourcesManager::SceneUnload(*scene); });
    DontDestroyOnLoad(GameObject::Create("Resources")->AddComponent<ResourcesManager>());
    LoadManifest();
    // Stops here with a clear error, instead of letting each later load fail for a reason that is
    // hard to trace.
    if (AssetDepot::AssetDepotState() != AssetDepot::State::Initialized) {
        throw Error("The asset depot did not come up.");
    }
}

void RunningAssets::LoadManifest() const {
    const std::string url = "file://" + m_package.BundleFile(AssetDepot::AllResourcesABName);
    const RoutineHandle loading = Manager().StartRoutine(Manager().LoadABMainfest(url, ""));
    // The handle turns false once the routine has ended.
    RunRealFramesUntil([&] { return !loading; });
}

Handle<Object> RunningAssets::LoadObject(std::string_view name, const RefSetPtr& refSet) {
    // Optional, so that an answer with a null asset differs from no answer yet. A failed load thus
    // returns a null handle instead of waiting on.
    std::optional<Handle<Object>> answer;
    const Lifetime waiting;
    // The callback writes to a local variable, so it is bound to a lifetime of this call and
    // cannot run after an early exit. A new set made here is not released, which keeps the asset
    // loaded.
    AssetDepot::LoadAssetAsync(name, refSet ? refSet : RefSet::New(),
                               Bind(waiting, [&](const AssetLoaderPtr& loader) { answer = loader->Asset(); }));
    RunFramesUntil([&] { return answer.has_value(); });
    return *answer;
}

void RunningAssets::Settle() {
    RunFramesUntil([] { return AssetDepot::Instance()->GetTaskManager().IsIdle(); });
}

void RunningAssets::RunFor(double seconds) {
    constexpr double kStep = 0.1;
    // Counts whole frames instead of adding up seconds, which would gather rounding errors: 20
    // seconds are 200 frames. Less than half a step runs none.
    for (long frame = std::lround(seconds / kStep); frame > 0; --frame) {
        FrameLoop::RunFrame(kStep);
    }
}

}  // namespace test
