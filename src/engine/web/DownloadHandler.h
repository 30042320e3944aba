#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// Takes the body of a `WebRequest` block by block, whatever the status. It is called on the main thread, at the start
/// of a frame. What it throws is logged, and fails the request.
class DownloadHandler {
public:
    explicit DownloadHandler(size_t blockSize = 64 * 1024) : m_blockSize(blockSize) {}
    virtual ~DownloadHandler() = default;

    /// No block is larger.
    size_t BlockSize() const { return m_blockSize; }

    /// Before the first block, if the response has a length. The request's status and headers can be read by then.
    virtual void ReceiveContentLength(int64_t /*length*/) {}
    /// Returning false stops the transfer and fails the request.
    virtual bool ReceiveData(std::string_view block) = 0;
    /// After the last block, unless the transfer failed.
    virtual void CompleteContent() {}
    /// From 0 to 1, in place of the request's own figure.
    virtual std::optional<float> Progress() const { return std::nullopt; }

private:
    size_t m_blockSize;
};

}  // namespace engine
