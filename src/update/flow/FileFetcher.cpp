/*
 * Reads a text in a coroutine, from the package or the web, and puts it into a slot once it has
 * arrived. Neither routine returns an outcome, so callers look at the slot afterwards. To tell a
 * failed second read from the old text, the slot must be forgotten first.
 */
#include "update/flow/FileFetcher.h"

#include "core/Debugger.h"
#include "engine/base/Files.h"
#include "engine/device/Application.h"
#include "engine/web/WebRequest.h"
#include "update/flow/Reports.h"

using namespace engine;

namespace BraskClient {
namespace {

constexpr double kTimeout = 5;

std::shared_ptr<WebRequest> Fetch(const std::string& url) {
    const auto request = WebRequest::Get(url);
    request->SetTimeout(kTimeout);
    return request->Send();
}

}  // namespace

Routine FileFetcher::GetPackageFileContent(std::string path, FileIndex index) {
    // On Android the package's files lie inside the APK, so they are fetched by request and not
    // opened as files.
    if (Application::Platform() == RuntimePlatform::Android) {
        const auto request = Fetch(path);
        co_await request;
        if (request->HasError()) {
            Debugger::LogError(Concat(request->ErrorText(), " path:", path));
        } else {
            AddFileContent(index, request->GetText());
        }
    } else if (Files::IsFile(path)) {
        AddFileContent(index, Files::ReadText(path));
    } else {
        Debugger::LogError("ios file not exist");
    }
}

Routine FileFetcher::GetWebFileContent(std::string url, FileIndex index, int maxTimes) {
    // With maxTimes 3, up to three requests go out one after another, and the first success ends
    // the loop; 0 sends none.
    for (int attempt = 0; attempt < maxTimes; ++attempt) {
        const auto request = Fetch(url);
        co_await request;
        if (!request->HasError()) {
            AddFileContent(index, request->GetText());
            co_return;
        }
        Debugger::LogError(Concat(request->ErrorText(), " url", url));
        RecordError(request->ErrorText());
    }
}

bool FileFetcher::Has(FileIndex index) const {
    const auto found = m_fileContent.find(index);
    return found != m_fileContent.end() && !found->second.empty();
}

std::optional<std::string> FileFetcher::Content(FileIndex index) const {
    return Has(index) ? std::optional(m_fileContent.at(index)) : std::nullopt;
}

}  // namespace BraskClient
