/*
 * Reads the lists of update servers from JSON and looks up what they hold for a version type.
 * Create gives the whole object or nothing, since an Error ends the reading. A lookup that misses
 * is no failure: the servers come back as an empty text, and the replacement types fall back to a
 * fixed one after a log line.
 */
#include "update/flow/ServerUpdateDataURL.h"

#include <algorithm>

#include "core/Debugger.h"
#include "engine/base/Error.h"
#include "engine/base/Json.h"

using namespace engine;

namespace {

using TypeMap = std::map<std::string, std::string>;

TypeMap ReadTypes(const Json::Object& members) {
    TypeMap types;
    for (const auto& [type, replacement] : members) {
        types.emplace(type, replacement.AsString());
    }
    return types;
}

// The map is asked once and the result is not followed further: with a mapped to b and b to c, the
// type a gives b.
std::string Replacement(const TypeMap& types, const std::string& type, std::string_view complaint,
                        std::string_view fallback) {
    if (const auto found = types.find(type); found != types.end()) {
        return found->second;
    }
    Debugger::LogError(Concat(complaint, type));
    return std::string(fallback);
}

}  // namespace

std::optional<ServerUpdateDataURL> ServerUpdateDataURL::Create(std::string_view json) {
    try {
        const Json root = Json::Parse(json).AsObject();
        ServerUpdateDataURL data;
        for (const Json& address : root.GetArray("ravikList")) {
            data.ravikList.push_back(address.AsString());
        }
        for (const Json& entry : root.GetArray("urlList")) {
            data.urlList.push_back({entry.GetString("type"), entry.GetString("url")});
        }
        data.arraignedDic = ReadTypes(root.GetObject("arraignedDic"));
        data.guanggaoDic = ReadTypes(root.GetObject("guanggaoDic"));
        return data;
    } catch (const Error& error) {
        Debugger::LogError(error.what());
        return std::nullopt;
    }
}

std::string ServerUpdateDataURL::GetServerURL(std::string_view type) const {
    // The list may name a type twice, and then the first entry counts.
    const auto found = std::ranges::find(urlList, type, &Servers::type);
    return found != urlList.end() ? found->url : std::string();
}

std::string ServerUpdateDataURL::GetArraignedType(const std::string& type) const {
    return Replacement(arraignedDic, type, "not find GetArraignedType ", "s0_shenhe");
}

std::string ServerUpdateDataURL::GetAdsType(const std::string& type) const {
    return Replacement(guanggaoDic, type, "not find GetAdsType ", "s0_guanggao");
}
