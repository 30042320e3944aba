#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/lifetime/Singleton.h"
#include "update/packages/ResPackageInfo.h"

/// Content split into named packages that the player downloads one by one. This game downloads while playing instead,
/// so nothing initialises it; one that wants packages calls `Initialize`, and `Update` each frame. Main thread only.
class ResPackageMgr : public Singleton<ResPackageMgr> {
public:
    using Packages = std::vector<ResPackageInfo*>;

    static constexpr char PKG_BASE[] = "pkg_base";
    /// How many bundles are fetched at once.
    static inline int MaxDownloadCount = 5;

    /// Throws the second time.
    void Initialize(const ResPkgConfig& config, std::shared_ptr<Md5Data> md5Data);
    void Update();

    Packages GetPackageInfo() const;
    /// The packages that the resource still waits for.
    Packages GetNeedDownloadPkgs(const std::string& resName) const;
    /// The bundles that the game needs in any case: those of no package, and those of the downloaded ones.
    ResPkgConfig::NameSet GetNeedForceDownloadABs(const IBundleManifest& manifest) const;
    ResPackageDownloader::StatePtr GetState(const std::string& bundleName) const;
    const std::shared_ptr<Md5Data>& GetMd5Data() const { return m_md5Data; }

    static int DownloadSleepTime() { return BraskClient::CustomWebRequest::SleepTime; }
    static void SetDownloadSleepTime(int milliseconds) { BraskClient::CustomWebRequest::SleepTime = milliseconds; }
    static int DownloadBufferSize() { return BraskClient::CustomWebRequest::BufferLength; }
    static void SetDownloadBufferSize(int size);

    // For the packages.
    void DownloadCompleted(ResPackageInfo& package);
    void OnDownloadErrorHandler() const { OnDownloadError(); }

    engine::Action<ResPackageInfo&> OnDownloadCompleted;
    engine::Action<> OnDownloadError;

private:
    std::shared_ptr<Md5Data> m_md5Data;
    std::unique_ptr<ResPackageDownloader> m_downloader;  ///< Before the packages, which hold its states.
    std::vector<std::unique_ptr<ResPackageInfo>> m_packages;
    std::unordered_map<std::string, Packages> m_resToPkgDict;
    engine::Lifetime m_lifetime;
};
