/*
 * Reads a bundle file asynchronously and hands the result to the record in `m_bundle`. `Begin`
 * makes the loader pending, `OnStart` takes a slot and starts the read, `OnUpdate` waits for the
 * file and the dependencies, and `OnEnd` reports and then stops. `CurrentCount` is shared by all
 * loaders and limits how many files are read at once. `m_state` decides what a step does, so a
 * cancelled loader passes through without reading or reporting.
 */
#include "assets/tasks/AsyncBundleLoader.h"

#include <algorithm>
#include <utility>

#include "assets/AssetBundleFileManager.h"
#include "assets/depot/DepotBundle.h"
#include "assets/tasks/AsyncTaskManager.h"
#include "core/Debugger.h"
#include "engine/base/Error.h"
#include "engine/content/Bundle.h"

using namespace engine;

namespace BraskEngine {

std::shared_ptr<AsyncBundleLoader> AsyncBundleLoader::Malloc(AssetDepot::BundlePtr bundle) {
    const std::shared_ptr<AsyncBundleLoader> loader = Take();
    loader->Init(std::move(bundle));
    return loader;
}

void AsyncBundleLoader::Free(const std::shared_ptr<AsyncBundleLoader>& item) {
    if (!Put(item)) {
        Debugger::LogError("AsyncBundleLoader free error " + item->name());
    }
}

void AsyncBundleLoader::Init(AssetDepot::BundlePtr bundle) {
    m_isRecycle = false;
    m_bundle = std::move(bundle);
    m_filePath = AssetBundleFileManager::GetBundlePath(m_bundle->BundleName());
}

void AsyncBundleLoader::Begin(AsyncTaskManager& taskManager) {
    if (taskManager.m_debug) {
        Debugger::LogWarning(Concat("AsyncBundleLoader debug Begin ", name(), " state:", EnumName(m_state)));
    }
    if (m_state == State::Pending || m_state == State::Loading) {
        throw Error("{} has already begun.", name());
    }
    // A cancelled loader is still in its list.
    if (m_state == State::Done) {
        taskManager.ScheduleLoader(shared_from_this());
    }
    m_state = State::Pending;
}

bool AsyncBundleLoader::OnStart() {
    if (m_state != State::Pending) {
        // A cancelled loader counts as started so that `OnUpdate` can complete it; with false,
        // `AsyncTask::Update` would go on asking for another step.
        return true;
    }
    // With `MaxCount` at 5 and five files being read, a sixth loader stays pending and tries again
    // at its next step.
    if (CurrentCount >= MaxCount) {
        return false;
    }
    m_state = State::Loading;
    m_createRequest = Bundle::LoadFromFileAsync(m_filePath);
    m_holdsSlot = true;
    ++CurrentCount;
    return true;
}

AsyncTask::Result AsyncBundleLoader::OnUpdate() {
    if (m_state != State::Loading) {
        Debugger::LogWarning("AsyncBundleLoader OnUpdate 0" + name());
        return Result::Completed;
    }
    const bool isDone = m_createRequest->IsDone();
    if (isDone) {
        // Reached on each step while dependencies are still loading; `m_holdsSlot` makes sure that
        // the slot is given back only once.
        FreeSlot();
    }
    const bool hasDependencies = m_bundle->DependenciesIsLoaded();
    if (m_debug) {
        Debugger::LogWarning(Concat("AsyncBundleLoader OnUpdate: ", isDone, " dep:", hasDependencies));
    }
    return isDone && hasDependencies ? Result::Completed : Result::Running;
}

void AsyncBundleLoader::OnEnd() {
    if (m_state == State::Loading) {
        // Reported before `Stop`, which drops the request that `AssetBundle` reads from.
        m_bundle->OnAsyncLoaded(*this);
    }
    Stop();
}

void AsyncBundleLoader::FreeSlot() {
    if (std::exchange(m_holdsSlot, false)) {
        // `Reset` may have freed it already.
        CurrentCount = std::max(CurrentCount - 1, 0);
    }
}

bool AsyncBundleLoader::Cancel() {
    if (m_debug) {
        Debugger::LogWarning(Concat("AsyncBundleLoader Cancel: ", EnumName(m_state), " name:", name()));
    }
    if (m_state != State::Pending) {
        return false;
    }
    // The loader is not taken off its list here; its next step ends it, unless `Begin` makes it
    // pending again first.
    m_state = State::Canceled;
    Debugger::LogWarning("AsyncBundleLoader Cancel " + name());
    m_bundle->OnCancel();
    return true;
}

void AsyncBundleLoader::Stop() {
    FreeSlot();
    m_createRequest.reset();
    m_state = State::Done;
}

void AsyncBundleLoader::Abandon() {
    if (m_state == State::Pending || m_state == State::Loading) {
        m_bundle->OnLoaderAbandoned();
    }
    Stop();
}

void AsyncBundleLoader::CleanCallback() {
    m_bundle->CleanPendingLoader();
}

// Hides the non-virtual `AsyncTask::IsDone`, which a call through an `AsyncTask` pointer uses
// instead. After `Stop` the request is gone and this is false again.
bool AsyncBundleLoader::IsDone() const {
    const bool isDone = m_createRequest && m_createRequest->IsDone();
    if (m_debug) {
        Debugger::LogWarning(Concat("AsyncBundleLoader IsDone: ", isDone, " name:", name()));
    }
    return isDone;
}

std::shared_ptr<Bundle> AsyncBundleLoader::AssetBundle() const {
    return m_createRequest ? m_createRequest->GetBundle() : nullptr;
}

std::shared_ptr<AsyncOperation> AsyncBundleLoader::Current() const {
    return m_createRequest;
}

float AsyncBundleLoader::progress() const {
    return m_createRequest ? m_createRequest->Progress() : 0;
}

std::string AsyncBundleLoader::name() const {
    return m_bundle ? "AsyncBundleLoader:" + m_bundle->BundleName() : "AsyncBundleLoader: is nil";
}

void AsyncBundleLoader::Recycle() {
    // Clears the loader through `OnRecycle` before it goes on the free list.
    AsyncTask::Recycle();
    Free(Shared(this));
}

void AsyncBundleLoader::OnRecycle() {
    // Gives back a slot that is still held and sets `Done`, the state in which `Begin` schedules a
    // loader anew.
    Stop();
    m_bundle.reset();
    m_filePath.clear();
}

}  // namespace BraskEngine
