#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BraskClient {

/// The content of "ServerUpdate.txt": the versions that the server offers, and where their files are.
struct ServerUpdateData {
    /// Server ids and versions are separated by semicolons.
    struct StandAloneVersion {
        std::string Serverid;
        std::string Version;
    };
    struct StandAloneServer {
        std::string OpId;
        std::string Version;
    };
    struct ServerVersionInfo {
        std::string type;
        std::string server;
    };

    /// Logs and gives nothing when the text is malformed.
    static std::optional<ServerUpdateData> Create(std::string_view json);

    /// The review servers of an operator, or else the default ones.
    std::vector<std::string> GetStandAloneServerIds(std::string_view opId, bool containDefaultServerIds) const;
    bool IsUpdatePatchZip(const std::string& pVer) const;
    /// No version is exempt.
    bool CheckVersionNoNeedUpdate(std::string_view ver) const;
    bool IsStandAloneVer(std::string_view ver) const;
    bool IsGrayReleasedServer(std::string_view ver) const;
    std::string GetServerType(std::string_view serverID) const;

    std::string CDNAddress;
    std::string CDNAddressBack;
    std::string CurNewPackageVer;
    std::string CurPatchVer;
    std::string CurVersion;
    std::string DWPVer;
    std::string Md5List;  ///< Changes when the list does, even within one version.
    std::string NewAddress;
    int DWPNumber = 1;  ///< As the server wrote it: whoever uses it keeps it within bounds.
    std::vector<std::string> PackageList;
    std::map<std::string, int> PackageDic;  ///< 1 for a package version that has a patch zip.
    StandAloneVersion StandAloneVer;
    std::vector<StandAloneServer> StandAloneChanel;
    std::string MaxLuaCount = "0";
    std::string GrayReleasedServer;
    std::vector<ServerVersionInfo> VerServerList;
};

}  // namespace BraskClient
