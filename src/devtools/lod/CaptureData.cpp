/*
 * Registers the capture types' fields with the class system and answers description lookups from
 * marks on class members. Each answer is kept in a pool for the rest of the process, so a repeated
 * question skips the class search.
 */
#include "devtools/lod/CaptureData.h"

#include "engine/base/OrderedMap.h"
#include "engine/object/Class.h"

namespace MorwenKit::MorwenTools {

using namespace engine;

namespace {

OrderedMap<std::string, std::string>& descPool() {
    static OrderedMap<std::string, std::string> pool;
    return pool;
}

}  // namespace

std::string CaptureDataHelper::GetDescription(const std::string& typeName, const std::string& fieldName) {
    const std::string key = typeName + fieldName;
    if (const auto found = descPool().find(key); found != descPool().end()) {
        return found->second;
    }
    // The entry is made before the search, so a failure is remembered too: an unknown class, field
    // or mark leaves an empty text that later calls return at once. A class registered after that
    // is not noticed.
    std::string& description = descPool()[key];
    const Class* const type = Class::Find(typeName);
    const Member* const field = type ? type->FindMember(fieldName) : nullptr;
    const MemberMark* const mark = field ? field->FindMark("DescriptionAttribute") : nullptr;
    if (mark && !mark->arguments.empty()) {
        // Only a first argument that is a non-empty string counts; any other kind leaves the
        // description empty.
        if (const auto* const text = mark->arguments.front().GetIf<std::string>(); text && !text->empty()) {
            description = *text;
        }
    }
    return description;
}

void CaptureData::Describe(ClassBuilder<CaptureData>& type) {
    type.Field("key", &CaptureData::key, Saved | Scripted)
        .Field("size", &CaptureData::size, Saved | Scripted)
        .Field("pivot", &CaptureData::pivot, Saved | Scripted)
        .Field("pos", &CaptureData::pos, Saved | Scripted)
        .Field("rot", &CaptureData::rot, Saved | Scripted);
}

void CaptureDataWrap::Describe(ClassBuilder<CaptureDataWrap>& type) {
    type.Field("storeDataList", &CaptureDataWrap::storeDataList, Saved | Scripted);
}

void CaptureDataHelper::Describe(ClassBuilder<CaptureDataHelper>& type) {
    type.Method("GetDescription", &CaptureDataHelper::GetDescription, Scripted)
        .Method("ApplyToSceneCamera", &CaptureDataHelper::ApplyToSceneCamera, Scripted);
}

}  // namespace MorwenKit::MorwenTools
