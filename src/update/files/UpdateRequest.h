#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "update/files/ExceptionType.h"

/// One attempt at one file of the update. It writes the file to a temporary path, tells of the bytes as they arrive,
/// and reports its end once.
class UpdateRequest {
public:
    using ProgressHandler = std::function<void(const std::string& key, int64_t bytes)>;
    using FinishHandler = std::function<void(const std::string& key, const std::string& url, bool isComplete,
                                             BraskClient::ExceptionType kind)>;

    const std::string& Url() const { return m_httpUrl; }
    const std::string& GetUserData() const { return m_keyName; }
    int64_t GetRecentRead() const { return m_recentRead; }

    bool IsComplete() const { return m_isComplete; }
    /// It has ended, and reports nothing more.
    bool IsDispose() const { return m_bDisppose; }
    void MarkDispose() { m_bDisppose = true; }
    bool IsDownloading() const { return m_startDownLoadTime != kNotStarted; }

    /// What the file takes at the slowest speed, but no less than the setting "update.minDownloadSeconds".
    float TimeLimit() const { return m_maxDownloadTimeSec; }
    bool IsDownloadTimeout() const;

protected:
    static constexpr size_t kBlockSize = 65536;

    UpdateRequest(std::string path, std::string url, int preSize, int totleSize, std::string key, float slowestSpeed);
    ~UpdateRequest() = default;

    /// How long an attempt may receive nothing, waiting for its answer or within its body, before it fails: the setting
    /// "update.stallSeconds" (30). A stalled server would otherwise hold an attempt until the file's time limit, hours
    /// for a large file. 0 means never.
    static double StallSeconds();

    /// Starts the time limit.
    void BeginTransfer();
    void CountBytes(int64_t count);
    bool LacksBytes() const { return m_recentRead < m_mTotleSize; }
    /// For the log: " filePath:", the path, the bytes so far and the bytes expected.
    std::string Position() const;

    const std::string m_filePath;
    const std::string m_httpUrl;
    const std::string m_keyName;
    ProgressHandler OnProcess;
    FinishHandler OnFinish;
    std::atomic<bool> m_isComplete = false;
    std::atomic<bool> m_bDisppose = false;

private:
    static constexpr double kNotStarted = -1;

    const int64_t m_mTotleSize;
    const float m_maxDownloadTimeSec;
    std::atomic<int64_t> m_recentRead;
    std::atomic<double> m_startDownLoadTime = kNotStarted;
};
