#include "core/log/WriterLog.h"

#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "core/log/LockFreeQueue.h"
#include "core/log/LogFiles.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/device/Application.h"

using namespace engine;

namespace {

constexpr std::chrono::milliseconds kPassInterval(10);

/// The queue of entries, and the thread that empties it into the files.
class Writer {
public:
    /// Never destroyed, as any thread may log up to the very end.
    static Writer& Get() {
        static auto& writer = *new Writer;
        return writer;
    }

    void Add(std::string entry) {
        if (!IsRun && !Start()) {
            return;
        }
        while (!LogList.TryEnqueue(entry)) {
            m_wake.notify_one();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (m_hasExited) {
                Pass();
            }
        }
    }

    /// Writes out what waits, unless the files are being sent.
    void Pass() {
        const std::lock_guard lock(SWLock);
        while (const std::optional<std::string> entry = LogList.Dequeue()) {
            m_waiting.append(*entry).push_back('\n');
        }
        if (m_files && m_senders == 0 && !m_waiting.empty()) {
            m_files->Append(m_waiting);
            m_waiting.clear();
        }
    }

    /// Guarded by `SWLock`.
    void CloseFile() {
        if (m_files) {
            m_files->Close();
        }
    }

    void CountSenders(int change) {
        const std::lock_guard lock(SWLock);
        Pass();
        m_senders += change;
    }

    std::recursive_mutex SWLock;

    bool Runs() const { return IsRun; }

private:
    bool Start() {
        const std::lock_guard lock(SWLock);
        if (IsRun || !Application::HasPersistentFolder()) {
            return IsRun;
        }
        m_files.emplace(Application::PersistentDataPath());
        writeThread = std::thread(&Writer::Run, this);
        std::atexit([] { Get().Exit(); });
        IsRun = true;
        return true;
    }

    void Run() {
        std::unique_lock lock(SWLock);
        while (!m_hasExited) {
            Pass();
            m_wake.wait_for(lock, kPassInterval);
        }
    }

    void Exit() {
        m_hasExited = true;
        m_wake.notify_one();
        writeThread.join();
        const std::lock_guard lock(SWLock);
        m_senders = 0;
        Pass();
    }

    LockFreeQueue<std::string> LogList;
    std::atomic<bool> IsRun = false;
    std::atomic<bool> m_hasExited = false;
    std::condition_variable_any m_wake;
    std::thread writeThread;

    // Guarded by `SWLock`.
    std::optional<LogFiles> m_files;
    std::string m_waiting;
    int m_senders = 0;
};

struct Listeners {
    std::mutex mutex;
    std::vector<const WriterLog::OnLog*> all;
    std::atomic<int> count = 0;
};

Listeners& GetListeners() {
    static auto& listeners = *new Listeners;
    return listeners;
}

LogFiles CurrentFiles() {
    return LogFiles(Application::PersistentDataPath());
}

}  // namespace

WriterLog::Sending::Sending() {
    Writer::Get().CountSenders(1);
}

WriterLog::Sending::~Sending() {
    Writer::Get().CountSenders(-1);
}

WriterLog::OnLog::OnLog(std::function<void(std::string_view)> listener) : m_listener(std::move(listener)) {
    const std::lock_guard lock(GetListeners().mutex);
    GetListeners().all.push_back(this);
    ++GetListeners().count;
}

WriterLog::OnLog::~OnLog() {
    const std::lock_guard lock(GetListeners().mutex);
    std::erase(GetListeners().all, this);
    --GetListeners().count;
}

void WriterLog::AddLog(std::string_view text, LogType type) {
    const std::string_view level = GetLogTypeStr(type);
    std::string entry;
    entry.reserve(level.size() + 1 + text.size());
    entry.append(level).append(1, '\t').append(text);

    Listeners& listeners = GetListeners();
    if (listeners.count == 0) {
        Writer::Get().Add(std::move(entry));
        return;
    }
    Writer::Get().Add(entry);
    const std::lock_guard lock(listeners.mutex);
    for (const OnLog* listener : listeners.all) {
        listener->m_listener(entry);
    }
}

bool WriterLog::TakesLines() {
    return Writer::Get().Runs() || Application::HasPersistentFolder() || GetListeners().count > 0;
}

std::string_view WriterLog::GetLogTypeStr(LogType type) {
    constexpr std::string_view kNames[] = {"Error", "Assert", "Warn", "Log", "Exception"};
    const auto index = static_cast<size_t>(type);
    return index < std::size(kNames) ? kNames[index] : "Unknown LogType";
}

void WriterLog::Flush() {
    Writer::Get().Pass();
}

std::vector<std::string> WriterLog::ReadLog() {
    return Text::SplitAny(ReadLogToStringBuilder(false), "\r\n", Text::EmptyParts::Drop);
}

std::string WriterLog::ReadLogToStringBuilder(bool isLastLog) {
    Writer& writer = Writer::Get();
    const std::lock_guard lock(writer.SWLock);
    Flush();
    try {
        return Files::ReadText(isLastLog ? LastLogPath() : Outpath());
    } catch (const std::exception&) {
        // The log is left closed, as for any reader: the next line rotates what is there, or starts a log that has
        // gone away, rather than writing on into a file that no longer has a name.
        writer.CloseFile();
        throw;
    }
}

std::string WriterLog::Outpath() {
    return CurrentFiles().CurrentPath();
}

std::string WriterLog::LastLogPath() {
    return CurrentFiles().LastPath();
}

std::string WriterLog::LogListPath() {
    return CurrentFiles().ListPath();
}

std::string WriterLog::PCRootPath() {
    std::string path = Application::StreamingAssetsPath() + "/Logs";
    Files::MakeFolders(path);
    return path;
}

int64_t WriterLog::GetLogSize(std::string_view path) {
    return Files::IsFile(path) ? Files::Size(path) : 0;
}

void WriterLog::WriteLogToList(std::string_view logPath) {
    const std::lock_guard lock(Writer::Get().SWLock);
    CurrentFiles().AddToList(logPath);
}

std::vector<std::pair<std::string, std::string>> WriterLog::DeleteListedLogs() {
    const std::lock_guard lock(Writer::Get().SWLock);
    return CurrentFiles().DeleteListed();
}

std::string WriterLog::GetTimeStamp() {
    return std::to_string(std::llrint(static_cast<double>(DateTime::UtcNow().UnixMilliseconds()) / 1000));
}
