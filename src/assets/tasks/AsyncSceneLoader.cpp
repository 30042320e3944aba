/*
 * Opens a scene through the engine and keeps its loaders for reuse. `Malloc` takes one from the
 * free list and `Init` readies it; when it is stepped, `StartRequest` begins the scene load and
 * the base class waits for `m_request`. At the end `OnOver` runs `OnNeverOpened` if no load was
 * begun, and only then can `OnCompleted` get the scene name. `Recycle` clears the loader and puts
 * it back.
 */
#include "assets/tasks/AsyncSceneLoader.h"

#include <utility>

#include "assets/depot/DepotBundle.h"
#include "core/Debugger.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace BraskEngine {

SceneLoaderPtr AsyncSceneLoader::Malloc(const AssetDepot::BundlePtr& bundle, std::string sceneName,
                                        LoadSceneMode loadSceneMode) {
    const SceneLoaderPtr loader = Take();
    loader->Init(bundle, std::move(sceneName), loadSceneMode);
    return loader;
}

void AsyncSceneLoader::Free(const SceneLoaderPtr& item) {
    if (!Put(item)) {
        Debugger::LogError("AsyncSceneLoader free error " + item->name());
    }
}

void AsyncSceneLoader::Init(const AssetDepot::BundlePtr& bundle, std::string sceneName, LoadSceneMode loadSceneMode) {
    m_isRecycle = false;
    // Set at each `Init`, because `AsyncTask::Recycle` clears it.
    SetSolo(true);
    m_sceneName = std::move(sceneName);
    m_loadSceneMode = loadSceneMode;
    InitRefSet(bundle);
}

std::shared_ptr<AsyncOperation> AsyncSceneLoader::Current() const {
    return m_request;
}

std::string AsyncSceneLoader::name() const {
    return m_bundle ? Concat("AsyncSceneLoader:", m_bundle->Name(), ":", m_sceneName) : m_sceneName;
}

void AsyncSceneLoader::StartRequest() {
    m_request = SceneManager::LoadSceneAsync(m_sceneName, m_loadSceneMode);
}

void AsyncSceneLoader::OnOver() {
    if (!m_request) {
        // The action is emptied before it runs, so it cannot run twice for one request.
        std::exchange(OnNeverOpened, {})();
    }
}

void AsyncSceneLoader::NotifyRequester() {
    // Passes a copy, since a callback that recycles the loader clears `m_sceneName`.
    OnCompleted(std::string(m_sceneName));
}

void AsyncSceneLoader::WarnCancelOfRecycled() const {
    Debugger::LogWarning("AsyncSceneLoader Cancel isRecycle:" + m_sceneName);
}

void AsyncSceneLoader::Recycle() {
    AsyncLoadSomethingFromBundle::Recycle();
    Free(Shared(this));
}

void AsyncSceneLoader::OnRecycle() {
    AsyncLoadSomethingFromBundle::OnRecycle();
    m_sceneName.clear();
    m_request.reset();
    // `CleanCallback` clears only `OnCompleted`, so this one is dropped here; otherwise it would
    // stay with the loader for its next request.
    OnNeverOpened = {};
}

void AsyncSceneLoader::Describe(ClassBuilder<AsyncSceneLoader>& type) {
    type.Field("OnCompleted", &AsyncSceneLoader::OnCompleted, Scripted)
        .Field("next", &AsyncSceneLoader::next, Scripted);
}

}  // namespace BraskEngine
