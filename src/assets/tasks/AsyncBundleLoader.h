#pragma once

#include <memory>
#include <string>

#include "assets/AssetDepot.h"
#include "assets/tasks/AsyncTask.h"
#include "assets/tasks/FreeList.h"

namespace engine {
class Bundle;
class BundleRequest;
}  // namespace engine

namespace BraskEngine {

/// Opens one bundle file, in one of a few slots, and reports to its record once all that the bundle needs is open too.
/// The slot is free again as soon as the file is read, so chains of dependencies cannot starve each other.
class AsyncBundleLoader : public AsyncTask, public FreeList<AsyncBundleLoader> {
public:
    enum class State { Pending, Loading, Canceled, Done };

    static inline int MaxCount = 5;
    static int CurCount() { return CurrentCount; }
    /// Frees all slots.
    static void Reset() { CurrentCount = 0; }

    static std::shared_ptr<AsyncBundleLoader> Malloc(AssetDepot::BundlePtr bundle);
    static void Free(const std::shared_ptr<AsyncBundleLoader>& item);
    void Init(AssetDepot::BundlePtr bundle);

    /// Throws when it has already begun.
    void Begin(AsyncTaskManager& taskManager);
    /// Succeeds only while the loader waits for a slot.
    bool Cancel();
    /// Drops the file, and reports nothing any more.
    void Stop();

    /// The file has been read, well or not.
    bool IsDone() const;
    std::shared_ptr<engine::Bundle> AssetBundle() const;
    const std::string& ABFilePath() const { return m_filePath; }

    std::shared_ptr<engine::AsyncOperation> Current() const override;
    float progress() const override;
    std::string name() const override;

    void Recycle() override;
    void OnRecycle() override;
    void CleanCallback() override;
    void Abandon() override;

protected:
    bool OnStart() override;
    Result OnUpdate() override;
    void OnEnd() override;

private:
    void FreeSlot();

    static inline int CurrentCount = 0;

    AssetDepot::BundlePtr m_bundle;
    std::shared_ptr<engine::BundleRequest> m_createRequest;
    bool m_holdsSlot = false;
    std::string m_filePath;
    State m_state = State::Done;
};

}  // namespace BraskEngine
