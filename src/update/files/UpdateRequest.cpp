/*
 * Keeps the time limit and the byte count of one attempt for the class that does the transfer,
 * which starts the clock with BeginTransfer and passes each received block to CountBytes.
 */
#include "update/files/UpdateRequest.h"

#include <cmath>

#include "engine/base/Format.h"
#include "engine/base/Settings.h"
#include "engine/base/Stopwatch.h"

using namespace engine;

namespace {

/// Even the smallest file needs time to connect.
float ShortestTimeLimit() {
    return Settings::GetFloat("update.minDownloadSeconds", 15);
}

}  // namespace

// At 100 bytes a second, 1,000,000 bytes get 10,000 seconds, while 500 bytes would get 5 and are
// raised to the minimum, 15 unless set otherwise. A speed of 0 gives infinity, thus no limit; for
// an empty file it gives NaN, which fmax passes over.
UpdateRequest::UpdateRequest(std::string path, std::string url, int preSize, int totleSize, std::string key,
                             float slowestSpeed)
    : m_filePath(std::move(path)),
      m_httpUrl(std::move(url)),
      m_keyName(std::move(key)),
      m_mTotleSize(totleSize),
      m_maxDownloadTimeSec(std::fmax(static_cast<float>(totleSize) / slowestSpeed, ShortestTimeLimit())),
      m_recentRead(preSize) {}

double UpdateRequest::StallSeconds() {
    return Settings::GetFloat("update.stallSeconds", 30);
}

bool UpdateRequest::IsDownloadTimeout() const {
    return IsDownloading() && Stopwatch::Now() - m_startDownLoadTime > m_maxDownloadTimeSec;
}

void UpdateRequest::BeginTransfer() {
    m_startDownLoadTime = Stopwatch::Now();
}

void UpdateRequest::CountBytes(int64_t count) {
    m_recentRead += count;
    OnProcess(m_keyName, count);
}

std::string UpdateRequest::Position() const {
    return Concat(" filePath:", m_filePath, " ", GetRecentRead(), " ", m_mTotleSize);
}
