#include "devtools/profiler/NativePlugin.h"

#include <atomic>
#include <cstdint>

#include "devtools/profiler/LuaFramework.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/device/Host.h"

namespace MorwenKit::Profiler {

using namespace engine;

namespace {

using DebugFunction = void (*)(const char* text);

/// A plain function, as the plug-in keeps its address for the life of the process and may call it on any thread.
void LogFromPlugin(const char* text) {
    Log::Info(std::string(NativePlugin::kLogPrefix) + (text ? text : ""));
}

/// The entry `name` of type `Function`, found on first use. `operation` names the caller in the error.
template <class Function>
Function* Entry(std::atomic<Function*>& kept, std::string_view name, std::string_view operation) {
    if (Function* found = kept.load()) {
        return found;
    }
    auto* found = reinterpret_cast<Function*>(Host::FindNativeEntry(NativePlugin::kLibrary, name));
    if (!found) {
        throw Error("{} is not supported here: the native plug-in \"{}\" or its entry \"{}\" is missing.", operation,
                    NativePlugin::kLibrary, name);
    }
    kept = found;
    return found;
}

template <class Function>
using Kept = std::atomic<Function*>;

const char* TextOf(const std::optional<std::string>& text) {
    return text ? text->c_str() : nullptr;
}

bool IsTrue(int answer) {
    return answer != 0;
}

/// Scripts pass the state as the number that `LuaFramework.L` gives. The plug-in reads through it, so only the detected
/// main state, or none, is handed on.
void HookFromScript(int64_t L) {
    const std::shared_ptr<LuaFramework>& current = LuaFramework::Current();
    void* const state = current ? current->L() : nullptr;
    if (L != 0 && L != static_cast<int64_t>(reinterpret_cast<intptr_t>(state))) {
        throw Error("NativePlugin.Lua.Hook takes the main Lua state, LuaFramework.Current.L, or 0 for none.");
    }
    NativePlugin::Lua::Hook(L == 0 ? nullptr : state);
}

}  // namespace

void NativePlugin::Init() {
    static Kept<void(DebugFunction)> s_entry{nullptr};
    auto* const entry = Entry(s_entry, "SetDebugFunction", "NativePlugin.Init");
    entry(&LogFromPlugin);
}

void NativePlugin::SetFrameEnd() {
    static Kept<void()> s_entry{nullptr};
    auto* const entry = Entry(s_entry, "SetFrameEnd", "NativePlugin.SetFrameEnd");
    entry();
}

bool NativePlugin::Lua::Init(const std::optional<std::string>& dllPath) {
    static Kept<int(const char*)> s_entry{nullptr};
    auto* const entry = Entry(s_entry, "LuaInit", "NativePlugin.Lua.Init");
    return IsTrue(entry(TextOf(dllPath)));
}

void NativePlugin::Lua::SetServer(const std::optional<std::string>& ip, int port) {
    static Kept<void(const char*, int)> s_entry{nullptr};
    auto* const entry = Entry(s_entry, "LuaSetServer", "NativePlugin.Lua.SetServer");
    entry(TextOf(ip), port);
}

void NativePlugin::Lua::Hook(void* L) {
    static Kept<void(void*)> s_entry{nullptr};
    auto* const entry = Entry(s_entry, "LuaHook", "NativePlugin.Lua.Hook");
    entry(L);
}

bool NativePlugin::Lua::IsHooked() {
    static Kept<int()> s_entry{nullptr};
    auto* const entry = Entry(s_entry, "LuaIsHooked", "NativePlugin.Lua.IsHooked");
    return IsTrue(entry());
}

void NativePlugin::Lua::UnHook() {
    static Kept<void()> s_entry{nullptr};
    auto* const entry = Entry(s_entry, "LuaUnHook", "NativePlugin.Lua.UnHook");
    entry();
}

bool NativePlugin::Lua::IsRunning() {
    static Kept<int()> s_entry{nullptr};
    auto* const entry = Entry(s_entry, "LuaIsRunning", "NativePlugin.Lua.IsRunning");
    return IsTrue(entry());
}

void NativePlugin::Pic::Init() {
    static Kept<void()> s_entry{nullptr};
    auto* const entry = Entry(s_entry, "PicInit", "NativePlugin.Pic.Init");
    entry();
}

void NativePlugin::Pic::SetServer(const std::optional<std::string>& ip, int port) {
    static Kept<void(const char*, int)> s_entry{nullptr};
    auto* const entry = Entry(s_entry, "PicSetServer", "NativePlugin.Pic.SetServer");
    entry(TextOf(ip), port);
}

void NativePlugin::Pic::Hook() {
    static Kept<void()> s_entry{nullptr};
    auto* const entry = Entry(s_entry, "PicHook", "NativePlugin.Pic.Hook");
    entry();
}

void NativePlugin::Pic::UnHook() {
    static Kept<void()> s_entry{nullptr};
    auto* const entry = Entry(s_entry, "PicUnHook", "NativePlugin.Pic.UnHook");
    entry();
}

void NativePlugin::Pic::SendPic(const std::optional<std::string>& picpath, int frame_id) {
    static Kept<void(const char*, int)> s_entry{nullptr};
    auto* const entry = Entry(s_entry, "PicSendPic", "NativePlugin.Pic.SendPic");
    entry(TextOf(picpath), frame_id);
}

void NativePlugin::Describe(ClassBuilder<NativePlugin>& type) {
    type.Method("Init", &Init, Scripted).Method("SetFrameEnd", &SetFrameEnd, Scripted);
}

void NativePlugin::Lua::Describe(ClassBuilder<Lua>& type) {
    type.Method("Init", &Init, Scripted)
        .Method("SetServer", &SetServer, Scripted)
        .Method("Hook", &HookFromScript, Scripted)
        .Method("IsHooked", &IsHooked, Scripted)
        .Method("UnHook", &UnHook, Scripted)
        .Method("IsRunning", &IsRunning, Scripted);
}

void NativePlugin::Pic::Describe(ClassBuilder<Pic>& type) {
    type.Method("Init", &Init, Scripted)
        .Method("SetServer", &SetServer, Scripted)
        .Method("Hook", &Hook, Scripted)
        .Method("UnHook", &UnHook, Scripted)
        .Method("SendPic", &SendPic, Scripted);
}

}  // namespace MorwenKit::Profiler
