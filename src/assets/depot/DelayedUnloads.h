#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "assets/depot/DepotBundle.h"
#include "core/CustomTimer.h"
#include "engine/base/OrderedMap.h"

namespace BraskEngine {

class AsyncUnloadBundleOp;

/// Decides when a bundle that nobody holds leaves memory. It first waits out a delay, is then found by a scan and gets
/// an unload task; a new reference at either stage takes it back without a reload.
class DelayedUnloads {
public:
    using Bundle = AssetDepot::Bundle;

    explicit DelayedUnloads(AsyncTaskManager& taskManager) : m_taskManager(taskManager) {}

    /// The bundle's last release, and its first reference.
    void EnterWaitUnload(Bundle& bundle);
    void EnterUsed(const Bundle& bundle);
    void Unloaded(const Bundle& bundle);

    /// Once a frame.
    void Update();
    void ReleaseWaitUnload();
    void Clear();

    void FlagReleaseImmediate(const Bundle& bundle) { m_releseBundleList.Add(bundle.Name()); }
    void FlagFastUnload(const Bundle& bundle) { m_fastUnloadBundleList.Add(bundle.Name()); }

    /// The task is over. False when it was no longer the bundle's.
    bool Forget(const Bundle& bundle, const AsyncUnloadBundleOp& task);
    void RetryAtNextScan(Bundle& bundle) { Wait(bundle, 0); }

private:
    struct UnloadBundleWrap {
        double m_lastTime;  ///< Of the last release, in real time.
        AssetDepot::BundlePtr m_bundle;
        float m_unloadTime;
    };

    /// Names that are flagged until a second after the latest of them.
    class FlagWindow {
    public:
        void Add(std::string bundleName);
        /// Empties the window when its time is over.
        bool Holds(const std::string& bundleName);

    private:
        std::unordered_set<std::string> m_names;
        double m_startTime = 0;
    };

    void UnloadNow(Bundle& bundle);
    void Wait(Bundle& bundle, float delay);
    void Scan();
    void PendingUnload(const AssetDepot::BundlePtr& bundle);

    static constexpr uint32_t kScanMilliseconds = 1000;

    AsyncTaskManager& m_taskManager;
    engine::OrderedMap<std::string, UnloadBundleWrap> m_waitUnloadDic;
    std::unordered_map<std::string, std::shared_ptr<AsyncUnloadBundleOp>> m_pendingUnloadDic;
    CustomTimer ResMaxTimer{kScanMilliseconds};
    float m_unloadTime = 0;  ///< Scaled time since the last scan.
    FlagWindow m_releseBundleList;
    FlagWindow m_fastUnloadBundleList;
    /// While one of these is set, whatever loses its last reference goes at once.
    bool m_InReleaseWaitUnload = false;
    bool mIsImmediate = false;
};

}  // namespace BraskEngine
