#include "core/Debugger.h"

#include <fmt/format.h>

#include <mutex>

#include "core/StringBuilderCache.h"
#include "core/log/Secrets.h"
#include "core/log/WriterLog.h"
#include "engine/base/DateTime.h"
#include "engine/base/StackTrace.h"
#include "engine/object/Object.h"
#include "engine/scene/DebugLines.h"

using namespace engine;

namespace {

constexpr size_t kLineCapacity = 256;

struct Shared {
    std::mutex mutex;
    std::string threadStack;
    std::shared_ptr<ILogger> logger;
};

Shared& GetShared() {
    static auto& shared = *new Shared;
    return shared;
}

/// The calendar is consulted once a second; in between only the milliseconds differ.
void AppendTime(std::string& line) {
    thread_local int64_t s_second = -1;
    thread_local char s_clock[12];
    thread_local size_t s_length = 0;

    const DateTime now = DateTime::UtcNow();
    const int64_t milliseconds = now.UnixMilliseconds();
    if (std::exchange(s_second, milliseconds / 1000) != milliseconds / 1000) {
        const DateTime local = now.ToLocal();
        s_length = fmt::format_to(s_clock, "{}:{}:{}.", local.Hour(), local.Minute(), local.Second()) - s_clock;
    }
    line.append(s_clock, s_length).append(fmt::format_int(milliseconds % 1000).c_str()).append(": ");
}

std::string BuildLine(std::string_view text) {
    std::string line = StringBuilderCache::Acquire(kLineCapacity);
    AppendTime(line);
    // Whatever a line quotes, a peer's answer or a script's text, it never carries a secret out.
    BraskClient::AppendMasked(line, text);
    return line;
}

void Route(bool toFile, LogType type, std::string_view text, bool toAdb) {
    if (!toFile) {
        if (const std::shared_ptr<ILogger> logger = Debugger::Logger()) {
            logger->Log(BraskClient::MaskSecrets(text), type == LogType::Log ? "" : CurrentStackTrace(), type);
        }
        return;
    }
    std::string line = BuildLine(text);
    WriterLog::AddLog(line, type);
    if (toAdb) {
        Log::Write(type, line);
    }
    StringBuilderCache::Release(std::move(line));
}

void RouteException(bool toFile, std::string_view text) {
    const std::string stack = CurrentStackTrace();
    Debugger::SetThreadStack(stack);
    if (toFile) {
        WriterLog::AddLog(Debugger::GetLogFormat(text), LogType::Exception);
    } else if (const std::shared_ptr<ILogger> logger = Debugger::Logger()) {
        logger->Log(Debugger::GetLogFormat(text), stack, LogType::Exception);
    }
}

template <std::atomic<bool>& flag>
void DescribeSwitch(ClassBuilder<Debugger>& type, const char* name) {
    type.Property(name, +[] { return flag.load(); }, +[](bool value) { flag = value; }, Scripted);
}

}  // namespace

void Debugger::Log(std::string_view text, bool toAdb) {
    Route(UseLog, LogType::Log, text, toAdb);
}

void Debugger::LogForce(std::string_view text, bool toAdb) {
    Route(UseLog || UseForceLog, LogType::Log, text, toAdb);
}

void Debugger::LogWarning(std::string_view text, bool toAdb) {
    Route(UseLog, LogType::Warning, text, toAdb);
}

void Debugger::LogError(std::string_view text, bool toAdb) {
    Route(UseLog || ForceUseError, LogType::Error, text, toAdb);
}

void Debugger::LogException(const std::exception& error) {
    RouteException(UseLog || ForceUseError, error.what());
}

void Debugger::LogException(std::string_view text, const std::exception& error) {
    RouteException(UseLog, Concat(text, error.what()));
}

void Debugger::LogWithStackTrace(std::string_view text, bool toAdb) {
    Log(text, toAdb);
    Log(CurrentStackTrace(1), toAdb);
}

void Debugger::ErrorWithStackTrace(std::string_view text, bool toAdb) {
    LogError(text, toAdb);
    LogError(CurrentStackTrace(1), toAdb);
}

void Debugger::LogWithColor(std::string_view content, std::string_view color, Handle<Object> context) {
    engine::Log::Write(LogType::Log, Format("<color={0}>{1}</color>", color, content), context ? context->Name() : "");
}

void Debugger::DebugError(std::string_view message) {
    engine::Log::Error(message);
}

void Debugger::UserLog(std::string_view text) {
    GetUserLog().push_back(GetLogFormat(text));
}

void Debugger::ClearUserLog() {
    GetUserLog().clear();
}

std::vector<std::string>& Debugger::GetUserLog() {
    static std::vector<std::string> UserLogList;
    return UserLogList;
}

std::string Debugger::GetLogFormat(std::string_view text) {
    return StringBuilderCache::GetStringAndRelease(BuildLine(text));
}

void Debugger::DelOldLogs() {
    WriterLog::DelOldLogs();
}

void Debugger::DrawRay(const Vector3& start, const Vector3& direction) {
    DebugLines::Add(start, start + direction, Color(0, 0, 1, 1));
}

void Debugger::DrawLine(const Vector3& start, const Vector3& end) {
    DebugLines::Add(start, end, Color(1, 0, 0, 1));
}

std::string Debugger::ThreadStack() {
    const std::lock_guard lock(GetShared().mutex);
    return GetShared().threadStack;
}

void Debugger::SetThreadStack(std::string stack) {
    const std::lock_guard lock(GetShared().mutex);
    GetShared().threadStack = std::move(stack);
}

std::shared_ptr<ILogger> Debugger::Logger() {
    const std::lock_guard lock(GetShared().mutex);
    return GetShared().logger;
}

void Debugger::SetLogger(std::shared_ptr<ILogger> logger) {
    const std::lock_guard lock(GetShared().mutex);
    GetShared().logger.swap(logger);
}

void ILogger::Describe(ClassBuilder<ILogger>& type) {
    type.Method("Log", &ILogger::Log, Scripted);
}

void Debugger::Describe(ClassBuilder<Debugger>& type) {
    DescribeSwitch<UseLog>(type, "UseLog");
    DescribeSwitch<ForceUseError>(type, "ForceUseError");
    DescribeSwitch<UseForceLog>(type, "UseForceLog");
    type.Method("LogWithStackTrace", &LogWithStackTrace, Scripted).Defaults({false});
    type.Method("ErrorWithStackTrace", &ErrorWithStackTrace, Scripted).Defaults({false});
    type.Method("LogForce", &LogForce, Scripted).Defaults({false});
    type.Method("LogWithColor", &LogWithColor, Scripted).Defaults({nullptr});
    type.Constructor<>()
        .Field("UseBaLog", &UseBaLog, Scripted)
        .Property("ThreadStack", &ThreadStack, &SetThreadStack, Scripted)
        .Property("Logger", &Logger, &SetLogger, Scripted)
        .Method("ClearUserLog", &ClearUserLog, Scripted)
        .Method("DelOldLogs", &DelOldLogs, Scripted)
        .Method("DrawRay", &DrawRay, Scripted)
        .Method("DrawLine", &DrawLine, Scripted)
        .Method("DebugError", &DebugError, Scripted);
}
