#pragma once

#include <string>
#include <vector>

#include "engine/scene/Routine.h"
#include "update/files/Md5Data.h"

namespace BraskClient {

class FileFetcher;
class UpdateConfig;
class VersionRecords;
struct UpdateSession;

/// Compares the server's md5 list with what the device holds, and queues the files that are due.
class Md5Check : public engine::Lifetime {
public:
    /// The md5 store's key for the list whose download was completed last.
    static inline const std::string kListKey = "Md5List";
    /// The list key's value once a downloaded file has proved damaged: no server names a list so, and the next check
    /// compares the files again even when the version is current.
    static inline const std::string kDamagedList = "damaged";
    /// The persistent folder's note of the version that a download is fetching.
    static inline const std::string kFetchNote = "FetchingVersion.txt";

    /// Connected to `DamagedFiles::Forget`: drops the md5 record of a file of the download folder, given by its path.
    static void ForgetDamaged(const std::string& path);
    /// After a start whose scripts failed, hashes the downloaded scripts and reports each whose bytes differ from its
    /// md5 record, as a script emptied or cut short may still compile. Returns how many it reported. A normal start
    /// hashes nothing.
    static int CheckDownloadedScripts();

    Md5Check(UpdateSession& session, VersionRecords& records, FileFetcher& fetcher, UpdateConfig& config)
        : m_session(session), m_records(records), m_fetcher(fetcher), m_config(config) {}

    /// Whether the version file calls for a comparison. If so, it sets the version that the download leads to.
    bool CaculateAllUpdateInfo();
    /// Fetches, compares and queues. A list that cannot be had or read sets `TIMEOUT`.
    engine::Routine CheckMd5list();

    /// `variants` are the suffixes of files that this device never needs.
    static bool NeedDownload(const Md5Data::FileVerInfo& info, const std::string& fullPackageVer,
                             const std::vector<std::string>& variants);
    /// When more scripts than this are due, the bundle is fetched in their place.
    int GetLuaFileCount() const;
    std::string GetCurMd5List() const;
    /// Records the version and the list of the last comparison, once the device holds all that the list names, and
    /// drops the note of `NoteFetchedVersion`.
    void RecordComparedVersion() const;
    /// Notes in the persistent folder the version and the list that a download is about to fetch, before its first
    /// file moves into place. A kill leaves the note behind.
    void NoteFetchedVersion() const;
    /// Whether a download of the last comparison's version and list began and was cut short before it recorded them.
    bool WasFetchCutShort() const;
    /// Whether the last comparison left the due script bundle unqueued, as the rule on script counts asks.
    bool HasSetAsideBundle() const { return m_hasSetAsideBundle; }

    /// Turns all further downloads to the internal development server.
    void UseInternalDownload();

    // Steps for other comparisons.

    /// Visits the entries in slices, between which the loading screen moves on.
    static engine::Routine Walk(std::shared_ptr<Md5Data> list, engine::Action<const Md5Data::FileVerInfoPtr&> visit);
    static bool IsVariant(const Md5Data::FileVerInfo& info, const std::vector<std::string>& variants);
    /// Also counts the space that it needs.
    void Queue(const Md5Data::FileVerInfoPtr& file);
    /// The platform's folder on a content server, or on the internal one while that is in use.
    std::string ContentRoot(const std::string& address) const;

private:
    struct DueScripts {
        std::vector<Md5Data::FileVerInfoPtr> singles;
        Md5Data::FileVerInfoPtr bundle;
    };

    /// Refuses a list that is not the one that the version file names by its short md5.
    bool ReadList();
    /// Whether the list kept from the last comparison is the one on record.
    static bool HoldsRecordedList(const std::string& list);
    void Sort(const Md5Data::FileVerInfoPtr& file, DueScripts& scripts);
    void QueueScripts(DueScripts scripts);

    UpdateSession& m_session;
    VersionRecords& m_records;
    FileFetcher& m_fetcher;
    UpdateConfig& m_config;
    bool m_hasSetAsideBundle = false;
};

}  // namespace BraskClient
