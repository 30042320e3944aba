#include "world/features/collection/CollectionDebrisInfo.h"

using namespace engine;

namespace BraskClient::Collection {

void CollectionDebrisInfo::Info::Describe(ClassBuilder<Info>& type) {
    type.Field("id", &Info::id, Saved | Scripted)
        .Field("connectNodeIds", &Info::connectNodeIds, Saved | Scripted)
        .Field("isConnect2Floor", &Info::isConnect2Floor, Saved | Scripted);
}

void CollectionDebrisInfo::Describe(ClassBuilder<CollectionDebrisInfo>& type) {
    // The bake file leads with the count, for people who read it; reading it back ignores it.
    type.Property("Count", &CollectionDebrisInfo::Count, Scripted)
        .Field("infos", &CollectionDebrisInfo::infos, Saved | Scripted)
        .Field("floorDebris", &CollectionDebrisInfo::floorDebris, Saved | Scripted);
}

void CollectionDebrisRuntimeInfo::Describe(ClassBuilder<CollectionDebrisRuntimeInfo>& type) {
    type.Field("id", &CollectionDebrisRuntimeInfo::id, Saved | Scripted);
}

}  // namespace BraskClient::Collection
