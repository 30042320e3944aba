#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

/// The engine's log. Lines go to the terminal and to the listeners. Any thread may write.
class Log {
public:
    /// Runs on the thread that wrote the line. Lines that a listener writes itself reach the terminal only.
    using Listener = std::function<void(LogType type, std::string_view message, std::string_view trace)>;

    static void Write(LogType type, std::string_view message, std::string_view trace = {});
    static void Info(std::string_view message) { Write(LogType::Log, message); }
    static void Warning(std::string_view message) { Write(LogType::Warning, message); }
    static void Error(std::string_view message) { Write(LogType::Error, message); }
    /// `where` names what was running, and becomes the line's trace.
    static void Exception(const std::exception& error, std::string_view where = {}) {
        Write(LogType::Exception, error.what(), where);
    }

    /// Returns the id for `RemoveListener`. Once that has returned, the listener is not running and never runs again.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    /// While off, only exceptions get through.
    static bool IsEnabled();
    static void SetEnabled(bool enabled);

    /// For developers: keeps printing to the terminal while the log is off.
    static void SetAlwaysOnTerminal(bool always);
};

}  // namespace engine
