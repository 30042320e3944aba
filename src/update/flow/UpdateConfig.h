#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Routine.h"
#include "update/flow/FileFetcher.h"
#include "update/flow/ServerUpdateDataURL.h"

namespace BraskClient {

class VersionRecords;

/// Knows which update server to ask. The configuration lists servers for each version type, by name and by numeric
/// address; the store's review and an advertising server can each put another type in place of the package's.
class UpdateConfig : public engine::Lifetime {
public:
    static constexpr std::string_view ServerUpdateURLConf = "UpdateConfigURL.json";
    static constexpr std::string_view ServerUpdateIPConf = "UpdateConfigIP.json";
    static constexpr std::string_view AdsServerId = "AdsServerId.txt";

    UpdateConfig(FileFetcher& fetcher, VersionRecords& records) : m_fetcher(fetcher), m_records(records) {}

    /// Reads the lists and shuffles the servers. After a failure the earlier lists stay in force.
    engine::Routine InitUpdateConfig();
    /// Takes the server whose turn it is, or the internal one. False when there are none.
    bool ChooseServer(bool useInternal);
    void NextServer();
    /// The turn has come round, so the next failure is for the player to decide on.
    bool HasTriedAllServers() const { return m_curIndexURL == 0; }
    const std::string& ServerUrl() const { return m_appServerURL; }

    /// Fetches a file of the chosen server into a slot, by name and then by address, with `maxTimes` attempts at each.
    engine::Routine GetWebFileFromURLOrIP(std::string fileName, FileIndex argfileIndex, int maxTimes);

    /// The setting "update.internalServer".
    static std::string InternalServer();
    /// Ends with a slash.
    std::string GetDownloadInternalPath() const { return InternalFolder("versionPatches") + "/"; }
    /// The platform's folder below a server's address.
    static std::string PlatformRoot(std::string_view server);

    /// Repeats the review check alone.
    engine::Routine SetPCArraigned();
    /// The package is under review by a store. True until a check has said otherwise.
    bool IsArraignedVersion() const { return isArraigned; }
    std::vector<int>& GetAdsServerIds() { return _adsServerIds; }
    /// The player has entered one of the advertising servers with this package.
    bool IsGuangGaoServer() const;
    /// There are advertising servers, and the player has entered none yet.
    bool AwaitsAdsRecord() const;

private:
    /// A configuration file is read from the package until it has proved usable, and from a kept copy after that.
    struct ConfigFile {
        std::string_view name;
        FileIndex slot;
        std::string_view label;  ///< In the log.
    };
    static constexpr ConfigFile kNames = {ServerUpdateURLConf, FileIndex::ServerUpdateConf, "url"};
    static constexpr ConfigFile kAddresses = {ServerUpdateIPConf, FileIndex::ServerUpdateIPConf, "ip"};

    engine::Routine FetchUnlessKept(ConfigFile file);
    std::optional<std::string> TextOf(const ConfigFile& file) const;
    void ReportFailure(std::string_view what, std::string_view beforeType) const;
    bool ReadConfiguration();
    engine::Routine CheckReview();
    void ReadReviewList(const std::string& reply);
    std::string ReviewUrl() const;
    bool ListsPackageVersion(std::string_view versions) const;
    bool TakeNames();
    void TakeAddresses();
    std::vector<std::string> TakeServers(const ConfigFile& file, const std::optional<ServerUpdateDataURL>& content);
    std::string InternalFolder(std::string_view kind) const;

    FileFetcher& m_fetcher;
    VersionRecords& m_records;

    std::optional<ServerUpdateDataURL> _pcServerUpdateDataURL;
    /// The version type whose servers are wanted.
    std::string m_workingType;
    std::vector<std::string> m_appServerURLArray;
    std::vector<std::string> m_appServerIPArray;
    std::vector<int> m_IndexURLArray;
    size_t m_curIndexURL = 1;
    std::string m_appServerURL;
    std::string m_appServerIP;

    bool isArraigned = true;
    std::vector<int> _adsServerIds;
};

}  // namespace BraskClient
