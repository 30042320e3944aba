#include "core/startup/PackagedFile.h"

#include "core/Debugger.h"
#include "core/Define.h"
#include "engine/base/Files.h"
#include "engine/device/Application.h"
#include "engine/device/Host.h"
#include "engine/web/WebRequest.h"

using namespace engine;
using BraskClient::Define;

std::string PackagedFile::WorkingCopyPath() const {
    return Define::InUserData(m_name);
}

Routine PackagedFile::EnsureWorkingCopy() const {
    if (Files::IsFile(WorkingCopyPath())) {
        co_return;
    }
    // Only Android has the activity. Elsewhere the web request is the ordinary way, and no error.
    if (Application::Platform() != RuntimePlatform::Android || !CopyThroughActivity()) {
        co_await CopyThroughWebRequest();
    }
}

/// False when the activity cannot be asked.
bool PackagedFile::CopyThroughActivity() const {
    try {
        const Value bytes = Host::CurrentActivity()->Call<Value>("getFromAssets", m_name);
        m_isAbsentFromPackage = bytes.IsEmpty();
        if (!m_isAbsentFromPackage) {
            Files::Replace(WorkingCopyPath(), bytes.As<std::string>());
        }
        return true;
    } catch (const std::exception& error) {
        Debugger::LogError("The activity has no asset reader, so a web request reads {0}: {1}", m_name, error.what());
        return false;
    }
}

Routine PackagedFile::CopyThroughWebRequest() const {
    // The file lies in the package, so the read takes moments; a request that never ended would hold the start-up
    // on the logo for good, and one that gives up counts as a failed read.
    constexpr double kTimeout = 5;
    const auto request = WebRequest::Get(Define::StreamingPathForWWW() + m_name);
    request->SetTimeout(kTimeout);
    co_await request->Send();
    if (request->HasError()) {
        Debugger::LogError("The web request for {0} failed as well: {1}", m_name, request->ErrorText());
    } else {
        Files::Replace(WorkingCopyPath(), request->GetText());
    }
}
