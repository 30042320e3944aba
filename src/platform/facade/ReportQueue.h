#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Json.h"

/// Keeps the cost of reports out of the frame. They wait until a batch has gathered; a thread of the lowest priority,
/// which looks once a second, writes that as text; the main thread takes the texts, in order.
class ReportQueue {
public:
    /// Does nothing while the thread runs.
    void Start();
    /// Wakes the thread and waits for its end. What is queued stays.
    void Stop();

    void Add(engine::Json report);
    /// The oldest text, if there is one.
    std::optional<std::string> TakeText();

private:
    void Run(const std::stop_token& stop);
    void WriteBatch();

    std::mutex m_mutex;
    std::vector<engine::Json> reportCustomDatas;
    std::deque<std::string> reportStr;
    bool m_threadUpdateMark = false;  ///< A batch has gathered.
    std::jthread reportThread;
};
