/*
 * Finds out which Lua binding the app contains and gives the profiler the means to hook it. Init
 * walks the declared probes, takes the first whose identifying classes all exist, lets it set up
 * its accessors and loads its VM library into the native plug-in. Only when that load succeeds
 * does the probe become the current one, which LuaTrackManager checks and asks for the VM pointer.
 * The host's own binding is the one supported; the other probes recognise theirs and then throw.
 */
#include "devtools/profiler/LuaFramework.h"

#include "devtools/profiler/AssemblyUtil.h"
#include "devtools/profiler/NativePlugin.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/script/LuaState.h"
#include "lua/LuaScriptMgr.h"

namespace MorwenKit::Profiler {

using namespace engine;

namespace {

/// The class that hosts the game's Lua state, and the static class through which scripts reach the host's services.
constexpr std::string_view kHostStateClass = "BraskClient.LuaScriptMgr";
constexpr std::string_view kHostBindingClass = "BraskClient.ManagerLuaHelper";
/// The Lua VM's library as the system's loader names it.
constexpr std::string_view kHostLibrary = "libluajit-5.1.so.2";

// Never returns; it names the probe, so the message tells which binding was recognised.
[[noreturn]] void Unsupported(const LuaFramework& probe) {
    throw Error("{}.InitStateType: this client profiles its own Lua binding layer only, and this one is not it.",
                probe.ClassName());
}

}  // namespace

const std::vector<std::shared_ptr<LuaFramework>>& LuaFramework::All() {
    // Probes stand in the order of their declaration, which is also the order in which Init tries
    // them.
    static const std::vector<std::shared_ptr<LuaFramework>> m_allLuaFramework =
        AssemblyUtil::FindAndCreateInstanceOf<LuaFramework>();
    return m_allLuaFramework;
}

void LuaFramework::Init() {
    // Once a probe is current, further calls do nothing. After a failure it is still unset, so a
    // later call runs the whole detection again.
    if (s_current) {
        return;
    }
    for (const std::shared_ptr<LuaFramework>& probe : All()) {
        if (!AssemblyUtil::IsAllTypeExist(probe->GetFrameworkIdTypeNames())) {
            continue;
        }
        Log::Info(Format("Detected LuaFramework = {0}", probe->ClassName()));
        // An unsupported probe throws here, which ends Init before the library is looked for and
        // leaves no current framework.
        probe->InitStateType();
        const std::string path = GetDllPath(*probe);
        if (Files::IsFile(path)) {
            Log::Info(Format("Detected LuaDll = {0}", path));
            if (NativePlugin::Lua::Init(path)) {
                Log::Info("LuaFramework init success");
                s_current = probe;
            }
        } else {
            // A missing library is only logged; the caller notices it because no current framework
            // is set.
            Log::Error("Lua Dll do not found!");
        }
        // The picture channel is set up even when the Lua library was missing or refused. The
        // return then ends the search: later probes are not tried after a match.
        NativePlugin::Pic::Init();
        return;
    }
}

std::string LuaFramework::GetDllPath(const LuaFramework& probe) {
    // The folder already ends with a slash, so "/data/data/app/lib/" and "libluajit-5.1.so.2" join
    // into a full path.
    return AndroidUtil::NativeLibraryFolder() + probe.GetDllName();
}

void* LuaFramework::L() const {
    // The accessors are empty until InitStateType has set them, and calling an empty std::function
    // would throw.
    if (!m_mainStateField || !m_statePtrField) {
        return nullptr;
    }
    // The state is fetched on each call and not kept, so the result follows the host: null before
    // it has a state, the pointer once it has.
    const std::shared_ptr<LuaState> state = m_mainStateField();
    return state ? m_statePtrField(*state) : nullptr;
}

std::string HostLuaFramework::ClassName() const {
    return "MorwenKit.Profiler.HostLuaFramework";
}

void HostLuaFramework::InitStateType() {
    m_luaStateType = AssemblyUtil::GetType(kHostStateClass);
    // Without the class both accessors stay empty and L gives null.
    if (!m_luaStateType) {
        return;
    }
    // The host's instance stands for the process-wide main state, and the state's native handle for its VM pointer.
    m_mainStateField = []() -> std::shared_ptr<LuaState> {
        // The host is looked up when the accessor runs, not when it is set, so detection may come
        // before the host exists.
        const BraskClient::LuaScriptMgr* host = BraskClient::LuaScriptMgr::Instance();
        return host ? host->lua() : nullptr;
    };
    m_statePtrField = [](const LuaState& state) { return state.NativeHandle(); };
}

std::vector<std::string> HostLuaFramework::GetFrameworkIdTypeNames() const {
    // Both names are required. The legacy probe asks for the first alone, so this one has to be
    // declared before it; otherwise the legacy probe would match the host's own binding and throw.
    return {std::string(kHostStateClass), std::string(kHostBindingClass)};
}

std::string HostLuaFramework::GetDllName() const {
    return std::string(kHostLibrary);
}

std::string StateLuaFramework::ClassName() const {
    return "MorwenKit.Profiler.StateLuaFramework";
}

void StateLuaFramework::InitStateType() {
    // The type is recorded before the throw, so it stays readable on the probe.
    m_luaStateType = AssemblyUtil::GetType(GetFrameworkIdTypeNames().front());
    Unsupported(*this);
}

std::vector<std::string> StateLuaFramework::GetFrameworkIdTypeNames() const {
    return {"ScriptHost.LuaVmState"};
}

std::string StateLuaFramework::GetDllName() const {
    return "libscripthost.so";
}

std::string EnvLuaFramework::ClassName() const {
    return "MorwenKit.Profiler.EnvLuaFramework";
}

void EnvLuaFramework::InitStateType() {
    m_luaStateType = AssemblyUtil::GetType(GetFrameworkIdTypeNames().front());
    Unsupported(*this);
}

std::vector<std::string> EnvLuaFramework::GetFrameworkIdTypeNames() const {
    return {"ScriptEnv.LuaEnvironment"};
}

std::string EnvLuaFramework::GetDllName() const {
    return "libscriptenv.so";
}

std::string LegacyLuaFramework::ClassName() const {
    return "MorwenKit.Profiler.LegacyLuaFramework";
}

void LegacyLuaFramework::InitStateType() {
    m_luaStateType = AssemblyUtil::GetType(kHostStateClass);
    Unsupported(*this);
}

std::vector<std::string> LegacyLuaFramework::GetFrameworkIdTypeNames() const {
    // A subset of the host probe's names: this probe is meant for a client that has the state
    // class but not the binding class.
    return {std::string(kHostStateClass)};
}

std::string LegacyLuaFramework::GetDllName() const {
    return "libluavm.so";
}

// Describes the shared interface once; the concrete probes below add nothing, and calls to the
// virtual methods reach their overrides.
void LuaFramework::Describe(ClassBuilder<LuaFramework>& type) {
    type.Property("Current", &Current, Scripted)
        .Property("m_allLuaFramework", &All, Scripted)
        .Method("Init", &Init, Scripted)
        .Method("GetDllPath", &GetDllPath, Scripted)
        .Method("InitStateType", &LuaFramework::InitStateType, Scripted)
        .Method("GetDllName", &LuaFramework::GetDllName, Scripted)
        .Method("GetFrameworkIdTypeNames", &LuaFramework::GetFrameworkIdTypeNames, Scripted)
        // The VM's pointer as a number, for scripts to hand back to the plug-in; 0 for none.
        .ExtensionProperty(
            "L", +[](LuaFramework& probe) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(probe.L())); },
            nullptr, Scripted);
}

void HostLuaFramework::Describe(ClassBuilder<HostLuaFramework>& /*type*/) {}
void StateLuaFramework::Describe(ClassBuilder<StateLuaFramework>& /*type*/) {}
void EnvLuaFramework::Describe(ClassBuilder<EnvLuaFramework>& /*type*/) {}
void LegacyLuaFramework::Describe(ClassBuilder<LegacyLuaFramework>& /*type*/) {}

}  // namespace MorwenKit::Profiler
