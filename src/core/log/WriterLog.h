#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

/// Writes the log file. Any thread hands it lines, and a thread of its own writes them out every 10 ms. The first line
/// of a run turns the former log into "LastLog.txt" and into one of at most ten dated copies.
/// Until the application has a persistent folder, lines reach only the `OnLog` listeners.
class WriterLog {
public:
    static constexpr std::string_view LogName = "TRLog.txt";

    /// While one lives the log files hold still, and new lines wait in memory. Main thread only.
    class Sending {
    public:
        Sending();
        ~Sending();
        Sending(const Sending&) = delete;
    };

    /// While one lives, it hears each finished entry on the thread that logged it. It must not log.
    class OnLog {
    public:
        explicit OnLog(std::function<void(std::string_view entry)> listener);
        ~OnLog();
        OnLog(const OnLog&) = delete;

    private:
        friend class WriterLog;
        std::function<void(std::string_view entry)> m_listener;
    };

    static void AddLog(std::string_view text, engine::LogType type = engine::LogType::Log);
    /// Whether a line added now would reach the file or a listener, so that a caller can leave out one nobody takes.
    static bool TakesLines();
    static std::string_view GetLogTypeStr(engine::LogType type);

    /// Returns once all lines so far are in the file.
    static void Flush();

    /// The current log's lines, without the empty ones. Both throw when the file cannot be read, and the next line
    /// then opens the log afresh: the current log, if it is there, becomes the last run's.
    static std::vector<std::string> ReadLog();
    static std::string ReadLogToStringBuilder(bool isLastLog);

    static std::string Outpath();
    static std::string LastLogPath();
    static std::string LogListPath();
    /// Made when missing.
    static std::string PCRootPath();

    /// 0 for a missing file.
    static int64_t GetLogSize(std::string_view path);
    static bool IsLog(std::string_view fileName) { return fileName == LogName; }
    /// Adds a dated copy to "LogList.txt", and drops the oldest of ten or more.
    static void WriteLogToList(std::string_view logPath);
    /// Deletes the dated copies that "LogList.txt" names, and nothing else that it may name. The list stays. Returns
    /// each copy that could not be deleted, with the reason.
    static std::vector<std::pair<std::string, std::string>> DeleteListedLogs();
    /// Does nothing: the rotation already bounds the logs. Scripts still call it.
    static void DelOldLogs() {}
    /// Unix seconds, rounded to the nearest.
    static std::string GetTimeStamp();
};
