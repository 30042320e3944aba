/*
 * Sends a whole log to both receivers for a script and reports one result. `SendLog` reads the
 * log, posts all its pieces without waiting between them, and leaves a detached `Report` routine
 * to await the replies and call the script back.
 */
#include "net/logs/LogSend.h"

#include "core/Debugger.h"
#include "core/log/Secrets.h"
#include "core/log/WriterLog.h"
#include "engine/scene/Routine.h"
#include "net/logs/LogUpload.h"

namespace BraskClient {

using namespace engine;

namespace {

constexpr int kCurrentLog = 1;

std::string_view ResultOf(const LogUpload& upload) {
    // The primary receiver is looked at first, so when both fail only its failure is logged and
    // returned.
    if (const auto reply = upload.Failure(LogUpload::kPrimary)) {
        Debugger::LogError(LoggedBody(*reply));
        return "webRequest1发送失败";
    }
    if (const auto reply = upload.Failure(LogUpload::kSecond)) {
        Debugger::LogError(LoggedBody(*reply));
        return "webRequest2发送失败";
    }
    return "发送成功";
}

// Holds the upload by shared pointer, which keeps its requests alive after `SendLog` has returned.
Routine Report(std::shared_ptr<LogUpload> upload, LuaFunction callback, LuaTable luaTable) {
    co_await upload;
    callback.Call(luaTable, ResultOf(*upload));
}

}  // namespace

void LogSend::SendLog(int type, LuaFunction callback, LuaTable luaTable) {
    const std::string log = WriterLog::ReadLogToStringBuilder(type != kCurrentLog);
    if (log.empty()) {
        // With an empty log the callback runs before `SendLog` returns, not from a later frame.
        callback.Call(luaTable, LogUpload::kEmptyLog);
        return;
    }
    // `m_name` is static, so a name from an earlier send stays in use when the scripts give none
    // this time.
    LogUpload::RefreshLogName(m_name);
    const auto upload = std::make_shared<LogUpload>(LogUpload::PrimaryUrl(), LogUpload::SecondUrl(), m_name);
    // A log of 1200000 bytes goes out as pieces of 524288, 524288 and 151424. The cut is by bytes
    // and may fall inside a multi-byte character.
    for (size_t start = 0; start < log.size(); start += LogUpload::kPieceSize) {
        const std::string_view piece = std::string_view(log).substr(start, LogUpload::kPieceSize);
        upload->Post(LogUpload::kPrimary, piece);
        upload->Post(LogUpload::kSecond, piece);
    }
    StartDetachedRoutine(Report(upload, std::move(callback), std::move(luaTable)));
}

void LogSend::Describe(ClassBuilder<LogSend>& type) {
    type.Method("SendLog", &SendLog, Scripted);
}

}  // namespace BraskClient
