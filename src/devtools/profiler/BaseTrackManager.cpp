/*
 * Runs the registered track managers through their phases: init, prepare, record, destroy. The
 * static operations walk one shared list and apply a member function to each manager enabled at
 * that moment, while the matching queries are meant to be polled until they answer true.
 * LuaTrackManager fills in the phases by forwarding to the native plug-in and reading its state
 * back, and its queries for prepare and destroy also repeat the step until the plug-in reports it
 * done.
 */
#include "devtools/profiler/BaseTrackManager.h"

#include "devtools/profiler/AssemblyUtil.h"
#include "devtools/profiler/LuaFramework.h"
#include "devtools/profiler/NativePlugin.h"
#include "devtools/profiler/ProfilerConfig.h"

namespace MorwenKit::Profiler {

using namespace engine;

namespace {

using Query = bool (BaseTrackManager::*)(std::string& error);
using Step = void (BaseTrackManager::*)();

void ForEachEnabled(Step step) {
    for (const std::shared_ptr<BaseTrackManager>& manager : BaseTrackManager::All()) {
        // Taking part is asked anew on each walk, so a manager whose mode is left between two
        // phases is skipped by the later one.
        if (manager->IsEnabled()) {
            (*manager.*step)();
        }
    }
}

bool AskEachEnabled(Query query, std::string& error) {
    // Cleared first, so that the text is empty when no manager takes part and the answer is true.
    error.clear();
    for (const std::shared_ptr<BaseTrackManager>& manager : BaseTrackManager::All()) {
        // A pointer to a virtual member still dispatches to the concrete manager's override.
        if (manager->IsEnabled() && !(*manager.*query)(error)) {
            return false;
        }
    }
    return true;
}

}  // namespace

const std::vector<std::shared_ptr<BaseTrackManager>>& BaseTrackManager::All() {
    // The list is built once, so a kind has to be declared with AssemblyUtil before the first
    // call; one declared later is not picked up.
    static const std::vector<std::shared_ptr<BaseTrackManager>> m_allTrackManager =
        AssemblyUtil::FindAndCreateInstanceOf<BaseTrackManager>();
    return m_allTrackManager;
}

void BaseTrackManager::InitAll() {
    ForEachEnabled(&BaseTrackManager::Init);
}

void BaseTrackManager::PrepareAll() {
    ForEachEnabled(&BaseTrackManager::Prepare);
}

void BaseTrackManager::DestroyAll() {
    ForEachEnabled(&BaseTrackManager::Destroy);
}

bool BaseTrackManager::IsAllInitialized(std::string& error) {
    return AskEachEnabled(&BaseTrackManager::IsInitialized, error);
}

bool BaseTrackManager::IsAllPrepared(std::string& error) {
    return AskEachEnabled(&BaseTrackManager::IsPrepared, error);
}

bool BaseTrackManager::IsAllDestroyed(std::string& error) {
    return AskEachEnabled(&BaseTrackManager::IsDestroyed, error);
}

bool BaseTrackManager::IsAllRecording() {
    return std::ranges::all_of(All(), [](const std::shared_ptr<BaseTrackManager>& manager) {
        return !manager->IsEnabled() || manager->IsRecording();
    });
}

bool LuaTrackManager::IsEnabled() {
    return ProfilerConfig::MODE == EProfilerMode::Lua;
}

void LuaTrackManager::Init() {
    LuaFramework::Init();
    NativePlugin::Lua::SetServer(ProfilerConfig::GetIP(), ProfilerConfig::GetPORT());
    // Pictures go to the port after the Lua one: with 5000 set, Lua uses 5000 and pictures 5001.
    // Both are read here, at the time of the call.
    NativePlugin::Pic::SetServer(ProfilerConfig::GetIP(), ProfilerConfig::GetPORT() + 1);
}

bool LuaTrackManager::IsInitialized(std::string& error) {
    if (LuaFramework::Current()) {
        error.clear();
        return true;
    }
    // LuaFramework::Init finishes before it returns, so a missing framework is a failure with a
    // text, not a step under way.
    error = kInitFailed;
    return false;
}

void LuaTrackManager::Prepare() {
    const std::shared_ptr<LuaFramework>& framework = LuaFramework::Current();
    // The pointer is null when no framework was found or the game's Lua state is not up yet.
    NativePlugin::Lua::Hook(framework ? framework->L() : nullptr);
    NativePlugin::Pic::Hook();
}

bool LuaTrackManager::IsPrepared(std::string& error) {
    error.clear();
    if (!NativePlugin::Lua::IsHooked()) {
        // Tries again on each poll, which lets the hook succeed once the Lua state exists. The
        // empty text tells the caller to keep waiting. Only the Lua hook decides; the picture hook
        // is not asked.
        Prepare();
        return false;
    }
    return true;
}

void LuaTrackManager::Destroy() {
    NativePlugin::Lua::UnHook();
    NativePlugin::Pic::UnHook();
}

bool LuaTrackManager::IsDestroyed(std::string& error) {
    error.clear();
    if (NativePlugin::Lua::IsHooked()) {
        // Unhooking is likewise repeated, and success is reported by a later poll that finds the
        // hook gone.
        Destroy();
        return false;
    }
    return true;
}

bool LuaTrackManager::IsRecording() {
    return NativePlugin::Lua::IsRunning();
}

void BaseTrackManager::Describe(ClassBuilder<BaseTrackManager>& type) {
    type.Method("IsEnabled", &BaseTrackManager::IsEnabled, Scripted)
        .Method("Init", &BaseTrackManager::Init, Scripted)
        .Method("IsInitialized", &BaseTrackManager::IsInitialized, Scripted)
        .Method("Prepare", &BaseTrackManager::Prepare, Scripted)
        .Method("IsPrepared", &BaseTrackManager::IsPrepared, Scripted)
        .Method("Destroy", &BaseTrackManager::Destroy, Scripted)
        .Method("IsDestroyed", &BaseTrackManager::IsDestroyed, Scripted)
        .Method("IsRecording", &BaseTrackManager::IsRecording, Scripted)
        .Property("m_allTrackManager", &All, Scripted)
        .Method("InitAll", &InitAll, Scripted)
        .Method("PrepareAll", &PrepareAll, Scripted)
        .Method("DestroyAll", &DestroyAll, Scripted)
        .Method("IsAllInitialized", &IsAllInitialized, Scripted)
        .Method("IsAllPrepared", &IsAllPrepared, Scripted)
        .Method("IsAllDestroyed", &IsAllDestroyed, Scripted)
        .Method("IsAllRecording", &IsAllRecording, Scripted);
}

// Adds nothing of its own: the base describes the virtual methods, and calls through them reach
// these overrides.
void LuaTrackManager::Describe(ClassBuilder<LuaTrackManager>& /*type*/) {}

}  // namespace MorwenKit::Profiler
