#pragma once

#include <string>
#include <vector>

#include "engine/scene/Routine.h"

namespace BraskClient {

class FileFetcher;
class Md5Check;
class UpdateConfig;
class VersionRecords;
struct UpdateSession;

/// Fetches the server's version file, and decides from it what is to be done. It leaves the outcome in the session.
class VersionCheck : public engine::Lifetime {
public:
    VersionCheck(UpdateSession& session, VersionRecords& records, FileFetcher& fetcher, UpdateConfig& config,
                 Md5Check& comparison)
        : m_session(session), m_records(records), m_fetcher(fetcher), m_config(config), m_comparison(comparison) {}

    /// Asks the server whose turn it is.
    engine::Routine RequestVersion();
    /// `bIsFirst` is only logged. When files are due, they are queued by the time it ends.
    engine::Routine CheckServerUpdate(bool bIsFirst, bool bSendEvent);
    /// Parses the fetched text unless a record is held. Logs and sets `TIMEOUT` when that gives none.
    bool RequireServerData();

    /// These two throw while there is no version file.
    bool HasNewPackage();
    /// The server is not behind this device.
    bool CheckVersionCorrect();

    /// These are empty while there is no version file.
    std::string GetRecentVer() const;
    std::string GetCurPatchVer() const;
    std::vector<std::string> GetArraignedServerId(bool containDefaultServerIds) const;

private:
    bool ReadVersionFile();
    bool HasAnswer(bool bSendEvent);
    void ConfigureDownloadWhilePlaying();
    bool IsExemptFromUpdates();
    bool IsComparisonDue(bool bIsFirst);
    engine::Routine WeighDownload();
    void SetNoUpdate(bool bSendEvent);
    void SetReversion();

    UpdateSession& m_session;
    VersionRecords& m_records;
    FileFetcher& m_fetcher;
    UpdateConfig& m_config;
    Md5Check& m_comparison;
};

}  // namespace BraskClient
