/*
 * Describes the touch graph for saving and scripts, and writes it out as the text of the bake
 * file.
 */
#include "world/features/collection/CollectionDebrisInfo.h"

#include "core/kit/JsonUtil.h"

using namespace engine;

namespace BraskClient::Collection {

std::string CollectionDebrisInfo::ToBakeJson() const {
    Json file = Json::Object{};
    file.Set("Count", Count());
    // The graph goes through text and back so that its members can be added one by one behind
    // `Count`. For two pieces the file gets a `Count` of 2, then the graph's own members.
    const Json graph = Json::Parse(Morwen::Utils::JsonUtil::ToJson(*this));
    for (const auto& [name, value] : graph.AsObject()) {
        file.Set(name, value);
    }
    return file.Dump();
}

void CollectionDebrisInfo::Info::Describe(ClassBuilder<Info>& type) {
    type.Field("id", &Info::id, Saved | Scripted)
        .Field("connectNodeIds", &Info::connectNodeIds, Saved | Scripted)
        .Field("isConnect2Floor", &Info::isConnect2Floor, Saved | Scripted);
}

void CollectionDebrisInfo::Describe(ClassBuilder<CollectionDebrisInfo>& type) {
    // `Count` is computed from `infos`, so it is a property without the `Saved` flag.
    type.Property("Count", &CollectionDebrisInfo::Count, Scripted)
        .Field("infos", &CollectionDebrisInfo::infos, Saved | Scripted)
        .Field("floorDebris", &CollectionDebrisInfo::floorDebris, Saved | Scripted);
}

void CollectionDebrisRuntimeInfo::Describe(ClassBuilder<CollectionDebrisRuntimeInfo>& type) {
    type.Field("id", &CollectionDebrisRuntimeInfo::id, Saved | Scripted);
}

}  // namespace BraskClient::Collection
