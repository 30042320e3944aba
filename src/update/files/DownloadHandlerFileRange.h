#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/File.h"
#include "engine/object/Event.h"
#include "engine/web/DownloadHandler.h"

namespace engine {
class WebRequest;
}

/// Resumes a download: it asks for what the file still lacks, and appends that. When the server sends the whole file
/// instead, it starts again from nothing. Any other answer leaves the file alone, and stops the transfer.
/// It serves one request, which must be given it with `SetDownloadHandler`. Main thread only.
class DownloadHandlerFileRange : public engine::DownloadHandler {
public:
    DownloadHandlerFileRange(const std::string& path, const std::shared_ptr<engine::WebRequest>& request);
    ~DownloadHandlerFileRange() override;

    void ReceiveContentLength(int64_t contentLength) override;
    bool ReceiveData(std::string_view block) override;
    void CompleteContent() override;
    std::optional<float> Progress() const override { return DownloadProgress(); }

    float DownloadProgress() const;
    int64_t FileSize() const { return TotalFileSize; }
    /// In KiB a second.
    float Speed() const;
    /// The body is in the file, so these are empty.
    std::string GetData() const;
    std::string GetText() const { return {}; }

    /// All three close the file.
    void Dispose();
    void ManualDispose();
    void Clean();

    /// The response's length is known.
    engine::Event<> StartDownloadEvent;
    /// The bytes in the file, and those that it will have.
    engine::Event<int64_t, int64_t> DownloadedSizeUpdateEvent;

private:
    /// Also empties the file, when the response turns out to be the whole of it. Throws for a wrong range.
    bool AcceptsResponse();
    void SampleSpeed();

    std::weak_ptr<engine::WebRequest> engineWebRequest;
    std::optional<engine::File> FileStream;
    bool m_isAccepted = false;
    int64_t LocalFileSize = 0;  ///< Where the download resumes.
    int64_t TotalFileSize = 0;
    int64_t CurFileSize = 0;

    float LastTime = 0;
    int64_t LastDataSize = 0;
    float DownloadSpeed = 0;
};
