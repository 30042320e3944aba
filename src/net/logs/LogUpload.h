#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class WebRequest;
}

namespace BraskClient {

/// One log on its way, in pieces, to both receivers. It reads the settings "logUpload.url" and "logUpload.url2".
class LogUpload {
public:
    enum Receiver { kPrimary, kSecond };

    static constexpr int64_t kPieceSize = 524288;
    /// The result when there is nothing to send.
    static constexpr std::string_view kEmptyLog = "日志为空";

    static std::string PrimaryUrl();
    static std::string SecondUrl();
    /// Takes the name that the scripts' `getLogCacheName` gives, if it gives one.
    static void RefreshLogName(std::string& logName);

    LogUpload(std::string url, std::string url2, std::string_view logName);

    std::shared_ptr<engine::WebRequest> Post(Receiver receiver, std::string_view piece);
    /// Whether every piece posted so far has been answered or has failed.
    bool IsDone() const;
    /// What the receiver answered to the first piece that failed there; the error itself when it said nothing.
    /// Any piece counts, not only the last: a log that lacks a piece in the middle has not arrived.
    std::optional<std::string> Failure(Receiver receiver) const;

private:
    std::array<std::string, 2> m_urls;
    std::array<std::vector<std::shared_ptr<engine::WebRequest>>, 2> m_requests;
    std::string fileName;
    std::string versionName;
};

}  // namespace BraskClient
