#include "lua/LuaScriptMgr.h"

#include <cmath>

#include "core/DamagedFiles.h"
#include "core/Debugger.h"
#include "core/Define.h"
#include "core/GameState.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/content/Bundle.h"
#include "engine/device/Application.h"
#include "engine/math/Mathf.h"
#include "engine/script/BaseScripts.h"
#include "lua/LuaConst.h"
#include "lua/LuaLoader.h"
#include "lua/LuaStringBuffer.h"

namespace BraskClient {

using namespace engine;

const std::string LuaScriptMgr::BraskLuaPath = "Luas/";
const std::string LuaScriptMgr::BindingLuaPath = kBaseScriptFolder;
const std::string LuaScriptMgr::ProtoPath = "Luas/Protocol/";

namespace {

constexpr float kKilobytesPerMegabyte = 1024;

void LogDebug(std::string_view text) {
    if (Define::IsDebugLog) {
        Debugger::Log(text);
    }
}

/// Empty unless the PC debug mode is asked for.
std::string FindDebugSourceFolder() {
    const std::string file = Define::AppContentPath() + "pcdebug.txt";
    if (Application::Platform() != RuntimePlatform::WindowsPlayer || !Files::IsFile(file)) {
        return {};
    }
    const std::string folder(Text::TrimEnd(Files::ReadText(file), "\r\n"));
    return !folder.empty() && Files::IsFolder(folder) ? folder : std::string();
}

/// A function that tells whether its last argument is a living object of this class.
Delegate<bool(LuaVarargs)> LivingObjectTest(const char* className) {
    return [className](const LuaVarargs& arguments) {
        const Class* wanted = Class::Find(className);
        if (!wanted || arguments.values.empty()) {
            return false;
        }
        const Handle<Object> object = arguments.values.back().TryAs<Handle<Object>>().value_or(nullptr);
        return object && object->GetClass().IsA(*wanted);
    };
}

/// Like the other two it always answers, so a missing name or one that is no text is no file.
bool IsExistLuaFile(const LuaVarargs& arguments) {
    const LuaLoader* loader = LuaLoader::Instance();
    const std::string name =
        arguments.values.empty() ? std::string() : arguments.values.front().TryAs<std::string>().value_or("");
    return !name.empty() && loader && loader->ExistFile(name, LuaScriptMgr::BraskLuaPath);
}

}  // namespace

LuaScriptMgr::LuaScriptMgr() {
    s_instance = this;
    try {
        Initialize();
    } catch (const std::exception&) {
        s_instance = nullptr;
        throw;
    }
}

LuaScriptMgr::~LuaScriptMgr() {
    Destroy();
}

void LuaScriptMgr::Initialize() {
    SetUpLoader();
    LogDebug("appPath:" + Define::AppContentPath());
    LogDebug("streamPath:" + Define::StreamingPathForWWW());

    m_luaState = LuaState::Create(m_loader);
    OpenModules();
    m_luaState->BindClasses();

    const std::string protoPath = LuaLoader::basePath + ProtoPath;
    LogDebug("ProtoPath:" + protoPath);
    m_luaState->Globals().Set("ProtoPath", protoPath);
}

void LuaScriptMgr::SetUpLoader() {
    m_loader = std::make_shared<LuaLoader>();
    std::string base = Define::DownLoadPath();
    if (const std::string sourceFolder = FindDebugSourceFolder(); !sourceFolder.empty()) {
        isPCDebug = true;
        PCDebugPath = base = sourceFolder + "/";
        m_loader->SetSourceFolder(sourceFolder);
    }
    LuaLoader::basePath = base;
    LogDebug("setPath:" + base);

    if (const std::string bundle = base + LuaLoader::kBundleKey; !isPCDebug && Files::IsFile(bundle)) {
        std::shared_ptr<Bundle> scripts = Bundle::LoadFromFile(bundle);
        // The package's copy stands in for a damaged download, which the next check fetches again.
        if (!scripts) {
            DamagedFiles::Report(bundle, "it does not open as a whole bundle");
            const std::string packaged = Define::AppContentPath() + LuaLoader::kBundleKey;
            scripts = Files::IsFile(packaged) ? Bundle::LoadFromFile(packaged) : nullptr;
        }
        m_loader->AddBundle(LuaLoader::kBundleKey, scripts);
    }
    m_loader->AddSearchFolder(BraskLuaPath);
    m_loader->AddSearchFolder(BindingLuaPath);
}

void LuaScriptMgr::OpenModules() {
    m_luaState->Open(LuaModule::Struct);
    m_luaState->Open(LuaModule::Lpeg);
    if (LuaConst::openLuaSocket) {
        m_luaState->Open(LuaModule::Socket);
    }
    try {
        OpenDebugger();
    } catch (const std::exception& error) {
        Debugger::LogError(Concat("luaopen_emmy_core error:", error.what()));
    }
    RegisterGlobals();
    m_luaState->Open(LuaModule::Cjson);
}

void LuaScriptMgr::OpenDebugger() {
    const int results = m_luaState->OpenExternal("emmy_core");
    Debugger::Log(Concat("luaopen_emmy_core result:", results));
    if (results != 1) {
        return;
    }
    if (isPCDebug) {
        CallLuaFunction("emmycore", "init");
        CallLuaFunction("emmycore", "setBranchPath", "pcdebug");
    }
    CallLuaFunction("emmycore", "addSearchPath", Text::ToLower(BraskLuaPath));
    CallLuaFunction("emmycore", "addSearchPath", Text::ToLower(BindingLuaPath));
}

void LuaScriptMgr::RegisterGlobals() {
    const LuaTable globals = m_luaState->Globals();
    globals.Set("IsExistImage", LivingObjectTest("Engine.Image"));
    globals.Set("IsExistAudioSource", LivingObjectTest("Engine.AudioSource"));
    globals.Set("IsExistLuaFile", Delegate<bool(LuaVarargs)>(&IsExistLuaFile));
    // (function [, self]) to the callback that the gameplay facade's delayed calls take.
    globals.Set("PerfTuner_DelayInvokeCb", globals.GetTable("Engine").GetFunction("Delegate"));
}

void LuaScriptMgr::Start() {
    if (!m_luaState) {
        return;
    }
    m_luaState->Start();
    m_luaStarted = true;
    if (const LuaTable table = GetTable("table")) {
        m_tableClear = table.GetFunction("clear");
    } else {
        Debugger::LogError("LuaScriptMgr table is null ");
    }
    LogDebug("LuaScriptMgr started ");
}

void LuaScriptMgr::Destroy() {
    if (s_instance == this) {
        s_instance = nullptr;
    }
    if (const auto state = std::exchange(m_luaState, nullptr)) {
        Debugger::Log("LuaScriptMgr Destroy");
        state->Close();
    }
}

bool LuaScriptMgr::AnswersLookups() const {
    return m_luaState && m_luaState->IsOpen() && !GameState::IsDestroy;
}

LuaTable LuaScriptMgr::GetTable(std::string_view tableName) const {
    return AnswersLookups() ? m_luaState->GetTable(tableName) : nullptr;
}

LuaFunction LuaScriptMgr::GetFunction(std::string_view funcName) const {
    return AnswersLookups() ? m_luaState->GetFunction(funcName) : nullptr;
}

LuaFunction LuaScriptMgr::GetFunction(std::string_view tableName, std::string_view funcName) const {
    if (tableName.empty() || !AnswersLookups()) {
        return GetFunction(funcName);
    }
    const LuaTable table = GetTable(tableName);
    if (!table) {
        Debugger::LogError(Concat("not find table Name ", tableName));
    }
    return table.GetFunction(funcName);
}

LuaFunction LuaScriptMgr::FindFunction(std::string_view tableName, std::string_view funcName) {
    return s_instance ? s_instance->GetFunction(tableName, funcName) : nullptr;
}

void LuaScriptMgr::CallLuaFunction(std::string_view tableName, std::string_view funcName,
                                   const std::vector<Value>& arguments) const {
    GetFunction(tableName, funcName).CallWith(arguments);
}

void LuaScriptMgr::DoFile(std::string_view fileName) const {
    // The script may destroy this host.
    if (const std::shared_ptr<LuaState> state = m_luaState) {
        state->DoFile(fileName);
    }
}

void LuaScriptMgr::EnableGCLog(bool isEnable) const {
    if (m_luaState) {
        m_luaState->SetReferenceLog(isEnable);
    }
}

void LuaScriptMgr::CollectObject() const {
    if (m_luaState) {
        m_luaState->CollectObjects();
    }
}

std::optional<std::string> LuaScriptMgr::LuaMemReport() const {
    const LuaFunction report = GetFunction("_G", "mem_report");
    if (!report) {
        return std::nullopt;
    }
    const auto kilobytes = report.Call<float>();
    const float megabytes = kilobytes / kKilobytesPerMegabyte;
    if (megabytes > 0) {
        return Format("{0}.{1}M", Mathf::ToInt(megabytes), Mathf::ToInt(std::fmod(kilobytes, kKilobytesPerMegabyte)));
    }
    return Format("{0}M", megabytes);
}

std::string LuaScriptMgr::GetLuaCalStack() {
    return FindFunction("_G", "GetLuaCallStack").Call<std::string>();
}

LuaStringBuffer LuaScriptMgr::GetStringBuffer(const LuaValue& value) {
    switch (value.Kind()) {
        case LuaKind::Nil:
            return {};
        case LuaKind::String:
            return LuaStringBuffer(value.As<std::string>());
        default:
            throw LuaError("string expected, got {}", value.TypeName());
    }
}

// Scripts reach the state they run in directly, and see the host only as the game manager's value.
void LuaScriptMgr::Describe(ClassBuilder<LuaScriptMgr>&) {}

}  // namespace BraskClient
