#include "devtools/profiler/ProfilerConfig.h"

#include "engine/base/Settings.h"

namespace MorwenKit::Profiler {

using namespace engine;

namespace {

constexpr int kDefaultPort = 9001;

}  // namespace

std::string ProfilerConfig::GetIP() {
    if (!s_ip) {
        s_ip = Settings::GetString("devtools.profilerIp", "127.0.0.1");
    }
    return *s_ip;
}

void ProfilerConfig::SetIP(std::string ip) {
    s_ip = std::move(ip);
}

int ProfilerConfig::GetPORT() {
    if (!s_port) {
        s_port = Settings::GetInt("devtools.profilerPort", kDefaultPort);
    }
    return *s_port;
}

void ProfilerConfig::SetPORT(int port) {
    s_port = port;
}

void ProfilerConfig::Describe(ClassBuilder<ProfilerConfig>& type) {
    BRASK_ENUM(EProfilerStatus, Waiting, Starting, Preparing, Recording, Stopping, Stopped);
    BRASK_ENUM(EGuiWrapperStatus, Stopped, Initializing, Running, Destroying);
    BRASK_ENUM(EProfilerMode, Invalid, Overview, Managed, Asset, Lua);
    type.Field("STATUS", &STATUS, Scripted)
        .Field("MODE", &MODE, Scripted)
        .Property("IP", &GetIP, &SetIP, Scripted)
        .Property("PORT", &GetPORT, &SetPORT, Scripted);
}

}  // namespace MorwenKit::Profiler
