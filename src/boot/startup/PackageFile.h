#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class WebRequest;
}

namespace BraskClient {

/// The reading of a small text file of the package, which a routine awaits. On Android it goes through a web request;
/// elsewhere it is done at once.
class PackageFile {
public:
    static constexpr double kShortTimeout = 5;

    /// `name` lies below the package's content folder. A time-out of 0 means none.
    static std::shared_ptr<PackageFile> Read(std::string_view name, double timeout = 0);
    static bool ComesByRequest();

    bool IsDone() const;
    const std::string& Path() const { return m_path; }
    /// As it stands in the file. Nothing when that could not be read.
    std::optional<std::string> Text() const;
    /// What the request brought, also when it failed: nothing for a missing file.
    std::string ReplyText() const;
    /// Of a request that failed.
    std::string ErrorText() const;

private:
    std::string m_path;
    std::shared_ptr<engine::WebRequest> m_request;
    std::optional<std::string> m_text;
};

}  // namespace BraskClient
