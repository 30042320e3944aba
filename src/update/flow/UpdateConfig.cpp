/*
 * Finds the update servers that apply to this package and fetches files from them.
 * InitUpdateConfig comes first: it reads the names, lets the review reply change the working type,
 * and only then takes the servers listed for that type. ChooseServer picks a name and an address
 * through a shuffled order and gives false while there is none; GetWebFileFromURLOrIP then uses
 * that pair. Each configuration text comes from the kept copy if that can be parsed, or else from
 * the fetcher's slot, which FetchUnlessKept must have filled.
 */
#include "update/flow/UpdateConfig.h"

#include <algorithm>

#include "core/Debugger.h"
#include "core/Define.h"
#include "core/GameState.h"
#include "core/ShufflePro.h"
#include "core/log/Secrets.h"
#include "engine/base/DateTime.h"
#include "engine/base/Settings.h"
#include "engine/base/Text.h"
#include "platform/NexoraManager.h"
#include "update/flow/Reports.h"
#include "update/flow/UserFiles.h"
#include "update/flow/VersionRecords.h"

using namespace engine;

namespace BraskClient {
namespace {

constexpr int kReviewAttempts = 3;
// A record with fewer fields is ignored. Only the first two are read here: the package version and
// the server id.
constexpr size_t kAdsRecordFields = 3;

/// The persistent copy of an address file, or nothing when it is damaged: then the package's copy stands in, and
/// takes its place in the persistent folder once it has been read.
std::string KeptText(std::string_view name) {
    // Absent, empty and damaged copies all give the empty text, which callers take as the sign to
    // use the package's file. Each call reads and parses the file anew.
    std::string kept = GetUserPathFileContent(name).value_or("");
    if (!kept.empty() && !ServerUpdateDataURL::Create(kept)) {
        Debugger::LogError(Concat("The kept ", name, " is damaged; the package's copy stands in."));
        return {};
    }
    return kept;
}

std::string ReadAdsRecord() {
    // ReadFileInfo makes the file when it is absent, so merely asking leaves an empty record
    // behind. Empty therefore means that nothing has been recorded yet.
    return ReadFileInfo(Define::InUserData(UpdateConfig::AdsServerId));
}

/// The time in the query gets it past caches.
std::string FreshUrl(std::string_view server, std::string_view fileName) {
    return Format("{0}/{1}?p{2}", UpdateConfig::PlatformRoot(server), fileName, DateTime::UtcNow().UnixSeconds());
}

}  // namespace

Routine UpdateConfig::InitUpdateConfig() {
    // Starts again from the package's own type at each run. Otherwise a type that an earlier
    // review check had put in place would itself be looked up for a replacement.
    m_workingType = m_records.GetCurResVersionType();
    co_await FetchUnlessKept(kNames);
    if (!ReadConfiguration()) {
        co_return;
    }
    // This has to come before the servers are taken, because it may change m_workingType, by which
    // both lists are searched.
    co_await CheckReview();
    if (!TakeNames()) {
        co_return;
    }
    co_await FetchUnlessKept(kAddresses);
    TakeAddresses();
}

Routine UpdateConfig::FetchUnlessKept(ConfigFile file) {
    if (KeptText(file.name).empty()) {
        co_await m_fetcher.GetPackageFileContent(Concat(Define::AppContentPath(), file.name), file.slot);
    }
}

std::optional<std::string> UpdateConfig::TextOf(const ConfigFile& file) const {
    if (std::string kept = KeptText(file.name); !kept.empty()) {
        return kept;
    }
    if (!m_fetcher.Has(file.slot)) {
        ReportFailure(Concat(file.label, "文件获取失败"), " ");
    }
    return m_fetcher.Content(file.slot);
}

void UpdateConfig::ReportFailure(std::string_view what, std::string_view beforeType) const {
    Debugger::LogError(Concat(what, beforeType, m_workingType));
    ReportToSdk(ReportEvent::UpdateServerConfigFail, Concat(what, " version=", m_workingType));
}

bool UpdateConfig::ReadConfiguration() {
    const auto text = TextOf(kNames);
    if (!text) {
        return false;
    }
    // A failed parse leaves the member empty, and SetPCArraigned then does nothing. KeptText has
    // already turned away a damaged copy, so a failure here concerns the package's text.
    _pcServerUpdateDataURL = ServerUpdateDataURL::Create(*text);
    if (!_pcServerUpdateDataURL) {
        Debugger::LogError("UpdateManager InitUpdateConfig ServerUpdateDataURL Create return null  " +
                           LoggedBody(*text));
    }
    return _pcServerUpdateDataURL.has_value();
}

std::vector<std::string> UpdateConfig::TakeServers(const ConfigFile& file,
                                                   const std::optional<ServerUpdateDataURL>& content) {
    // Content that could not be parsed and a type without servers are handled as the same failure.
    const std::string lines = content ? content->GetServerURL(m_workingType) : std::string();
    if (lines.empty()) {
        ReportFailure(Concat("解析", file.label, "文件失败"), " version ");
        return {};
    }
    // The package's text is kept only now, when it has proved to list servers for the working
    // type, and only if no usable copy is there already.
    if (const auto packaged = m_fetcher.Content(file.slot); packaged && KeptText(file.name).empty()) {
        SaveContentToUserPath(file.name, *packaged);
    }
    return Text::Split(Text::Replace(lines, "\r", ""), '\n');
}

bool UpdateConfig::TakeNames() {
    // The result goes into a local first, so that a failure leaves the earlier names and their
    // order untouched.
    std::vector<std::string> names = TakeServers(kNames, _pcServerUpdateDataURL);
    if (names.empty()) {
        return false;
    }
    // The order is made from the size before the move below empties `names`. Both arrays must
    // change together, since ChooseServer uses the entries of one as indexes into the other.
    m_IndexURLArray = ShufflePro(static_cast<int>(names.size()));
    m_appServerURLArray = std::move(names);
    return true;
}

void UpdateConfig::TakeAddresses() {
    const auto text = TextOf(kAddresses);
    if (!text) {
        return;
    }
    // An empty list does not stop the update: ChooseServer then leaves the address empty, and
    // files are asked for by name alone.
    m_appServerIPArray = TakeServers(kAddresses, ServerUpdateDataURL::Create(*text));
    if (!m_appServerIPArray.empty()) {
        Debugger::Log("m_appServerURLArray.Length {0} m_appServerIPArray.Length {1}", m_appServerURLArray.size(),
                      m_appServerIPArray.size());
        ReportToSdk(ReportEvent::UpdateServerConfigLoaded);
    }
}

Routine UpdateConfig::CheckReview() {
    // A copy, so that the replacement types used after the wait belong to the same configuration
    // whose review address was asked.
    const ServerUpdateDataURL configuration = _pcServerUpdateDataURL.value();
    if (configuration.ravikList.empty()) {
        isArraigned = false;
        co_return;
    }
    Debugger::Log("raviklist url：" + ReviewUrl());
    co_await m_fetcher.GetWebFileContent(ReviewUrl(), FileIndex::RavikArraignedUrl, kReviewAttempts);
    // Until the request has ended, the earlier answer stands. A request that fails counts as "not
    // under review" and leaves the working type alone.
    isArraigned = false;
    const auto reply = m_fetcher.Content(FileIndex::RavikArraignedUrl);
    if (!reply) {
        Debugger::LogError("raviklist文件获取失败 " + m_workingType);
        co_return;
    }
    ReadReviewList(*reply);
    // Review goes before advertising: a package under review gets the review type even if the
    // player has entered an advertising server.
    if (isArraigned) {
        m_workingType = configuration.GetArraignedType(m_workingType);
    } else if (IsGuangGaoServer()) {
        m_workingType = configuration.GetAdsType(m_workingType);
        Debugger::Log("raviklist GetAdsType:" + m_workingType);
    }
}

/// The reply reads "1.2.0.5;1.2.0.6#[1001,1002]": versions under review, then advertising servers.
void UpdateConfig::ReadReviewList(const std::string& reply) {
    Debugger::Log("raviklist infoStr：" + reply);
    // Only the first "#" parts the versions from the ids; whatever follows it is the id list.
    const size_t mark = reply.find('#');
    // Without a "#" the mark is npos, so the whole reply is taken as versions and the id list
    // stays empty.
    const std::string versions = reply.substr(0, mark);
    std::string ids = mark == std::string::npos ? std::string() : reply.substr(mark + 1);
    // Ids of an earlier reply must not outlive it, since the loop below only adds. Pieces that are
    // no numbers are passed over.
    _adsServerIds.clear();
    std::erase_if(ids, [](char character) { return character == '[' || character == ']'; });
    for (const std::string& piece : Text::Split(ids, ',')) {
        if (const auto id = Text::TryParse<int>(piece)) {
            _adsServerIds.push_back(*id);
            Debugger::Log(Concat("raviklist ads id:", *id));
        }
    }
    Debugger::Log("raviklist verlist:" + versions);
    isArraigned = ListsPackageVersion(versions);
    Debugger::Log(Concat("raviklist ", isArraigned));
}

// Changes neither the working type nor the advertising ids, so the servers in use stay the same.
// If no configuration has been read, the earlier answer stays as well.
Routine UpdateConfig::SetPCArraigned() {
    if (!_pcServerUpdateDataURL) {
        co_return;
    }
    if (_pcServerUpdateDataURL->ravikList.empty()) {
        isArraigned = false;
        co_return;
    }
    Debugger::Log("SetPCArraigned raviklist url：" + ReviewUrl());
    co_await m_fetcher.GetWebFileContent(ReviewUrl(), FileIndex::RavikArraignedUrl, 1);
    const auto reply = m_fetcher.Content(FileIndex::RavikArraignedUrl);
    isArraigned = reply && ListsPackageVersion(*reply);
    if (reply) {
        Debugger::Log("SetPCArraigned raviklist verlist:" + *reply);
        Debugger::Log(Concat("SetPCArraigned raviklist ", isArraigned));
    } else {
        Debugger::LogError("SetPCArraigned raviklist文件获取失败");
    }
}

// Callers must have made sure that the configuration is present and its ravikList is not empty;
// nothing is tested here.
std::string UpdateConfig::ReviewUrl() const {
    return _pcServerUpdateDataURL->ravikList.front() +
           Format("?id={0}&type={1}", NexoraManager::Instance().opid(), GameState::CurVersionType);
}

bool UpdateConfig::ListsPackageVersion(std::string_view versions) const {
    return std::ranges::count(Text::Split(versions, ';', Text::EmptyParts::Drop), m_records.GetPackageVersion()) > 0;
}

bool UpdateConfig::IsGuangGaoServer() const {
    if (_adsServerIds.empty()) {
        Debugger::Log("IsGuangGaoServer is false 1");
        return false;
    }
    Debugger::Log("IsGuangGaoServer m_packageVer:" + m_records.GetPackageVersion());
    const std::string record = ReadAdsRecord();
    if (record.empty()) {
        Debugger::Log("IsGuangGaoServer is false 2");
        return false;
    }
    const std::vector<std::string> fields = Text::Split(record, ',');
    const bool isForThisPackage = fields.size() >= kAdsRecordFields && fields[0] == m_records.GetPackageVersion();
    const auto serverId = isForThisPackage ? Text::TryParse<int>(fields[1]) : std::nullopt;
    const bool applies = serverId && std::ranges::count(_adsServerIds, *serverId) > 0;
    Debugger::Log(applies ? "IsGuangGaoServer is true 1" : "IsGuangGaoServer is false 3");
    return applies;
}

bool UpdateConfig::AwaitsAdsRecord() const {
    // Any text in the record ends the waiting, even a record that IsGuangGaoServer turns down
    // because it names another package version.
    return !_adsServerIds.empty() && ReadAdsRecord().empty();
}

bool UpdateConfig::ChooseServer(bool useInternal) {
    if (m_IndexURLArray.empty()) {
        return false;
    }
    // With the order {2, 0, 1} and the turn at 1, the server at index 0 is taken. The remainder
    // keeps the turn in range if a later list is shorter than the one it was counted on.
    const auto index = static_cast<size_t>(m_IndexURLArray[m_curIndexURL % m_IndexURLArray.size()]);
    const size_t addressCount = m_appServerIPArray.size();
    m_appServerURL = m_appServerURLArray[index];
    // There may be fewer addresses than names: index 2 with two addresses takes the last one, at
    // index 1.
    m_appServerIP = addressCount > 0 ? m_appServerIPArray[std::min(index, addressCount - 1)] : std::string();
    Debugger::Log(Concat("RequestVersion index  ", index));
    Debugger::Log(Concat("RequestVersion m_appServerIPArray.Length  ", addressCount));
    // The internal server replaces both values only after the test above, so it too needs a server
    // list that has been read.
    if (useInternal) {
        m_appServerURL = m_appServerIP = InternalFolder("versionConf");
        Debugger::Log("-----m_appServerURL: " + m_appServerURL);
    }
    return true;
}

void UpdateConfig::NextServer() {
    // With three servers the turn runs 1, 2, 0. With a single one it starts at 1, past the end,
    // and the first call brings it to 0, the value that HasTriedAllServers looks for.
    if (++m_curIndexURL >= m_IndexURLArray.size()) {
        m_curIndexURL = 0;
    }
}

// The name is taken by value because the coroutine still needs it after its first wait, when a
// caller's temporary may be gone.
Routine UpdateConfig::GetWebFileFromURLOrIP(std::string fileName, FileIndex argfileIndex, int maxTimes) {
    Debugger::Log("READY TO REQUEST " + fileName);
    Debugger::Log("CURRT VERSION IS {0}", m_records.GetCurVersion());
    const std::string byName = FreshUrl(m_appServerURL, fileName);
    Debugger::Log("FILE URL IS {0}", byName);
    co_await m_fetcher.GetWebFileContent(byName, argfileIndex, maxTimes);

    if (m_appServerIP.empty()) {
        Debugger::Log("IP FILE m_appServerIP IS empty");
    } else if (!m_fetcher.Has(argfileIndex)) {
        const std::string byAddress = FreshUrl(m_appServerIP, fileName);
        Debugger::Log("IP FILE URL IS {0}", byAddress);
        co_await m_fetcher.GetWebFileContent(byAddress, argfileIndex, maxTimes);
    }
}

std::string UpdateConfig::InternalServer() {
    return Settings::GetString("update.internalServer", "http://127.0.0.1:8090");
}

std::string UpdateConfig::InternalFolder(std::string_view kind) const {
    // Built from the recorded type and not from m_workingType, so a review or an advertising
    // server does not change the internal folder.
    return Concat(InternalServer(), "/", kind, "/", m_records.GetProjectVersion(), "/",
                  m_records.GetCurResVersionType());
}

std::string UpdateConfig::PlatformRoot(std::string_view server) {
    return Format("{0}/{1}", server, Text::ToLower(Define::PlatformCode));
}

}  // namespace BraskClient
