#include "platform/facade/ReportQueue.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <utility>

using namespace engine;

namespace {

constexpr size_t kMostWaitingReports = 10;
constexpr std::chrono::seconds kPeriod{1};
constexpr int kLowestPriority = 19;

/// Ends early when the thread is asked to stop.
void Sleep(const std::stop_token& stop) {
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any().wait_for(lock, stop, kPeriod, [] { return false; });
}

}  // namespace

void ReportQueue::Start() {
    if (!reportThread.joinable()) {
        reportThread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
    }
}

void ReportQueue::Stop() {
    reportThread = {};
}

void ReportQueue::Add(Json report) {
    const std::lock_guard lock(m_mutex);
    reportCustomDatas.push_back(std::move(report));
    m_threadUpdateMark = reportCustomDatas.size() > kMostWaitingReports;
}

std::optional<std::string> ReportQueue::TakeText() {
    const std::lock_guard lock(m_mutex);
    if (reportStr.empty()) {
        return std::nullopt;
    }
    std::string text = std::move(reportStr.front());
    reportStr.pop_front();
    return text;
}

void ReportQueue::Run(const std::stop_token& stop) {
    pthread_setname_np(pthread_self(), "ReportThread");
    setpriority(PRIO_PROCESS, gettid(), kLowestPriority);
    while (!stop.stop_requested()) {
        WriteBatch();
        Sleep(stop);
    }
}

void ReportQueue::WriteBatch() {
    std::vector<Json> batch;
    if (const std::lock_guard lock(m_mutex); std::exchange(m_threadUpdateMark, false)) {
        batch.swap(reportCustomDatas);
    }
    for (const Json& report : batch) {
        // Outside the lock, which the main thread takes every frame.
        std::string text = report.Dump();
        const std::lock_guard lock(m_mutex);
        reportStr.push_back(std::move(text));
    }
}
