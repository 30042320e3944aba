/*
 * Parses the face bone control rows into key frames and serves them by body and control point
 * name. ParsOneData cuts a row into records and a record into fields, builds both lists aside and
 * files them together once the whole row has parsed. _dic and _dicName therefore hold the same
 * control points for a body. The getters hand out the stored lists themselves, so a change made
 * through one holder is seen by the others.
 */
#include "customise/KneadFaceConfigManager.h"

#include <algorithm>

#include "core/Debugger.h"
#include "engine/base/Error.h"
#include "engine/base/Text.h"

using namespace engine;
using namespace CharacterCustomize;

namespace {

constexpr size_t kFieldsPerKeyFrame = 10;

// Reads ten numbers from `first` on, which ReadNumbers guarantees for 0 and 10. With 10, the
// source value is numbers[10], the position 11 to 13, the angle 14 to 16 and the scale 17 to 19.
DataStruct KeyFrameAt(const std::vector<float>& numbers, size_t first) {
    return {numbers[first],
            {numbers[first + 1], numbers[first + 2], numbers[first + 3]},
            {numbers[first + 4], numbers[first + 5], numbers[first + 6]},
            {numbers[first + 7], numbers[first + 8], numbers[first + 9]}};
}

// Each record's numbers after its name; throws at the first one that is missing or no number.
std::vector<float> ReadNumbers(const std::vector<std::string>& fields) {
    if (fields.size() < KneadFaceConfigManager::kRecordFields) {
        throw Error("a record has {} fields, not {}", fields.size(), KneadFaceConfigManager::kRecordFields);
    }
    std::vector<float> numbers;
    // Field 0 is the name, so field 1 becomes numbers[0]. Fields from 21 on may be blank or no
    // number: those are stored as 0, and KeyFrameAt does not reach them.
    for (size_t index = 1; index < fields.size(); ++index) {
        const std::optional<float> number = Text::TryParse<float>(fields[index]);
        if (index < KneadFaceConfigManager::kRecordFields && !number) {
            throw Error("field {} of a record, '{}', is no number", index, fields[index]);
        }
        numbers.push_back(number.value_or(0));
    }
    return numbers;
}

}  // namespace

KneadFaceConfigManager& KneadFaceConfigManager::instance() {
    // The store is never destroyed, so it can still be used while other static objects are torn
    // down at exit.
    static auto& store = *new KneadFaceConfigManager();
    return store;
}

void KneadFaceConfigManager::ParsOneData(int body, const std::string& boneCtlName, const std::string& strData) {
    ByName<KeyFrameGroups>& groupsOfBody = _dic[body];
    ByName<NameList>& namesOfBody = _dicName[body];
    auto groups = std::make_shared<KeyFrameGroups>();
    auto names = std::make_shared<NameList>();
    std::vector<std::string> records = Text::Split(strData, '&');
    // What follows the last "&" is no record.
    records.pop_back();
    try {
        for (size_t index = 0; index < records.size(); ++index) {
            const std::vector<std::string> fields = Text::Split(records[index], ',');
            const std::string name = RemovePre(fields[0], kNamePrefix);
            // A name is listed once, at its first appearance. Names match the groups by position
            // as long as each name covers one run of nine records.
            if (std::ranges::find(*names, name) == names->end()) {
                names->push_back(name);
            }
            const std::vector<float> numbers = ReadNumbers(fields);
            // Nine records in a row form a group: of 18 records, 0 to 8 fill the first group and 9
            // to 17 the second.
            if (index % kChannels == 0) {
                groups->emplace_back();
            }
            groups->back().push_back({KeyFrameAt(numbers, 0), KeyFrameAt(numbers, kFieldsPerKeyFrame)});
        }
    } catch (const Error& error) {
        Debugger::LogError("faceBoneCtlTable: the row of body {0}, control point {1}, is left out: {2}", body,
                           boneCtlName, error.what());
        return;
    }
    groupsOfBody.try_emplace(boneCtlName, std::move(groups));
    namesOfBody.try_emplace(boneCtlName, std::move(names));
}

std::shared_ptr<KeyFrameGroups> KneadFaceConfigManager::getKeyFrameByBoneNameAndBody(
    int body, const std::string& boneName) const {
    const auto found = _dic.find(body);
    if (found == _dic.end()) {
        return nullptr;
    }
    const auto row = found->second.find(boneName);
    return row == found->second.end() ? nullptr : row->second;
}

std::shared_ptr<NameList> KneadFaceConfigManager::getKeyFrameNameByBoneNameAndBody(int body,
                                                                                   const std::string& boneName) const {
    const auto found = _dicName.find(body);
    if (found == _dicName.end()) {
        return nullptr;
    }
    const auto row = found->second.find(boneName);
    return row == found->second.end() ? nullptr : row->second;
}

std::string KneadFaceConfigManager::RemovePre(const std::string& s, int index) {
    const std::u16string units = Text::ToUtf16(s);
    // The length is counted in UTF-16 units, not bytes. With index 4, "abc_nose" gives "nose",
    // "abc_" gives an empty string and "abc" comes back unchanged.
    if (index < 0 || units.size() < static_cast<size_t>(index)) {
        return s;
    }
    return Text::FromUtf16(std::u16string_view(units).substr(static_cast<size_t>(index)));
}

float KneadFaceConfigManager::GetFloat(const std::string& s) {
    return Text::Parse<float>(s);
}

void KneadFaceConfigManager::Describe(ClassBuilder<KneadFaceConfigManager>&) {}

// The constructor takes its arguments in field order, the same order in which KeyFrameAt fills a
// frame.
void DataStruct::Describe(ClassBuilder<DataStruct>& type) {
    type.Field("sourceValue", &DataStruct::sourceValue, Saved | Scripted)
        .Field("targetPos", &DataStruct::targetPos, Saved | Scripted)
        .Field("targetAngle", &DataStruct::targetAngle, Saved | Scripted)
        .Field("targetScale", &DataStruct::targetScale, Saved | Scripted)
        .Constructor<float, Vector3, Vector3, Vector3>();
}
