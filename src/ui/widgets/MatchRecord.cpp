#include "ui/widgets/MatchRecord.h"

#include "core/Debugger.h"
#include "core/Define.h"
#include "engine/device/Application.h"
#include "engine/web/WebRequest.h"
#include "lua/LuaScriptMgr.h"

using namespace engine;
using namespace BraskClient;

namespace {

void HandToScripts(std::string bytes) {
    try {
        LuaScriptMgr::FindFunction("MatchReplayData", "OnLocalRecordData")
            .Call(std::make_shared<std::string>(std::move(bytes)));
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
        throw;
    }
}

}  // namespace

void MatchRecord::LoadRecord(const std::string& fileName) {
    if (fileName.empty()) {
        return;
    }
    StopAllRoutines();
    std::string path;
    try {
        path = Define::InUserData(fileName);
    } catch (const std::exception& error) {
        // Refused as a load that fails is: it ends the load before it, leaves a line in the log, and the scripts
        // carry on.
        Debugger::LogError(Concat("下载失败", error.what()));
        m_fileName.clear();
        return;
    }
    m_fileName = fileName;
    StartRoutine(StartLoadRecord(path));
}

Routine MatchRecord::StartLoadRecord(std::string path) {
    Log::Error(Concat("MatchRecord StartLoadRecord ", "file:///", Application::PersistentDataPath(), "/", m_fileName));
    // By its path: in a URL, escapes in the name could still lead out of the folder.
    const std::shared_ptr<WebRequest> request = WebRequest::Get(path);
    co_await request->Send();
    m_fileName.clear();
    if (request->HasError()) {
        Debugger::LogError("下载失败" + request->ErrorText());
    } else {
        HandToScripts(request->TakeData());
    }
}

void MatchRecord::Describe(ClassBuilder<MatchRecord>& type) {
    type.Method("LoadRecord", &MatchRecord::LoadRecord, ByName);
}
