#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

/// The engine's log. Lines go to the terminal and to the listeners. Any thread may write.
class Log {
public:
    /// Hears every line in the order written, one at a time, and never while the log holds a lock, so it may wait for
    /// threads that log. It runs on the thread that wrote the line, unless another thread was calling it at that
    /// moment: that one then also takes the lines that came meanwhile, so that no writer waits for a listener. Lines
    /// that a listener writes itself reach the terminal only.
    using Listener = std::function<void(LogType type, std::string_view message, std::string_view trace)>;

    static void Write(LogType type, std::string_view message, std::string_view trace = {});
    static void Info(std::string_view message) { Write(LogType::Log, message); }
    static void Warning(std::string_view message) { Write(LogType::Warning, message); }
    static void Error(std::string_view message) { Write(LogType::Error, message); }
    /// `where` names what was running, and becomes the line's trace.
    static void Exception(const std::exception& error, std::string_view where = {}) {
        Write(LogType::Exception, error.what(), where);
    }

    /// Returns the id for `RemoveListener`.
    static int AddListener(Listener listener);
    /// Hears only the lines that the main thread writes, on the main thread, before the line's `Write` returns.
    static int AddMainThreadListener(Listener listener);
    /// Once this has returned, the listener is not running, never runs again, and has been destroyed; it waits for a
    /// call in progress on another thread. A listener may remove itself, which ends once its call has.
    static void RemoveListener(int id);

    /// While off, only exceptions get through.
    static bool IsEnabled();
    static void SetEnabled(bool enabled);

    /// Rewrites every line's message before the terminal and the listeners see it, so that what the game keeps secret
    /// stays out of both; none at first. A plain function, as it runs on any thread that logs.
    using Filter = std::string (*)(std::string_view message);
    static void SetFilter(Filter filter);

    /// For developers: keeps printing to the terminal while the log is off.
    static void SetAlwaysOnTerminal(bool always);
    /// Off, lines reach only the listeners, unless they are always on the terminal. On at first.
    static void SetOnTerminal(bool onTerminal);
};

}  // namespace engine
