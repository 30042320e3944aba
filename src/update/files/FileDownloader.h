#pragma once

#include <memory>
#include <string>

#include "engine/object/Value.h"
#include "engine/scene/Routine.h"

namespace engine {
class WebRequest;
}

/// Fetches one file on its own, in up to three attempts, each of which is given up after five seconds without a byte.
/// The owner calls `Begin`, and then runs `DownloadProcess`. Main thread only.
class FileDownloader : public engine::Lifetime {
public:
    using Callback = engine::Action<const engine::Value&>;

    /// The callbacks are given `userData`.
    FileDownloader(std::string url, std::string tempPath, std::string savePath, float size, engine::Value userData,
                   Callback onCompleted, Callback onError);
    ~FileDownloader() { Stop(); }

    void Begin();
    engine::Routine DownloadProcess();
    /// No callback follows.
    void Stop();

    float TotalSize() const { return m_totalSize; }
    /// Of the attempt in progress.
    float CurrentSize() const;

private:
    engine::Routine Transfer();
    bool Save(const engine::WebRequest& request) const;

    std::string m_url;
    std::string m_tempPath;
    std::string m_savePath;
    float m_totalSize;
    engine::Value m_userData;
    Callback OnCompleted;
    Callback OnError;

    std::shared_ptr<engine::WebRequest> m_request;
    bool m_isDownloading = false;
};
