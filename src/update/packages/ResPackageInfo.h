#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "assets/RefSet.h"
#include "update/packages/CombineFiles.h"
#include "update/packages/ResPackageDownloader.h"
#include "update/packages/ResPkgConfig.h"

class ResPackageMgr;

/// The download of one resource package: first its archive, if it has one, then each bundle that is still missing.
/// Its state lasts from run to run. Main thread only.
class ResPackageInfo : public engine::Lifetime {
public:
    enum class State { Undownload, AioDownloading, Downloading, Downloaded };

    /// With more processors than this, the archive is split while it arrives.
    static constexpr int CpuCount = 2;
    static constexpr char PlayerPfresKeyFormat[] = "ResPkgKey.{0}";

    ResPackageInfo(ResPackageMgr& mgr, ResPkgConfig::ResPackage config);
    ~ResPackageInfo();

    /// Finds the states of its bundles.
    void DelayInitialize();
    void Begin();
    void Pause();
    void Update();

    /// Calls back when the package is complete, unless the set has been released by then.
    void PendingLoadOp(BraskEngine::RefSet& refSet, engine::Action<> callback);
    void AddCB(const engine::Action<>& callback) { m_allCB += callback; }
    void RemoveCB(const engine::Action<>& callback) { m_allCB -= callback; }

    const std::string& Name() const { return m_config.PkgName; }
    const std::string& ID() const { return m_config.ID; }
    const ResPkgConfig::ResPackage& Config() const { return m_config; }
    State DownloadState() const { return m_downloadState; }
    void SetDownloadState(State state);
    bool IsPause() const { return IsDownLoading() && m_isPause; }
    bool IsDownloaded() const { return m_downloadState == State::Downloaded; }
    bool IsAioDownloading() const { return m_downloadState == State::AioDownloading; }
    bool IsDownLoading() const { return m_downloadState == State::Downloading; }

    /// In bytes: of the archive while that is being fetched, and otherwise of the bundles.
    float GetCurrentSize() const;
    float TotalSize() const;
    float CompressPorgress() const;

private:
    using ABState = ResPackageDownloader::ABState;
    using Failure = std::optional<BraskClient::RequestError>;
    class PendingCB;

    /// These are false when they had nothing to begin.
    bool BeginArchive();
    bool BeginBundles();
    void StopArchive();
    bool SplitsWhileLoading() const { return ProcessCount > CpuCount; }

    // On the archive request's thread.
    void OnAioFileFinish(const BraskClient::CustomWebRequest& request);
    Failure CheckArchive(const BraskClient::CustomWebRequest& request) const;
    Failure SplitArchive(const BraskClient::CustomWebRequest& request);

    void RefreshState();
    void OnABDownloaded(ABState& state);
    void CompleteIfNothingIsLeft();

    const std::string AllResDir;
    const int ProcessCount;
    const ResPkgConfig::ResPackage m_config;
    ResPackageMgr& m_mgr;
    float m_totalSize = 0;
    State m_downloadState;
    engine::Event<> m_allCB;
    engine::OrderedMap<std::string, ResPackageDownloader::StatePtr> m_dict;
    BraskEngine::RefSet m_downloadRefset;
    engine::OrderedSet<std::string> m_downloadSet;  ///< The bundles that are still to be fetched.
    bool m_isPause = true;
    OutcomeQueue m_requestErrorQueue;
    std::mutex m_startMutex;  ///< Holds a quick request back until the split thread has begun.
    std::unique_ptr<BraskClient::CombineFiles::SplitThread> m_splitThread;
    std::unique_ptr<BraskClient::CustomWebRequest> m_aioFileRequest;
};
