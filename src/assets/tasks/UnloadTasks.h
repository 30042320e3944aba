#pragma once

#include <memory>
#include <string>

#include "assets/AssetDepot.h"
#include "assets/tasks/AsyncTask.h"
#include "assets/tasks/FreeList.h"

namespace BraskEngine {

/// Unloads a bundle whose delay has run out. It waits for a file that is still being read.
class AsyncUnloadBundleOp : public AsyncTask, public FreeList<AsyncUnloadBundleOp> {
public:
    static std::shared_ptr<AsyncUnloadBundleOp> Malloc(AssetDepot::BundlePtr bundle, DelayedUnloads& unloads);

    float progress() const override { return 0; }
    std::string name() const override;

    void Recycle() override;
    void OnRecycle() override { m_bundle.reset(); }
    void CleanCallback() override {}
    void Abandon() override;

protected:
    bool OnStart() override { return true; }
    Result OnUpdate() override;
    void OnEnd() override;

private:
    AssetDepot::BundlePtr m_bundle;
    DelayedUnloads* m_unloads = nullptr;
};

/// A task that lasts as long as one operation of the engine.
class AsyncOperationTask : public AsyncTask {
public:
    std::shared_ptr<engine::AsyncOperation> Current() const override { return m_op; }
    float progress() const override;

protected:
    Result OnUpdate() override;

    std::shared_ptr<engine::AsyncOperation> m_op;
};

/// Has the engine unload the assets that nothing refers to any more.
class AsyncUnlodUnusedAssetsOp : public AsyncOperationTask, public FreeList<AsyncUnlodUnusedAssetsOp> {
public:
    static std::shared_ptr<AsyncUnlodUnusedAssetsOp> Malloc();

    std::string name() const override { return "AsyncUnlodUnusedAssetsOp"; }

    void Recycle() override;
    void OnRecycle() override { m_op.reset(); }
    void CleanCallback() override {}

protected:
    bool OnStart() override;
    void OnEnd() override { m_op.reset(); }
};

/// Unloads a scene, and calls back whether or not that was possible.
class AsyncUnloadSceneOp : public AsyncOperationTask, public FreeList<AsyncUnloadSceneOp> {
public:
    static std::shared_ptr<AsyncUnloadSceneOp> Malloc(std::string sceneName, engine::Action<> callback);
    void Init(std::string sceneName, engine::Action<> callback);

    std::string name() const override { return "AsyncUnloadSceneOp :" + m_sceneName; }

    void Recycle() override;
    void OnRecycle() override;
    void CleanCallback() override { OnCompleted = {}; }

protected:
    bool OnStart() override;
    void OnEnd() override;

private:
    std::string m_sceneName;
    engine::Action<> OnCompleted;
};

}  // namespace BraskEngine
