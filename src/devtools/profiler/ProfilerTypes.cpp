#include "devtools/profiler/ProfilerTypes.h"

#include "devtools/profiler/AssemblyUtil.h"
#include "devtools/profiler/BaseTrackManager.h"
#include "devtools/profiler/GuiWrapper.h"
#include "devtools/profiler/LuaFramework.h"
#include "devtools/profiler/NativePlugin.h"
#include "devtools/profiler/Profiler.h"
#include "devtools/profiler/ProfilerConfig.h"
#include "devtools/profiler/ProfilerFSM.h"

void MorwenKit::Profiler::RegisterTypes() {
    engine::Register<ProfilerConfig, NativePlugin, NativePlugin::Lua, NativePlugin::Pic, AssemblyUtil, AndroidUtil,
                     BaseTrackManager, LuaTrackManager, ProfilerFSM, LuaFramework, HostLuaFramework, StateLuaFramework,
                     EnvLuaFramework, LegacyLuaFramework, Profiler, GuiWrapper>();
    AssemblyUtil::Declare<BaseTrackManager, LuaTrackManager>("MorwenKit.Profiler.LuaTrackManager");
    // In the order in which they are tried.
    AssemblyUtil::Declare<LuaFramework, HostLuaFramework>("MorwenKit.Profiler.HostLuaFramework");
    AssemblyUtil::Declare<LuaFramework, StateLuaFramework>("MorwenKit.Profiler.StateLuaFramework");
    AssemblyUtil::Declare<LuaFramework, EnvLuaFramework>("MorwenKit.Profiler.EnvLuaFramework");
    AssemblyUtil::Declare<LuaFramework, LegacyLuaFramework>("MorwenKit.Profiler.LegacyLuaFramework");
}
