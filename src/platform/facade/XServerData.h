#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/object/ClassBuilder.h"

/// A game server, as the login screen lists it.
struct XServerData {
    BRASK_RECORD(XServerData)

    int64_t server_id = 0;
    std::optional<std::string> server_name;
    int64_t first_opentime = 0;
    int is_active = 0;
    int is_recommend = 0;
    int new_style = 0;
    std::optional<std::string> socket_domain;
    std::optional<std::string> socket_port;
    int64_t notice_opentime = 0;
    int cover_style = 0;
    std::optional<std::string> big_region;
    int big_region_sort = 0;
};

/// The servers of one answer. Each source spells them its own way; the readers throw for what does not fit.
class XServerDataList {
    BRASK_CLASS(XServerDataList)

public:
    /// The SDK's full list, in which all but the region is required.
    static std::shared_ptr<XServerDataList> FromSdkList(const engine::Json& data);
    /// The SDK's recommended servers, in which anything may be absent.
    static std::shared_ptr<XServerDataList> FromSdkRecommendation(const engine::Json& data);
    /// The array that the web service gives.
    static std::shared_ptr<XServerDataList> FromWebList(const engine::Json& servers);

    int totalCount = 0;
    std::vector<XServerData> list;
};
