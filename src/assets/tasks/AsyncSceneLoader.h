#pragma once

#include <string>

#include "assets/tasks/AsyncLoadSomethingFromBundle.h"
#include "assets/tasks/FreeList.h"
#include "engine/object/Event.h"

namespace engine {
class SceneOperation;
}

namespace BraskEngine {

/// Opens a scene once its bundle has loaded. Cancelling does not stop a load that the engine has begun.
/// After the frame in which it ends, the same loader may serve another request.
class AsyncSceneLoader : public AsyncLoadSomethingFromBundle, public FreeList<AsyncSceneLoader> {
    BRASK_CLASS(AsyncSceneLoader, AsyncLoadSomethingFromBundle)

public:
    /// Without a bundle, the loader waits for `InitRefSet`.
    static SceneLoaderPtr Malloc(const AssetDepot::BundlePtr& bundle, std::string sceneName,
                                 engine::LoadSceneMode loadSceneMode);
    static void Free(const SceneLoaderPtr& item);
    void Init(const AssetDepot::BundlePtr& bundle, std::string sceneName, engine::LoadSceneMode loadSceneMode);

    /// Both are null until the engine's load has begun.
    const std::shared_ptr<engine::SceneOperation>& Request() const { return m_request; }
    std::shared_ptr<engine::AsyncOperation> Current() const override;
    float progress() const override { return LoadProgress(); }
    std::string name() const override;

    void Recycle() override;
    void OnRecycle() override;
    void CleanCallback() override { OnCompleted.Clear(); }

    engine::Event<const std::string&> OnCompleted;
    /// The request is over and the engine never began the scene, so no unloading of it will be reported.
    engine::Action<> OnNeverOpened;

protected:
    void StartRequest() override;
    void NotifyRequester() override;
    void OnOver() override;
    void WarnCancelOfRecycled() const override;

private:
    std::string m_sceneName;
    engine::LoadSceneMode m_loadSceneMode = {};
    std::shared_ptr<engine::SceneOperation> m_request;
};

}  // namespace BraskEngine
