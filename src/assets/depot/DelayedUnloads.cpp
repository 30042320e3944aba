/*
 * Keeps two maps by bundle name: bundles that wait out a delay after their last release, and
 * unload tasks already given to the task manager. EnterWaitUnload either unloads at once or starts
 * the wait, and the scan that Update runs at intervals turns expired waits into tasks. EnterUsed
 * takes a bundle out of both maps. Unloading a bundle releases its dependencies, whose last
 * releases come back to EnterWaitUnload, so that method can run inside itself.
 */
#include "assets/depot/DelayedUnloads.h"

#include "assets/depot/ScopedFlag.h"
#include "assets/tasks/AsyncTaskManager.h"
#include "assets/tasks/UnloadTasks.h"
#include "core/Debugger.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace BraskEngine {

// Restarts the second for the whole set: with names added at 10.0 and 10.8, both are held until
// 11.8.
void DelayedUnloads::FlagWindow::Add(std::string bundleName) {
    m_startTime = Time::PreciseRealtime();
    m_names.insert(std::move(bundleName));
}

bool DelayedUnloads::FlagWindow::Holds(const std::string& bundleName) {
    constexpr double kSeconds = 1;
    if (!m_names.empty() && Time::PreciseRealtime() - m_startTime > kSeconds) {
        m_names.clear();
    }
    return m_names.contains(bundleName);
}

void DelayedUnloads::EnterWaitUnload(Bundle& bundle) {
    const std::string& name = bundle.BundleName();
    if (mIsImmediate) {
        m_taskManager.Trace("Bunle EnterWaitUnload mIsImmediate true=>", name);
        UnloadNow(bundle);
    } else if (m_InReleaseWaitUnload) {
        UnloadNow(bundle);
    } else if (bundle.IsSceneBundle()) {
        // Set for the duration of this unload, so dependencies that lose their last reference in
        // it take the first branch and go at once too.
        const ScopedFlag immediate(mIsImmediate);
        UnloadNow(bundle);
    } else if (m_releseBundleList.Holds(name)) {
        m_taskManager.Trace("Bunle EnterWaitUnload m_releseBundleList.Contains:", name);
        UnloadNow(bundle);
    } else {
        m_taskManager.Trace("Bunle EnterWaitUnload:", name);
        Wait(bundle, m_fastUnloadBundleList.Holds(name) ? AssetDepot::FastUnloadTime : AssetDepot::EachUnloadTime);
    }
}

// TriggerUnload returns false while the file is being read. The bundle then waits with a delay of
// 0, which the next scan finds expired.
void DelayedUnloads::UnloadNow(Bundle& bundle) {
    if (!bundle.TriggerUnload()) {
        RetryAtNextScan(bundle);
    }
}

// There is one entry per name, so a repeated release restarts the delay. The entry shares
// ownership of the record while it waits.
void DelayedUnloads::Wait(Bundle& bundle, float delay) {
    m_waitUnloadDic.insert_or_assign(bundle.BundleName(), {Time::PreciseRealtime(), bundle.shared_from_this(), delay});
}

void DelayedUnloads::EnterUsed(const Bundle& bundle) {
    m_waitUnloadDic.erase(bundle.BundleName());
    if (const auto pending = m_pendingUnloadDic.extract(bundle.BundleName())) {
        m_taskManager.Trace("Bunle EnterUsed:", bundle.BundleName());
        m_taskManager.RemoveLoader(*pending.mapped());
    }
}

void DelayedUnloads::Unloaded(const Bundle& bundle) {
    m_pendingUnloadDic.erase(bundle.BundleName());
}

// Compares the task itself and not just the name: a bundle may have been taken back and queued
// again, and an old task must not remove the newer one's entry.
bool DelayedUnloads::Forget(const Bundle& bundle, const AsyncUnloadBundleOp& task) {
    const auto pending = m_pendingUnloadDic.find(bundle.BundleName());
    if (pending == m_pendingUnloadDic.end() || pending->second.get() != &task) {
        return false;
    }
    m_pendingUnloadDic.erase(pending);
    return true;
}

void DelayedUnloads::Update() {
    m_unloadTime += Time::DeltaTime();
    if (m_unloadTime > AssetDepot::UnloadTime) {
        m_unloadTime = 0;
        Scan();
    }
}

void DelayedUnloads::Scan() {
    const double now = Time::PreciseRealtime();
    ResMaxTimer.Reset();
    for (auto entry = m_waitUnloadDic.begin(); entry != m_waitUnloadDic.end();) {
        if (ResMaxTimer.TimeOut()) {
            Debugger::Log(Concat("Bunle m_waitUnloadDic timeout ", ResMaxTimer.GetTime()));
            return;
        }
        const UnloadBundleWrap& waiting = entry->second;
        // With a delay of 5 and a release at 100, a scan at 104 leaves the entry and one at 106
        // moves it. Entries not reached before the timeout stay for a later scan.
        if (waiting.m_unloadTime < now - waiting.m_lastTime) {
            PendingUnload(waiting.m_bundle);
            entry = m_waitUnloadDic.erase(entry);
        } else {
            ++entry;
        }
    }
}

void DelayedUnloads::PendingUnload(const AssetDepot::BundlePtr& bundle) {
    std::shared_ptr<AsyncUnloadBundleOp>& task = m_pendingUnloadDic[bundle->BundleName()];
    if (task) {
        Debugger::LogError("AssetDepot PendingUnload name:" + bundle->BundleName());
        return;
    }
    task = AsyncUnloadBundleOp::Malloc(bundle, *this);
    m_taskManager.ScheduleLoader(task);
}

void DelayedUnloads::ReleaseWaitUnload() {
    m_unloadTime = 0;
    const ScopedFlag releasing(m_InReleaseWaitUnload);
    ResMaxTimer.Reset();
    // Copied and cleared first, because UnloadNow can put a bundle back into the map for a retry,
    // and that entry must survive the loop.
    const std::vector<UnloadBundleWrap> entries = m_waitUnloadDic.Values();
    m_waitUnloadDic.clear();
    for (const UnloadBundleWrap& waiting : entries) {
        if (ResMaxTimer.TimeOut()) {
            Debugger::Log(Concat("Bunle m_releaseWaitUnload timeout ", ResMaxTimer.GetTime()));
        }
        UnloadNow(*waiting.m_bundle);
    }
}

void DelayedUnloads::Clear() {
    m_waitUnloadDic.clear();
    m_pendingUnloadDic.clear();
    m_unloadTime = 0;
}

}  // namespace BraskEngine
