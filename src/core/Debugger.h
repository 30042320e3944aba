#pragma once

#include <atomic>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"

/// A sink for the lines that `Debugger`'s switches keep from the file.
class ILogger {
    BRASK_CLASS(ILogger)

public:
    virtual ~ILogger() = default;
    virtual void Log(std::string_view message, std::string_view stack, engine::LogType type) = 0;
};

/// Values for "{0}" placeholders. A lone bool is `toAdb` instead.
template <class... Args>
concept LogArguments = sizeof...(Args) > 1 || (!std::is_same_v<Args, bool> || ...);

/// The entry through which all of the game layer logs. Lines get the local time and go to `WriterLog`; `toAdb` copies
/// them to the engine's log. Any thread may log. The user log and the drawing belong to the main thread.
class Debugger {
    BRASK_CLASS(Debugger)

public:
    static inline std::atomic<bool> UseLog = true;
    /// Errors are written even while `UseLog` is off; and so, with the next, are the lines of `LogForce`.
    static inline std::atomic<bool> ForceUseError = true;
    static inline std::atomic<bool> UseForceLog = true;
    /// Held for the scripts.
    static inline bool UseBaLog = false;

    static void Log(std::string_view text, bool toAdb = false);
    static void LogForce(std::string_view text, bool toAdb = false);
    static void LogWarning(std::string_view text, bool toAdb = false);
    static void LogError(std::string_view text, bool toAdb = false);
    static void LogException(const std::exception& error);
    static void LogException(std::string_view text, const std::exception& error);
    static void LogWithStackTrace(std::string_view text, bool toAdb = false);
    static void ErrorWithStackTrace(std::string_view text, bool toAdb = false);

    template <class... Args>
        requires LogArguments<Args...>
    static void Log(std::string_view format, const Args&... arguments) {
        Log(engine::Format(format, arguments...));
    }
    template <class... Args>
        requires LogArguments<Args...>
    static void LogWarning(std::string_view format, const Args&... arguments) {
        LogWarning(engine::Format(format, arguments...));
    }
    template <class... Args>
        requires LogArguments<Args...>
    static void LogError(std::string_view format, const Args&... arguments) {
        LogError(engine::Format(format, arguments...));
    }

    /// These two reach the engine's log only.
    static void LogWithColor(std::string_view content, std::string_view color,
                             engine::Handle<engine::Object> context = {});
    static void DebugError(std::string_view message);

    /// The lines that the on-screen viewer shows. They never reach a file.
    static void UserLog(std::string_view text);
    static void ClearUserLog();
    static std::vector<std::string>& GetUserLog();

    /// The text behind the local time, which is not padded: "9:5:3.7: text".
    static std::string GetLogFormat(std::string_view text);
    static void DelOldLogs();

    static void DrawRay(const engine::Vector3& start, const engine::Vector3& direction);
    static void DrawLine(const engine::Vector3& start, const engine::Vector3& end);

    /// The stack from which the last exception was logged.
    static std::string ThreadStack();
    static void SetThreadStack(std::string stack);
    static std::shared_ptr<ILogger> Logger();
    static void SetLogger(std::shared_ptr<ILogger> logger);
};
