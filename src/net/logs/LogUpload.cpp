/*
 * Posts the pieces of one log to two receivers and keeps the requests, so that the outcome can be
 * asked for later. The constructor fixes the file name and the version folder, `Post` adds a
 * request to its receiver's list, and `IsDone` and `Failure` read those lists. Callers refresh the
 * log name before they construct an upload.
 */
#include "net/logs/LogUpload.h"

#include <algorithm>

#include "core/Define.h"
#include "core/GameState.h"
#include "engine/base/DateTime.h"
#include "engine/base/Format.h"
#include "engine/base/Settings.h"
#include "engine/scene/Behaviour.h"
#include "engine/web/WebRequest.h"
#include "lua/LuaScriptMgr.h"
#include "platform/NexoraManager.h"

namespace BraskClient {

using namespace engine;

namespace {

std::string UploadFileName(std::string_view logName) {
    // The text "null" counts as no name, and the IP then stands in as the sender.
    const std::string_view sender = logName.empty() || logName == "null" ? NexoraManager::Instance().IP : logName;
    return Format("{0}-{1}-{2}-{3}-{4}", Define::PlatformCode, GameState::VersionText(), sender,
                  DateTime::Now().Format("yyyy-MM-dd-HH-mm-ss"), ".txt");
}

}  // namespace

std::string LogUpload::PrimaryUrl() {
    // `LogSend` asks for this at each send, while `LogSendHelper` takes it once as the starting
    // value of its `url` field.
    return Settings::GetString("logUpload.url", "http://127.0.0.1:8082/receiver.php");
}

std::string LogUpload::SecondUrl() {
    return Settings::GetString("logUpload.url2", "http://127.0.0.1/receiver.php");
}

void LogUpload::RefreshLogName(std::string& logName) {
    const auto name = LuaScriptMgr::FindFunction("", "getLogCacheName").Call<LuaValue>();
    // Any result that is not a string leaves the caller's earlier name as it was.
    if (name.Kind() == LuaKind::String) {
        logName = name.ToString();
    }
}

LogUpload::LogUpload(std::string url, std::string url2, std::string_view logName)
    : m_urls{std::move(url), std::move(url2)},
      fileName(UploadFileName(logName)),
      versionName(GameState::CurVersionType) {}

std::shared_ptr<WebRequest> LogUpload::Post(Receiver receiver, std::string_view piece) {
    WebForm form;
    form.AddBinaryData("log", std::string(piece), fileName, "application/octet-stream");
    form.AddField("folder", versionName);
    // `receiver` serves as the index into both arrays, so a new receiver needs a larger array and
    // a URL. The request is returned as well as kept, for callers that await each piece.
    return m_requests[receiver].emplace_back(WebRequest::Post(m_urls[receiver], form)->Send());
}

bool LogUpload::IsDone() const {
    // True as well when nothing has been posted.
    return std::ranges::all_of(m_requests,
                               [](const auto& requests) { return std::ranges::all_of(requests, &WebRequest::IsDone); });
}

std::optional<std::string> LogUpload::Failure(Receiver receiver) const {
    // An empty result is final only once `IsDone` holds, since a piece still under way may yet
    // fail.
    for (const std::shared_ptr<WebRequest>& request : m_requests[receiver]) {
        if (request->HasError()) {
            return request->Data().empty() ? request->ErrorText() : request->GetText();
        }
    }
    return std::nullopt;
}

}  // namespace BraskClient
