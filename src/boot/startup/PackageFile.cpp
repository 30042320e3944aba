/*
 * Reads a file of the package in one of two ways behind one interface. On Android it sends a web
 * request, elsewhere it reads the disk at once. Callers wait for the object and then ask for its
 * text.
 */
#include "boot/startup/PackageFile.h"

#include "core/Define.h"
#include "engine/base/Files.h"
#include "engine/device/Application.h"
#include "engine/web/WebRequest.h"

using namespace engine;

namespace BraskClient {

std::shared_ptr<PackageFile> PackageFile::Read(std::string_view name, double timeout) {
    const auto file = std::make_shared<PackageFile>();
    file->m_path = Define::AppContentPath().append(name);
    if (ComesByRequest()) {
        file->m_request = WebRequest::Get(file->m_path);
        file->m_request->SetTimeout(timeout);
        file->m_request->Send();
    } else if (Files::IsFile(file->m_path)) {
        // A missing file is no error here; it leaves `m_text` without a value.
        file->m_text = Files::ReadText(file->m_path);
    }
    return file;
}

bool PackageFile::ComesByRequest() {
    return Application::Platform() == RuntimePlatform::Android;
}

bool PackageFile::IsDone() const {
    // Without a request, Read has already done the work.
    return !m_request || m_request->IsDone();
}

std::optional<std::string> PackageFile::Text() const {
    // A failed request falls back to `m_text`, which Read never fills on that path, so the result
    // is empty.
    return m_request && !m_request->HasError() ? m_request->GetText() : m_text;
}

std::string PackageFile::ReplyText() const {
    // Unlike Text, this gives the reply even when the request failed.
    return m_request ? m_request->GetText() : m_text.value_or("");
}

std::string PackageFile::ErrorText() const {
    return m_request ? m_request->ErrorText() : "";
}

}  // namespace BraskClient
