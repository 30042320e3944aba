#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Routine.h"

namespace BraskClient {

class FileFetcher;

/// The small files in the persistent folder that say which package and which resources are installed, and the
/// clean-up that is due when a package runs for the first time.
class VersionRecords : public engine::Lifetime {
public:
    explicit VersionRecords(FileFetcher& fetcher) : m_fetcher(fetcher) {}

    /// Reads the installed package's version.
    engine::Routine GetPackageVer();
    std::string GetPackageVersion() const { return m_packageVer; }
    /// The package's version at the last completed first run.
    const std::string& FullPackageVersion() const { return m_FullPackageVer; }

    /// The answer is kept until `ForgetFirstRun`.
    bool IsFirstLoadGame();
    void ForgetFirstRun() { mHasGetIsFirst = false; }
    /// This first run follows an older package of the same version type.
    bool IsSameVersionType() const { return mIsSameVersion; }
    /// On a first run, deletes what earlier packages have left. Throws when that fails.
    void CheckFirstEnterGame(bool needDelPlayerPrefs);
    /// Records the first run as completed.
    void SetFirstLoadGame();
    /// Undoes that.
    void RemoveFirstRunMark();

    /// The version of the downloaded resources.
    std::string GetCurVersion();
    void UpdateCurVersion(const std::string& newVersion);

    /// The type whose data folder and servers are in use. Empty while none is known.
    std::string GetCurResVersionType();
    /// Names the project's folders on the internal development server.
    std::string GetProjectVersion();

    /// Deletes all in the persistent folder but "config.txt".
    static void ClearPersistentDataPath();

private:
    bool DetectFirstRun();
    std::string StoredResVersionType() const;

    FileFetcher& m_fetcher;
    std::string m_packageVer;
    std::string m_CurVersion;
    std::string m_FullPackageVer;
    std::string m_proVer;
    bool mHasGetIsFirst = false;
    bool mIsFirst = false;
    bool mIsSameVersion = false;
};

}  // namespace BraskClient
