/*
 * Turns the JSON text of the server's version file into a ServerUpdateData and answers questions
 * about it. Create parses the text and Read copies its members; an Error thrown on the way ends as
 * a log line and an empty optional, so a caller never sees a half-filled object. The queries work
 * on the semicolon-separated texts as the server sent them, split them again at each call and
 * change nothing.
 */
#include "update/flow/ServerUpdateData.h"

#include <algorithm>

#include "core/Debugger.h"
#include "core/log/Secrets.h"
#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"

using namespace engine;

namespace BraskClient {
namespace {

// The largest number of 32 bits, 4294967295, has ten digits. A longer part is refused even when it
// is only padded with zeros.
constexpr size_t kLongestPart = 10;

/// Servers write numbers with and without quotes.
std::string TextOf(const Json& value) {
    // A bare 3 and a quoted "3" both end as the text 3, so the readers below need not care which
    // one the server sent.
    return value.IsString() ? value.AsString() : value.IsBool() ? ToText(value.AsBool()) : value.Dump();
}

// A null value leaves the field as it was, which is how MaxLuaCount keeps its "0".
void ReadText(const Json& object, std::string_view key, std::string& field) {
    if (const Json& value = object[key]; !value.IsNull()) {
        field = TextOf(value);
    }
}

/// Four numbers of 32 bits, as `VersionUtil::Decomp` reads them.
bool IsVersion(std::string_view text) {
    const std::vector<std::string> parts = Text::Split(text, '.');
    return parts.size() == 4 && std::ranges::all_of(parts, [](const std::string& part) {
               return !part.empty() && part.size() <= kLongestPart &&
                      std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; }) &&
                      Text::TryParse<uint32_t>(part).has_value();
           });
}

ServerUpdateData Read(const Json& root) {
    ServerUpdateData data;
    ReadText(root, "CDNAddress", data.CDNAddress);
    ReadText(root, "CDNAddressBack", data.CDNAddressBack);
    ReadText(root, "CurNewPackageVer", data.CurNewPackageVer);
    ReadText(root, "CurPatchVer", data.CurPatchVer);
    ReadText(root, "CurVersion", data.CurVersion);
    // A version that is no version would read as 0.0.0.0 and pass for an older server.
    if (root.Find("CurVersion") && !IsVersion(data.CurVersion)) {
        throw Error("The version file names no version: " + LoggedBody(data.CurVersion));
    }
    ReadText(root, "DWPVer", data.DWPVer);
    ReadText(root, "Md5List", data.Md5List);
    ReadText(root, "NewAddress", data.NewAddress);
    ReadText(root, "MaxLuaCount", data.MaxLuaCount);
    ReadText(root["StandAloneVersion"], "serverid", data.StandAloneVer.Serverid);
    ReadText(root["StandAloneVersion"], "version", data.StandAloneVer.Version);
    if (const Json* number = root.Find("DWPNumber")) {
        // Without the member the struct's 1 stays; a value that is no number gives 0 and does not
        // refuse the file.
        data.DWPNumber = Text::TryParse<int>(TextOf(*number)).value_or(0);
    }
    for (const Json& package : root.GetArray("PackageList")) {
        data.PackageList.push_back(TextOf(package));
    }
    for (const auto& [version, flag] : root.GetObject("PackageDic")) {
        data.PackageDic[version] = Text::Parse<int>(TextOf(flag));
    }
    for (const auto& [opId, servers] : root.GetObject("StandAloneChanel")) {
        data.StandAloneChanel.push_back({opId, TextOf(servers)});
    }
    return data;
}

std::vector<std::string> Items(std::string_view list) {
    return Text::Split(list, ';');
}

bool Lists(std::string_view list, std::string_view item) {
    return std::ranges::count(Items(list), item) > 0;
}

}  // namespace

std::optional<ServerUpdateData> ServerUpdateData::Create(std::string_view json) {
    Debugger::Log(Concat("ServerUpdateData \n", LoggedBody(json)));
    try {
        return Read(Json::Parse(json).AsObject());
    } catch (const Error& error) {
        Debugger::LogError(error.what());
        return std::nullopt;
    }
}

std::vector<std::string> ServerUpdateData::GetStandAloneServerIds(std::string_view opId,
                                                                  bool containDefaultServerIds) const {
    // The Version of a StandAloneServer holds server ids here. With "3;4" for the operator and
    // "1;2" as the default, the result is 3, 4, 1, 2 when the defaults are wanted too, and 3, 4
    // when not. An empty or unlisted operator gets 1, 2 in both cases.
    std::string ids = StandAloneVer.Serverid;
    const auto own = std::ranges::find(StandAloneChanel, opId, &StandAloneServer::OpId);
    if (!opId.empty() && own != StandAloneChanel.end()) {
        ids = containDefaultServerIds ? own->Version + ";" + ids : own->Version;
    }
    std::vector<std::string> list = Items(ids);
    Debugger::Log(Concat("GetStandAloneServerIds [opid:", opId, "] => '", ids, "'"));
    Debugger::Log(Concat("StandAloneServerIds Count: ", list.size()));
    return list;
}

bool ServerUpdateData::IsUpdatePatchZip(const std::string& pVer) const {
    const auto found = PackageDic.find(pVer);
    // A version that is not listed and one with a flag other than 1 are treated alike. The lookup
    // uses find, since operator[] would insert and cannot be used on a const map.
    return found != PackageDic.end() && found->second == 1;
}

bool ServerUpdateData::CheckVersionNoNeedUpdate(std::string_view ver) const {
    Debugger::Log(Concat("CheckVersionNeedUpdate ver：", ver, ", curVer: ", LoggedBody(CurVersion)));
    return false;
}

bool ServerUpdateData::IsStandAloneVer(std::string_view ver) const {
    const bool isListed = Lists(StandAloneVer.Version, ver);
    Debugger::Log(Concat("IsStandAloneVer ver：", ver));
    Debugger::Log("IsStandAloneVer _aloneVerList => " + StandAloneVer.Version);
    Debugger::Log(Concat("IsStandAloneVer inAloneVerList：", isListed));
    return isListed;
}

bool ServerUpdateData::IsGrayReleasedServer(std::string_view ver) const {
    return Lists(GrayReleasedServer, ver);
}

std::string ServerUpdateData::GetServerType(std::string_view serverID) const {
    for (const ServerVersionInfo& info : VerServerList) {
        if (Lists(info.server, serverID)) {
            return info.type;
        }
    }
    return {};
}

}  // namespace BraskClient
