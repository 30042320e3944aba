#include "engine/base/Log.h"

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/MainThread.h"

namespace engine {
namespace {

struct Line {
    LogType type;
    std::string message;
    std::string trace;
};

/// A listener with the lines that it has yet to hear. At most one thread calls it at a time: the `caller`, which takes
/// the lines that others write meanwhile, so that no writer ever waits for a listener.
struct Entry {
    int id;
    Log::Listener listener;
    bool mainThreadOnly;
    bool isRemoved = false;
    std::thread::id caller;
    std::deque<std::shared_ptr<const Line>> waiting;
};

struct Listeners {
    std::mutex mutex;
    std::condition_variable callEnded;
    std::vector<std::shared_ptr<Entry>> entries;
    int nextId = 1;
};

// Never destroyed, so that destructors of statics may still log.
Listeners& GetListeners() {
    static auto& listeners = *new Listeners;
    return listeners;
}

std::atomic<bool> s_enabled = true;
std::atomic<bool> s_alwaysOnTerminal = false;
std::atomic<bool> s_onTerminal = true;
std::atomic<Log::Filter> s_filter = nullptr;

/// Set while this thread runs a listener, whose own lines then reach the terminal only.
thread_local bool t_isInListener = false;

void Print(LogType type, std::string_view message, std::string_view trace) {
    constexpr std::string_view kPrefixes[] = {"error: ", "assert: ", "warning: ", "", "exception: "};
    const std::string line =
        fmt::format("{}{}{}{}\n", kPrefixes[static_cast<int>(type)], message, trace.empty() ? "" : "\n  in ", trace);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Call(const Log::Listener& listener, const Line& line) {
    t_isInListener = true;
    try {
        listener(line.type, line.message, line.trace);
    } catch (const std::exception& error) {
        Print(LogType::Exception, error.what(), "a log listener");
    } catch (...) {
        Print(LogType::Exception, "an unknown exception", "a log listener");
    }
    t_isInListener = false;
}

/// Calls the listener with all its waiting lines, unless another thread is calling it already.
void Deliver(Listeners& listeners, Entry& entry) {
    std::unique_lock lock(listeners.mutex);
    if (entry.caller != std::thread::id()) {
        return;
    }
    entry.caller = std::this_thread::get_id();
    while (!entry.isRemoved && !entry.waiting.empty()) {
        const std::shared_ptr<const Line> line = std::move(entry.waiting.front());
        entry.waiting.pop_front();
        lock.unlock();
        Call(entry.listener, *line);
        lock.lock();
    }
    entry.caller = std::thread::id();
    lock.unlock();
    listeners.callEnded.notify_all();
}

void Notify(LogType type, std::string_view message, std::string_view trace) {
    Listeners& listeners = GetListeners();
    std::vector<std::shared_ptr<Entry>> reached;
    {
        const std::lock_guard lock(listeners.mutex);
        if (listeners.entries.empty()) {
            return;
        }
        const auto line = std::make_shared<const Line>(type, std::string(message), std::string(trace));
        const bool isMain = MainThread::IsCurrent();
        for (const std::shared_ptr<Entry>& entry : listeners.entries) {
            if (isMain || !entry->mainThreadOnly) {
                entry->waiting.push_back(line);
                reached.push_back(entry);
            }
        }
    }
    for (const std::shared_ptr<Entry>& entry : reached) {
        Deliver(listeners, *entry);
    }
}

int Add(Log::Listener listener, bool mainThreadOnly) {
    Listeners& listeners = GetListeners();
    const std::lock_guard lock(listeners.mutex);
    const int id = listeners.nextId++;
    listeners.entries.push_back(std::make_shared<Entry>(Entry{id, std::move(listener), mainThreadOnly}));
    return id;
}

}  // namespace

void Log::Write(LogType type, std::string_view message, std::string_view trace) {
    const bool passes = s_enabled || type == LogType::Exception;
    const bool isPrinted = (passes && s_onTerminal) || s_alwaysOnTerminal;
    const bool isHeard = passes && !t_isInListener;
    if (!isPrinted && !isHeard) {
        return;
    }
    std::string filtered;
    if (const Filter filter = s_filter) {
        filtered = filter(message);
        message = filtered;
    }
    if (isPrinted) {
        Print(type, message, trace);
    }
    if (isHeard) {
        Notify(type, message, trace);
    }
}

void Log::SetFilter(Filter filter) {
    s_filter = filter;
}

int Log::AddListener(Listener listener) {
    return Add(std::move(listener), false);
}

int Log::AddMainThreadListener(Listener listener) {
    return Add(std::move(listener), true);
}

void Log::RemoveListener(int id) {
    Listeners& listeners = GetListeners();
    std::unique_lock lock(listeners.mutex);
    const auto found = std::ranges::find(listeners.entries, id, &Entry::id);
    if (found == listeners.entries.end()) {
        return;
    }
    const std::shared_ptr<Entry> entry = *found;
    listeners.entries.erase(found);
    entry->isRemoved = true;
    entry->waiting.clear();
    if (entry->caller == std::this_thread::get_id()) {
        // It removes itself from inside its call, which the thread that called it ends.
        return;
    }
    listeners.callEnded.wait(lock, [&entry] { return entry->caller == std::thread::id(); });
    // Destroyed here, so that what it holds is gone once this returns.
    const Listener removed = std::move(entry->listener);
    lock.unlock();
}

bool Log::IsEnabled() {
    return s_enabled;
}

void Log::SetEnabled(bool enabled) {
    s_enabled = enabled;
}

void Log::SetAlwaysOnTerminal(bool always) {
    s_alwaysOnTerminal = always;
}

void Log::SetOnTerminal(bool onTerminal) {
    s_onTerminal = onTerminal;
}

}  // namespace engine
