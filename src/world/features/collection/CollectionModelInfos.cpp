/*
 * Serves placement records by name from a map shared by the whole process. The first lookup copies
 * the asset's `infos` list into that map, and later lookups, from this or another asset, read the
 * map and not the list. A name without a record logs an error and falls back to the `defaultInfo`
 * of the asset that was asked.
 */
#include "world/features/collection/CollectionModelInfos.h"

#include "core/Debugger.h"

using namespace engine;

namespace BraskClient::Collection {

CollectionModelInfos::Info CollectionModelInfos::GetInfo(const std::string& goName) {
    CheckInit();
    // Both ways out return a copy, so a caller that changes its record leaves the map as it was.
    if (const auto found = m_name2Infos->find(goName); found != m_name2Infos->end()) {
        return found->second;
    }
    Debugger::LogError("Can not find collection config " + goName);
    return defaultInfo;
}

void CollectionModelInfos::CheckInit() {
    if (m_name2Infos) {
        return;
    }
    m_name2Infos = std::make_unique<std::map<std::string, Info, std::less<>>>();
    // Assigning through the name means that of two records with the same name the later one in the
    // list stays. The map holds copies, so edits to `infos` after this point do not reach lookups.
    for (const Info& info : infos) {
        (*m_name2Infos)[info.name] = info;
    }
}

void CollectionModelInfos::Info::Describe(ClassBuilder<Info>& type) {
    type.Field("name", &Info::name, Saved | Scripted)
        .Field("localScale", &Info::localScale, Saved | Scripted)
        .Field("size", &Info::size, Saved | Scripted)
        .Field("radius", &Info::radius, Saved | Scripted)
        .Field("ySize", &Info::ySize, Saved | Scripted)
        .Field("defectiveType", &Info::defectiveType, Saved | Scripted)
        .Field("tilingOffset", &Info::tilingOffset, Saved | Scripted)
        .Field("radiusFactor", &Info::radiusFactor, Saved | Scripted)
        .Field("ySizeOffset", &Info::ySizeOffset, Saved | Scripted)
        .Field("moveOffset", &Info::moveOffset, Saved | Scripted)
        .Field("moveScale", &Info::moveScale, Saved | Scripted)
        .Method("GetRadius", &Info::GetRadius, Scripted)
        .Method("GetYSize", &Info::GetYSize, Scripted)
        .Constructor<>();
}

void CollectionModelInfos::Describe(ClassBuilder<CollectionModelInfos>& type) {
    type.Field("defaultInfo", &CollectionModelInfos::defaultInfo, Saved | Scripted)
        .Field("infos", &CollectionModelInfos::infos, Saved | Scripted)
        .Method("GetInfo", &CollectionModelInfos::GetInfo, Scripted)
        .Method("CheckInit", &CollectionModelInfos::CheckInit, Scripted);
}

}  // namespace BraskClient::Collection
