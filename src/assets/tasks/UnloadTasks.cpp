/*
 * Runs three kinds of unloading as pooled tasks: a bundle, a scene, and the assets nothing refers
 * to. Each Malloc takes an instance from its free list and prepares it, and Recycle puts it back
 * after the base class has done its part. The scene and asset tasks start an engine operation and
 * last until it is done, while the bundle task asks its bundle again on each update and tells
 * DelayedUnloads when it ends or is abandoned.
 */
#include "assets/tasks/UnloadTasks.h"

#include <utility>

#include "assets/depot/DelayedUnloads.h"
#include "assets/depot/DepotBundle.h"
#include "core/Debugger.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace BraskEngine {

std::shared_ptr<AsyncUnloadBundleOp> AsyncUnloadBundleOp::Malloc(AssetDepot::BundlePtr bundle,
                                                                 DelayedUnloads& unloads) {
    const std::shared_ptr<AsyncUnloadBundleOp> task = Take();
    // A reused instance comes back as it was left, and AsyncTaskManager::LateUpdate passes over a
    // task that has this mark set.
    task->m_isRecycle = false;
    task->SetSolo(true);
    task->m_bundle = std::move(bundle);
    task->m_unloads = &unloads;
    return task;
}

// Must work without a bundle, since OnEnd and OnRecycle both let go of it.
std::string AsyncUnloadBundleOp::name() const {
    return m_bundle ? "AsyncUnloadBundleOp :" + m_bundle->BundleName() : "AsyncUnloadBundleOp : is nil";
}

AsyncTask::Result AsyncUnloadBundleOp::OnUpdate() {
    // A refused unload keeps the task running, so it is tried again at the next update.
    return m_bundle->TriggerUnload() ? Result::Completed : Result::Running;
}

void AsyncUnloadBundleOp::OnEnd() {
    // The temporary keeps the bundle alive during the call, while the member is already empty, so
    // a later Abandon does nothing.
    m_unloads->Forget(*std::exchange(m_bundle, nullptr), *this);
}

void AsyncUnloadBundleOp::Abandon() {
    // The retry is asked for only when Forget returns true for this task.
    if (m_bundle && m_unloads->Forget(*m_bundle, *this)) {
        m_unloads->RetryAtNextScan(*m_bundle);
    }
}

void AsyncUnloadBundleOp::Recycle() {
    AsyncTask::Recycle();
    // Comes last, because from here on the next Take may hand out this instance. Put refuses it
    // when it is already at the head of the list.
    if (!Put(Shared(this))) {
        Debugger::LogError("AsyncUnloadBundleOp free error " + name());
    }
}

float AsyncOperationTask::progress() const {
    return m_op ? m_op->Progress() : 0;
}

AsyncTask::Result AsyncOperationTask::OnUpdate() {
    // No operation counts as completed; this is how a scene task whose start failed still reaches
    // its callback.
    return !m_op || m_op->IsDone() ? Result::Completed : Result::Running;
}

std::shared_ptr<AsyncUnlodUnusedAssetsOp> AsyncUnlodUnusedAssetsOp::Malloc() {
    const std::shared_ptr<AsyncUnlodUnusedAssetsOp> task = Take();
    task->m_isRecycle = false;
    task->SetSolo(true);
    return task;
}

bool AsyncUnlodUnusedAssetsOp::OnStart() {
    m_op = Resources::UnloadUnusedAssets();
    return true;
}

void AsyncUnlodUnusedAssetsOp::Recycle() {
    AsyncTask::Recycle();
    if (!Put(Shared(this))) {
        Debugger::LogError("AsyncUnlodUnusedAssetsOp free error " + name());
    }
}

std::shared_ptr<AsyncUnloadSceneOp> AsyncUnloadSceneOp::Malloc(std::string sceneName, Action<> callback) {
    const std::shared_ptr<AsyncUnloadSceneOp> task = Take();
    task->Init(std::move(sceneName), std::move(callback));
    return task;
}

void AsyncUnloadSceneOp::Init(std::string sceneName, Action<> callback) {
    m_isRecycle = false;
    SetSolo(true);
    m_sceneName = std::move(sceneName);
    OnCompleted = std::move(callback);
}

bool AsyncUnloadSceneOp::OnStart() {
    // A task whose callback threw is started once more.
    if (m_op) {
        return true;
    }
    try {
        m_op = SceneManager::UnloadSceneAsync(m_sceneName);
    } catch (const std::exception& error) {
        // m_op stays empty here, so the next OnUpdate completes the task.
        Debugger::LogError(Concat(error.what(), " UnloadSceneAsync Error! ", m_sceneName));
    }
    return true;
}

void AsyncUnloadSceneOp::OnEnd() {
    // The callback is moved out before it runs, so a second OnEnd after a throw does not call it
    // again.
    std::exchange(OnCompleted, {})();
}

void AsyncUnloadSceneOp::Recycle() {
    AsyncTask::Recycle();
    if (!Put(Shared(this))) {
        Debugger::LogError("AsyncUnloadSceneOp free error " + name());
    }
}

void AsyncUnloadSceneOp::OnRecycle() {
    m_sceneName.clear();
    OnCompleted = {};
    m_op.reset();
}

}  // namespace BraskEngine
