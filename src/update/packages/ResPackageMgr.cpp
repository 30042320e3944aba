/*
 * Owns the resource packages and the downloader they share, and answers which packages a resource
 * still needs. `Initialize` must come first: it creates the downloader, then the packages, and
 * indexes resources by the packages that are not yet downloaded. `Update` drives the downloader
 * and then each package, and a package that completes reports back through `DownloadCompleted`,
 * which takes its resources out of the index.
 */
#include "update/packages/ResPackageMgr.h"

#include "assets/IBundleManifest.h"
#include "core/Debugger.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"

using namespace engine;

void ResPackageMgr::Initialize(const ResPkgConfig& config, std::shared_ptr<Md5Data> md5Data) {
    if (m_downloader || !md5Data) {
        throw Error("The resource packages are initialised once, and with an md5 list.");
    }
    m_md5Data = std::move(md5Data);
    // Created before the packages, because their `DelayInitialize` calls `GetState`, which returns
    // null without a downloader.
    m_downloader =
        std::make_unique<ResPackageDownloader>(m_md5Data, Bind(m_lifetime, [this] { OnDownloadErrorHandler(); }));
    for (const ResPkgConfig::ResPackage& entry : config.Pkgs()) {
        ResPackageInfo& package = *m_packages.emplace_back(std::make_unique<ResPackageInfo>(*this, entry));
        package.DelayInitialize();
        if (package.IsDownloaded()) {
            continue;
        }
        for (const std::string& resName : entry.ResNames) {
            m_resToPkgDict[resName].push_back(&package);
        }
    }
}

void ResPackageMgr::Update() {
    // The downloader goes first, so bundles that a package queues in the loop below begin in the
    // next `Update`.
    if (m_downloader) {
        m_downloader->Update();
    }
    for (const auto& package : m_packages) {
        package->Update();
    }
}

ResPackageMgr::Packages ResPackageMgr::GetPackageInfo() const {
    Packages packages;
    for (const auto& package : m_packages) {
        packages.push_back(package.get());
    }
    return packages;
}

ResPackageMgr::Packages ResPackageMgr::GetNeedDownloadPkgs(const std::string& resName) const {
    const auto found = m_resToPkgDict.find(resName);
    return found == m_resToPkgDict.end() ? Packages() : found->second;
}

ResPkgConfig::NameSet ResPackageMgr::GetNeedForceDownloadABs(const IBundleManifest& manifest) const {
    ResPkgConfig::NameSet needed;
    for (const std::string& bundle : manifest.GetAllAssetBundles()) {
        needed.insert(bundle);
    }
    for (const auto& package : m_packages) {
        for (const std::string& bundle : package->Config().ABs) {
            needed.erase(bundle);
        }
    }
    // A separate pass, so that a bundle shared with an unfinished package stays in. With bundles
    // a, b and c, b in a downloaded package and c in an unfinished one, the first pass leaves a,
    // and this one adds b.
    for (const auto& package : m_packages) {
        if (!package->IsDownloaded()) {
            continue;
        }
        for (const std::string& bundle : package->Config().ABs) {
            needed.insert(bundle);
        }
    }
    return needed;
}

ResPackageDownloader::StatePtr ResPackageMgr::GetState(const std::string& bundleName) const {
    return m_downloader ? m_downloader->GetState(bundleName) : nullptr;
}

void ResPackageMgr::SetDownloadBufferSize(int size) {
    // `ReadBody` fails for a buffer below 1. An accepted size applies to bodies that begin later,
    // as a running one keeps its buffer.
    if (size < 1) {
        Debugger::LogError("DownloadBufferSize < 0");
        return;
    }
    BraskClient::CustomWebRequest::BufferLength = size;
}

void ResPackageMgr::DownloadCompleted(ResPackageInfo& package) {
    for (const std::string& resName : package.Config().ResNames) {
        m_resToPkgDict.erase(resName);
    }
    // A listener's exception is logged here, so the package can still run its own waiting
    // callbacks afterwards.
    try {
        OnDownloadCompleted(package);
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
    }
    Log::Info(Format("{0} downloaded", package.Name()));
}
