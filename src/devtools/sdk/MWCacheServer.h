#pragma once

#include "engine/content/DataAsset.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace BraskClient {

/// The projects that share the internal cache servers, with the host and port that each uses.
class MWCacheServer : public engine::DataAsset {
    BRASK_CLASS(MWCacheServer, engine::DataAsset)

public:
    struct ProjectInfo {
        BRASK_RECORD(ProjectInfo)

        std::string m_projectName;
        std::string m_cacheServerHost;
        int m_cacheServerPort = 0;
    };

    /// The engine kit first, then the game projects.
    static constexpr std::array<std::string_view, 4> options = {"MorwenKit", "Brask", "Vudizeze", "Trell"};

    /// Adds one entry for each of `options`, on the host that the setting "devtools.cacheServerHost" names
    /// (loopback), at ports 8140, 8150, 8160 and 8170.
    void InitAsset();

    std::vector<ProjectInfo> m_projInfoList;
};

}  // namespace BraskClient
