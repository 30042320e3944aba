/*
 * Gathers log entries and uncaught errors in one locked queue and passes them to Lua in small
 * batches from a routine on the game manager. Registration adds both listeners and starts that
 * routine, so it waits until a game manager exists. Errors and exceptions from the log also go
 * straight to the platform report, without waiting for the relay. Entries leave the queue in the
 * order in which they came.
 */
#include "boot/log/ClientLog.h"

#include <deque>
#include <mutex>
#include <set>

#include "core/Debugger.h"
#include "core/GameState.h"
#include "engine/base/Error.h"
#include "engine/base/StackTrace.h"
#include "engine/base/UncaughtExceptions.h"
#include "engine/scene/Behaviour.h"
#include "lua/LuaScriptMgr.h"
#include "platform/NexoraManager.h"

using namespace engine;

namespace BraskClient {
namespace {

constexpr double sendInterval = 1;
// The most entries in one batch: a burst of 12 leaves in three rounds, of 5, 5 and 2.
constexpr size_t sendCount = 5;
constexpr int kErrorReport = 1040;

// Guards `messages` alone. `reportErrorInfo` is used only in the main-thread log listener.
std::mutex lockObj;
std::deque<ClientLog::MessageContent> messages;
/// Each text with the report step under which it was sent.
std::set<std::pair<int, std::string>> reportErrorInfo;

void Queue(ClientLog::MessageContent entry) {
    const std::lock_guard lock(lockObj);
    messages.push_back(std::move(entry));
}

// The lock is released before the Lua calls, so a handler that causes a new entry can queue it
// without a deadlock.
std::vector<ClientLog::MessageContent> TakeBatch() {
    const std::lock_guard lock(lockObj);
    const auto end = messages.begin() + static_cast<ptrdiff_t>(std::min(sendCount, messages.size()));
    std::vector<ClientLog::MessageContent> batch(messages.begin(), end);
    messages.erase(messages.begin(), end);
    return batch;
}

void Relay(const ClientLog::MessageContent& entry) {
    constexpr std::string_view kFunctions[] = {"reveiveLog", "reveiveLogThreaded", "reveiveException"};
    try {
        // The names stand in the order of `MessageType`: `uncaught` is 2 and picks
        // "reveiveException". Lua gets the message only, not the stack trace or the log type.
        LuaScriptMgr::FindFunction("ClientLog", kFunctions[static_cast<int>(entry.msgType)]).Call(entry.msg);
    } catch (const std::exception& error) {
        // One broken handler does not end the relay, which would lose every later line. Logged through `Debugger`,
        // not the engine's log, which would bring it back here.
        Debugger::LogError(error.what());
    }
}

Routine MessageUpdate() {
    while (true) {
        co_await Seconds(sendInterval);
        for (const ClientLog::MessageContent& entry : TakeBatch()) {
            Relay(entry);
        }
    }
}

}  // namespace

void ClientLog::RegisterExceptionHandler() {
    // Without a game manager the flag stays false, so a later call can still register.
    if (SIsInitialized || !GameState::GameManager) {
        return;
    }
    Log::AddMainThreadListener(&OnLogCallbackHandler);
    UncaughtExceptions::AddListener(&OnUncaughtExceptionHandler);
    GameState::GameManager->StartRoutine(MessageUpdate());
    SIsInitialized = true;
}

void ClientLog::OnLogCallbackHandler(LogType type, std::string_view condition, std::string_view stackTrace) {
    if (type == LogType::Log || GameState::IsDestroy) {
        return;
    }
    if (type == LogType::Error || type == LogType::Exception) {
        NexoraManager& platform = NexoraManager::Instance();
        // The step is part of the key, so the same text under steps 1 and 2 makes two reports. A
        // repeat skips only the report and is still queued for Lua below.
        const auto [entry, isNew] =
            reportErrorInfo.emplace(platform.reportUpValue, Concat(condition, " stack:", stackTrace));
        if (isNew) {
            platform.Report(kErrorReport, {}, entry->second);
        }
    }
    HandleException(type, condition, stackTrace);
}

void ClientLog::HandleException(LogType type, std::string_view message, std::string_view stackTrace) {
    Queue({std::string(message), std::string(stackTrace), MessageType::normal, type});
}

void ClientLog::HandleExceptionThreaded(LogType type, std::string_view message, std::string_view stackTrace) {
    Queue({std::string(message), std::string(stackTrace), MessageType::threaded, type});
}

void ClientLog::OnUncaughtExceptionHandler(const std::exception& error) {
    // `typeid` compares the exact type, so an exception of a class derived from `Error` is dropped
    // as well.
    if (typeid(error) == typeid(Error)) {
        Queue({error.what(), CurrentStackTrace(), MessageType::uncaught});
    }
}

}  // namespace BraskClient
