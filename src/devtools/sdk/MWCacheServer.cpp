#include "devtools/sdk/MWCacheServer.h"

#include "engine/base/Settings.h"

namespace BraskClient {

using namespace engine;

namespace {

constexpr int kFirstPort = 8140;
constexpr int kPortStep = 10;

}  // namespace

void MWCacheServer::InitAsset() {
    const std::string host = Settings::GetString("devtools.cacheServerHost", "127.0.0.1");
    int port = kFirstPort;
    for (const std::string_view name : options) {
        m_projInfoList.push_back({std::string(name), host, port});
        port += kPortStep;
    }
}

void MWCacheServer::ProjectInfo::Describe(ClassBuilder<ProjectInfo>& type) {
    type.Field("m_projectName", &ProjectInfo::m_projectName, Saved | Scripted)
        .Field("m_cacheServerHost", &ProjectInfo::m_cacheServerHost, Saved | Scripted)
        .Field("m_cacheServerPort", &ProjectInfo::m_cacheServerPort, Saved | Scripted);
}

void MWCacheServer::Describe(ClassBuilder<MWCacheServer>& type) {
    type.Field("m_projInfoList", &MWCacheServer::m_projInfoList, Saved | Scripted)
        .Method("InitAsset", &MWCacheServer::InitAsset, Scripted);
}

}  // namespace BraskClient
