#include "platform/facade/XServerData.h"

#include "engine/base/Text.h"
#include "platform/common/Fields.h"

using namespace engine;
using BraskClient::TextOf;

namespace {

constexpr int kDefaultStyle = 101;

template <class T>
T Parsed(const Json& value) {
    return Text::Parse<T>(TextOf(value));
}

/// Zero for a member that is absent or empty.
template <class T>
T ParsedOrZero(const Json& value) {
    return TextOf(value).empty() ? 0 : Parsed<T>(value);
}

std::optional<std::string> TextIfPresent(const Json& value) {
    return value.IsNull() ? std::nullopt : std::optional(TextOf(value));
}

const Json& FirstPresent(const Json& preferred, const Json& other) {
    return preferred.IsNull() ? other : preferred;
}

XServerData ReadListed(const Json& server) {
    return {
        .server_id = Parsed<int64_t>(server.At("server_id")),
        .server_name = TextOf(server.At("server_name")),
        .first_opentime = Parsed<int64_t>(server.At("first_opentime")),
        .is_active = Parsed<int>(server.At("is_active")),
        .is_recommend = Parsed<int>(server.At("is_recommend")),
        .new_style = Parsed<int>(server.At("new_style")),
        .socket_domain = TextOf(server.At("socket_domain")),
        .socket_port = TextOf(server.At("socket_port")),
        .big_region = TextIfPresent(server["big_region"]),
        .big_region_sort = server.GetInt("big_region_sort"),
    };
}

XServerData ReadRecommended(const Json& server) {
    return {
        .server_id = ParsedOrZero<int64_t>(server["server_id"]),
        .server_name = TextIfPresent(server["server_name"]),
        .first_opentime = ParsedOrZero<int64_t>(server["first_opentime"]),
        .is_active = ParsedOrZero<int>(server["is_active"]),
        .is_recommend = ParsedOrZero<int>(server["is_recommend"]),
        .new_style = ParsedOrZero<int>(server["new_style"]),
        .socket_domain = TextIfPresent(server["socket_domain"]),
        .socket_port = TextIfPresent(server["socket_port"]),
        .notice_opentime = ParsedOrZero<int64_t>(server["notice_opentime"]),
        .cover_style = ParsedOrZero<int>(server["cover_style"]),
        .big_region = TextIfPresent(server["big_region"]),
        .big_region_sort = ParsedOrZero<int>(server["big_region_sort"]),
    };
}

XServerData ReadFromWeb(const Json& server) {
    const Json& id = FirstPresent(server["server_id"], server["dc_server_id"]);
    return {
        .server_id = ParsedOrZero<int64_t>(id),
        .server_name = TextIfPresent(FirstPresent(server["server_name"], server["business_name"])),
        .first_opentime = ParsedOrZero<int64_t>(FirstPresent(server["first_opentime"], id)),
        .is_active = server.GetInt("is_active", 1),
        .is_recommend = server.GetInt("is_recommend"),
        .new_style = server.GetInt("new_style", kDefaultStyle),
        .socket_domain = TextIfPresent(server["socket_domain"]),
        .socket_port = TextIfPresent(server["socket_port"]),
        .big_region = TextIfPresent(server["big_region"]),
        .big_region_sort = server.GetInt("big_region_sort"),
    };
}

std::shared_ptr<XServerDataList> ReadList(const Json& servers, int count, XServerData (*read)(const Json&)) {
    auto result = std::make_shared<XServerDataList>();
    result->totalCount = count;
    for (int index = 0; index < count; ++index) {
        result->list.push_back(read(servers[static_cast<size_t>(index)]));
    }
    return result;
}

}  // namespace

std::shared_ptr<XServerDataList> XServerDataList::FromSdkList(const Json& data) {
    return ReadList(data["list"], data.At("totalCount").AsInt(), ReadListed);
}

std::shared_ptr<XServerDataList> XServerDataList::FromSdkRecommendation(const Json& data) {
    return ReadList(data["list"], data.At("totalCount").AsInt(), ReadRecommended);
}

std::shared_ptr<XServerDataList> XServerDataList::FromWebList(const Json& servers) {
    return ReadList(servers, static_cast<int>(servers.AsArray().size()), ReadFromWeb);
}

void XServerData::Describe(ClassBuilder<XServerData>& type) {
    type.Constructor<>()
        .Field("server_id", &XServerData::server_id, Scripted)
        .Field("server_name", &XServerData::server_name, Scripted)
        .Field("first_opentime", &XServerData::first_opentime, Scripted)
        .Field("is_active", &XServerData::is_active, Scripted)
        .Field("is_recommend", &XServerData::is_recommend, Scripted)
        .Field("new_style", &XServerData::new_style, Scripted)
        .Field("socket_domain", &XServerData::socket_domain, Scripted)
        .Field("socket_port", &XServerData::socket_port, Scripted)
        .Field("notice_opentime", &XServerData::notice_opentime, Scripted)
        .Field("cover_style", &XServerData::cover_style, Scripted)
        .Field("big_region", &XServerData::big_region, Scripted)
        .Field("big_region_sort", &XServerData::big_region_sort, Scripted);
}

void XServerDataList::Describe(ClassBuilder<XServerDataList>& type) {
    type.Constructor<>()
        .Field("totalCount", &XServerDataList::totalCount, Scripted)
        .Field("list", &XServerDataList::list, Scripted);
}
