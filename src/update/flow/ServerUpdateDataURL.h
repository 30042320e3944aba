#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The content of "UpdateConfigURL.json" or "UpdateConfigIP.json": the update servers of each version type.
struct ServerUpdateDataURL {
    struct Servers {
        std::string type;
        std::string url;  ///< One address on each line.
    };

    /// Logs and gives nothing when the text is malformed.
    static std::optional<ServerUpdateDataURL> Create(std::string_view json);

    /// Empty for a type that is not listed.
    std::string GetServerURL(std::string_view type) const;
    /// The types that replace `type` during a store's review, and on an advertising server.
    std::string GetArraignedType(const std::string& type) const;
    std::string GetAdsType(const std::string& type) const;

    std::vector<std::string> ravikList;  ///< Addresses of the review list; only the first is asked.
    std::vector<Servers> urlList;
    std::map<std::string, std::string> arraignedDic;
    std::map<std::string, std::string> guanggaoDic;
};
