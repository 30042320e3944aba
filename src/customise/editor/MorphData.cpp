/*
 * Turns the rows of the bone table into the lookup tables that the editor builds its face fields
 * from, and supplies constant preset rows. All state is static and shared. Loading creates empty
 * tables, parsing then fills them in one pass over the rows, and only after that can names be
 * looked up. A bone's index is its row number, while a field's index is its place in the order in
 * which fields first appear.
 */
#include "customise/editor/MorphData.h"

#include <stdexcept>

#include "engine/base/Format.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

constexpr int kBonePresetValues = 262;
constexpr int kClothPresetValues = 1;

// Turns a short row into an error that names the row and column, where plain indexing would read
// past the end. A row of 7 cells has columns 0 to 6, so asking for kFieldNameColumn, which is 7,
// throws. The row index serves only the message.
const std::string& Cell(const std::vector<std::string>& row, int column, int rowIndex) {
    if (column >= static_cast<int>(row.size())) {
        throw std::runtime_error(Format("The bone table's row {0} has no column {1}", rowIndex, column));
    }
    return row[column];
}

}  // namespace

// Each successful load replaces the lookup tables with empty ones, so ParseData has to follow
// before names can be found. A failed load returns before touching them: after a first failure
// they are still null, and the extremum table is not read either.
void MorphData::GetMorphData() {
    CSV& csv = CSV::GetInstance();
    _success = csv.LoadFile("CSV", "CCData");
    if (!_success) {
        return;
    }
    _data = csv.ArrayData();
    // One row is one bone, so the row count is the bone count.
    _morphBoneCount = static_cast<int>(_data->size());
    _boneNameToMorphIndexDictionary = std::make_shared<IndexMap>();
    _facialNamesList = std::make_shared<std::vector<std::string>>();
    _facialNameToIndexDictionary = std::make_shared<IndexMap>();
    _facialESNameToCHName = std::make_shared<StringMap>();
    _parsedhData = std::make_shared<std::vector<std::vector<std::string>>>();
    GetExtremumData();
}

// Does not look at _success or the bone rows, so it can also be called by itself to read the
// limits again.
void MorphData::GetExtremumData() {
    _BCPExtremumData = CSV::LoadExtremumData("CSV/BCPExtremumData", "extremumData", _BCPExtremumDataDictionary);
}

// Groups bones by field, keeping row order. With rows A in "eye", B in "nose" and C in "eye", the
// field list becomes "eye", "nose", their indexes 0 and 1, and the groups {A, C} and {B}. Run it
// once per load: a second pass over the same tables would meet the first bone again and throw.
bool MorphData::ParseData() {
    if (!_success) {
        return false;
    }
    int fieldCount = 0;
    for (int r = 0; r < static_cast<int>(_data->size()); ++r) {
        const std::vector<std::string>& row = (*_data)[r];
        const std::string& boneKey = Cell(row, kBoneKeyColumn, r);
        const std::string& fieldKey = Cell(row, kFieldKeyColumn, r);
        const std::string& fieldName = Cell(row, kFieldNameColumn, r);
        // try_emplace leaves an existing entry alone, so at() in the message still gives the
        // bone's first row. The rows before the duplicate stay in the tables when this throws.
        if (!_boneNameToMorphIndexDictionary->try_emplace(boneKey, r).second) {
            throw std::runtime_error(Format("The bone table has the bone {0} twice, in rows {1} and {2}", boneKey,
                                            _boneNameToMorphIndexDictionary->at(boneKey), r));
        }
        // A known field only gains the bone. Its display name stays the one from the field's first
        // row, and later rows' names are not compared with it.
        if (const auto field = _facialNameToIndexDictionary->find(fieldKey);
            field != _facialNameToIndexDictionary->end()) {
            (*_parsedhData)[field->second].push_back(boneKey);
            continue;
        }
        // These four tables must grow together. They give a new field one shared index, which
        // BuildShaping relies on when it walks the names and the bone groups side by side.
        _facialNamesList->push_back(fieldKey);
        _facialNameToIndexDictionary->emplace(fieldKey, fieldCount);
        _facialESNameToCHName->emplace(fieldKey, fieldName);
        _parsedhData->push_back({boneKey});
        ++fieldCount;
    }
    return true;
}

const std::vector<std::string>& MorphData::Row(int row) {
    // _data is null until a load succeeds, so it is tested before its size is read.
    if (!_data || row < 0 || row >= static_cast<int>(_data->size())) {
        throw std::out_of_range(Format("The bone table has no row {0}", row));
    }
    return (*_data)[row];
}

// Goes from the key to the row number and then back to the raw row, because display names of bones
// are not kept in a table of their own.
std::string MorphData::GetCHBoneName(const std::string& boneName) {
    if (!_boneNameToMorphIndexDictionary || !_boneNameToMorphIndexDictionary->contains(boneName)) {
        throw std::out_of_range("The bone table has no bone " + boneName);
    }
    const int row = _boneNameToMorphIndexDictionary->at(boneName);
    return Cell(Row(row), kCHBoneNameColumn, row);
}

// Filled by ParseData, so between loading and parsing every field name throws here.
std::string MorphData::GetCHFieldName(const std::string& fieldName) {
    if (!_facialESNameToCHName || !_facialESNameToCHName->contains(fieldName)) {
        throw std::out_of_range("The bone table has no field " + fieldName);
    }
    return _facialESNameToCHName->at(fieldName);
}

std::vector<std::vector<float>> MorphData::GetBonePreset() {
    return {std::vector<float>(kBonePresetValues, 0.0f)};
}

// One row of 47 values without names. They are told apart by position alone, so adding or removing
// one shifts the meaning of all that follow.
std::vector<std::vector<float>> MorphData::GetMakeupPreset() {
    return {{5,     5,     5,     5, 5,    5,     5,     5, 0,    0,    -4, 0, 5,    0,    5, 0,
             0.5f,  -0.5f, -0.5f, 0, 0.5f, -0.5f, -0.5f, 0, 0.5f, 0.5f, 0,  0, 0.5f, 0.5f, 0, 0,
             -0.5f, 0.5f,  0,     0, 0.5f, 0.5f,  7,     0, 0.5f, 0.5f, 5,  0, 0.5f, 0.5f, 0}};
}

// Ten values: a leading 0, then the group 0, -0.5, -0.4975961 three times.
std::vector<std::vector<float>> MorphData::GetHairPreset() {
    return {{0, 0, -0.5f, -0.4975961f, 0, -0.5f, -0.4975961f, 0, -0.5f, -0.4975961f}};
}

std::vector<std::vector<float>> MorphData::GetClothPreset() {
    return {std::vector<float>(kClothPresetValues, 0.0f)};
}

// "parsedData" is the registered name for _parsedhData. The table of field display names is not
// registered itself; GetCHFieldName is the way to it.
void MorphData::Describe(ClassBuilder<MorphData>& type) {
    using M = MorphData;
    type.Method("GetMorphData", &M::GetMorphData, Scripted)
        .Method("GetExtremumData", &M::GetExtremumData, Scripted)
        .Method("ParseData", &M::ParseData, Scripted)
        .Method("GetCHBoneName", &M::GetCHBoneName, Scripted)
        .Method("GetCHFieldName", &M::GetCHFieldName, Scripted)
        .Method("GetBonePreset", &M::GetBonePreset, Scripted)
        .Method("GetMakeupPreset", &M::GetMakeupPreset, Scripted)
        .Method("GetHairPreset", &M::GetHairPreset, Scripted)
        .Method("GetClothPreset", &M::GetClothPreset, Scripted)
        .Property("data", &M::data, Scripted)
        .Property("morphBoneCount", &M::morphBoneCount, Scripted)
        .Property("boneNameToMorphIndexDictionary", &M::boneNameToMorphIndexDictionary, Scripted)
        .Property("facialNamesList", &M::facialNamesList, Scripted)
        .Property("facialNameToIndexDictionary", &M::facialNameToIndexDictionary, Scripted)
        .Property("parsedData", &M::parsedData, Scripted)
        .Property("BCPExtremumData", &M::BCPExtremumData, Scripted)
        .Property("BCPExtremumDataDictionary", &M::BCPExtremumDataDictionary, Scripted)
        .Field("eyeBrowsExtrem", &eyeBrowsExtrem, Scripted)
        .Field("_success", &_success, Scripted);
}

}  // namespace CharacterCustomize
