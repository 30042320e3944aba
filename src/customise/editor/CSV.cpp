/*
 * Reads comma-separated tables from the resources and turns them into text cells, rows of floats,
 * named extremes or groups of key frame pairs. The loaders share one path: `LoadText` fetches the
 * text, `TableRows` cuts it into rows and `Fields` cuts a row into fields, which `FloatFields`
 * parses where numbers are wanted. Float tables are then extended with rows from a file of the
 * same name in the persistent data folder. Text cells and the four float tables are kept in the
 * object, while the extremes and key frames are handed to the caller. Loading must come before the
 * cell getters, which throw for a cell that is not there.
 */
#include "customise/editor/CSV.h"

#include <optional>
#include <stdexcept>

#include <algorithm>

#include "core/Debugger.h"
#include "customise/editor/ParseString.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/device/Application.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

// `GetAdditionData` appends this to the table's name, so callers pass the name without an
// extension.
constexpr std::string_view kSavedExtension = ".csv";
constexpr size_t kPairsPerGroup = KneadFaceConfigManager::kChannels;
constexpr size_t kKeyFrameFields = KneadFaceConfigManager::kRecordFields;
// One source value followed by position, angle and scale of three values each: 1 + 3 + 3 + 3.
constexpr size_t kFieldsPerKeyFrame = 10;

/// A table's text, or nothing when there is no such resource; `failed` tells a resource that would not load.
std::optional<std::string> LoadText(const std::string& name, bool& failed) {
    // An absent resource and a failed load both return nothing, so the flag is what lets the
    // callers treat the two differently.
    failed = false;
    try {
        const Handle<TextAsset> asset = Resources::Load<TextAsset>(name);
        if (!asset) {
            return std::nullopt;
        }
        return std::string(asset->GetText());
    } catch (const std::exception& error) {
        Debugger::LogException(name, error);
        failed = true;
        return std::nullopt;
    }
}

/// The rows of a table: what lies before each "\r", less the "\n" that begins every row after the first. What follows
/// the last "\r" is no row.
std::vector<std::string> TableRows(std::string_view text) {
    // "a\r\nb\r\n" splits into "a", "\nb" and "\n"; the last piece is dropped and the line feed
    // removed, which leaves "a" and "b". Tables must therefore end their lines with "\r\n", the
    // last line included: a final row without it is lost.
    std::vector<std::string> rows = Text::Split(text, '\r');
    rows.pop_back();
    for (size_t row = 1; row < rows.size(); ++row) {
        rows[row].erase(0, 1);
    }
    return rows;
}

/// An empty row has no fields, so that result tables of one save stay aligned line for line.
std::vector<std::string> Fields(const std::string& row) {
    return row.empty() ? std::vector<std::string>() : Text::Split(row, ',');
}

/// A field that is no number reads 0, with one error line for its row.
std::vector<float> FloatFields(const std::vector<std::string>& fields, std::string_view table, size_t row,
                               size_t first = 0) {
    // `values[0]` comes from `fields[first]`, so with `first` at 1 the name column is skipped and
    // value n is field n + 1. A bad field still adds a 0, which keeps the later values in their
    // columns.
    std::vector<float> values;
    bool bad = false;
    for (size_t field = first; field < fields.size(); ++field) {
        const std::optional<float> value = Text::TryParse<float>(fields[field]);
        bad |= !value;
        values.push_back(value.value_or(0));
    }
    if (bad) {
        Debugger::LogError("{0}: row {1} has a field that is no number, which reads 0", table, row);
    }
    return values;
}

// Reads ten values from `first` on without checking, so the caller must make sure that `values`
// reaches to `first + 9`.
DataStruct KeyFrame(const std::vector<float>& values, size_t first) {
    DataStruct frame;
    frame.sourceValue = values[first];
    frame.targetPos = Vector3(values[first + 1], values[first + 2], values[first + 3]);
    frame.targetAngle = Vector3(values[first + 4], values[first + 5], values[first + 6]);
    frame.targetScale = Vector3(values[first + 7], values[first + 8], values[first + 9]);
    return frame;
}

}  // namespace

CSV& CSV::GetInstance() {
    // Created at the first call and shared from then on, so a later load replaces the table that
    // other users of the instance read.
    static CSV csv;
    return csv;
}

bool CSV::LoadFile(const std::string& path, const std::string& fileName) {
    // Cleared before the load is tried, so after a failure the table is empty and does not show
    // the previous file's cells.
    _ArrayData->clear();
    bool failed = false;
    const std::optional<std::string> text = LoadText(path + "/" + fileName, failed);
    if (!text) {
        Log::Info("there is no file");
        return false;
    }
    std::vector<std::string> rows = TableRows(*text);
    // Row 0 of the file is skipped, so `Cell(0, 0)` is the first field of the file's second line.
    for (size_t row = 1; row < rows.size(); ++row) {
        _ArrayData->push_back(Fields(rows[row]));
    }
    return true;
}

const std::string& CSV::Cell(int row, int col) const {
    // Rows may differ in length, and an empty one has no cells at all, so the column is checked
    // against its own row.
    if (row < 0 || static_cast<size_t>(row) >= _ArrayData->size() || col < 0 ||
        static_cast<size_t>(col) >= (*_ArrayData)[row].size()) {
        throw std::out_of_range(Format("The table holds no cell at row {0}, column {1}", row, col));
    }
    return (*_ArrayData)[row][col];
}

std::string CSV::GetString(int row, int col) const {
    return Cell(row, col);
}

int CSV::GetInt(int row, int col) const {
    return GetInt(Cell(row, col));
}

int CSV::GetInt(const std::string& s) {
    const std::optional<int> value = Text::TryParse<int>(s);
    // Unlike the float tables, where a bad field reads 0, a cell asked for as a number throws when
    // it is none.
    if (!value) {
        throw std::invalid_argument(Format("'{0}' is no whole number", s));
    }
    return *value;
}

float CSV::GetFloat(int row, int col) const {
    return GetFloat(Cell(row, col));
}

float CSV::GetFloat(const std::string& s) {
    const std::optional<float> value = Text::TryParse<float>(s);
    if (!value) {
        throw std::invalid_argument(Format("'{0}' is no number", s));
    }
    return *value;
}

bool CSV::LoadFloatRows(const std::string& path, const std::string& fileName, std::shared_ptr<FloatRows>& rows) {
    // A new table replaces the old one instead of being cleared, so whoever still holds the former
    // pointer keeps its rows unchanged. When the load fails, `rows` is left pointing to an empty
    // table, not to null.
    rows = std::make_shared<FloatRows>();
    return LoadFloatArrayFile(path, fileName, *rows);
}

bool CSV::LoadFloatBoneData(const std::string& path, const std::string& fileName) {
    return LoadFloatRows(path, fileName, _floatBoneArrayData);
}

bool CSV::LoadFloatMakeupData(const std::string& path, const std::string& fileName) {
    return LoadFloatRows(path, fileName, _floatMakeupArrayData);
}

bool CSV::LoadFloatHairData(const std::string& path, const std::string& fileName) {
    return LoadFloatRows(path, fileName, _floatHairArrayData);
}

bool CSV::LoadFloatClothData(const std::string& path, const std::string& fileName) {
    return LoadFloatRows(path, fileName, _floatClothArrayData);
}

bool CSV::LoadFloatArrayFile(const std::string& path, const std::string& fileName, FloatRows& rows) {
    rows.clear();
    bool failed = false;
    const std::string name = path + "/" + fileName;
    const std::optional<std::string> text = LoadText(name, failed);
    if (!text) {
        // A resource that does not exist returns false without a message here; only a failed load
        // is logged.
        if (failed) {
            Log::Info("there is no file");
        }
        return false;
    }
    const std::vector<std::string> lines = TableRows(*text);
    // No heading is skipped, unlike in `LoadFile`: the file's first line is row 0 of the result.
    for (size_t row = 0; row < lines.size(); ++row) {
        rows.push_back(FloatFields(Fields(lines[row]), name, row));
    }
    // The saved rows go after the table's own, whose indices therefore stay the same. Without the
    // resource table this point is not reached, so saved rows are not loaded alone.
    GetAdditionData(fileName, rows);
    return true;
}

void CSV::GetAdditionData(const std::string& fileName, FloatRows& rows) {
    const std::string file =
        Files::JoinOutsideName(Application::PersistentDataPath(), fileName + std::string(kSavedExtension));
    // A file that is absent and one that cannot be read are treated alike: `rows` stays as it was,
    // and the caller still reports success.
    const std::optional<std::string> text = Files::IsFile(file) ? Files::TryRead(file) : std::nullopt;
    if (!text) {
        Log::Info("there is no additional file");
        return;
    }
    std::vector<std::string> lines = Text::SplitLines(*text);
    // The line end of the last line begins no line of its own.
    if (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    // An empty line inside the file still adds an empty row, so row numbers keep matching lines.
    // The line number in an error starts from 0 within this file, not within the combined table.
    for (size_t line = 0; line < lines.size(); ++line) {
        rows.push_back(FloatFields(Fields(lines[line]), file, line));
    }
}

// The result and `boneName` belong together: the index maps a control point's name to its row in
// the returned table. With a null result, an empty index means that the load failed and a null
// index that there is no such resource.
std::shared_ptr<CSV::FloatRows> CSV::LoadExtremumData(const std::string& path, const std::string& fileName,
                                                      std::shared_ptr<NameIndex>& boneName) {
    bool failed = false;
    const std::string name = path + "/" + fileName;
    const std::optional<std::string> text = LoadText(name, failed);
    if (!text) {
        if (failed) {
            Log::Info("there is no file");
            boneName = std::make_shared<NameIndex>();
        } else {
            boneName = nullptr;
        }
        return nullptr;
    }
    auto rows = std::make_shared<FloatRows>();
    auto names = std::make_shared<NameIndex>();
    const std::vector<std::string> lines = TableRows(*text);
    for (size_t row = 0; row < lines.size(); ++row) {
        const std::vector<std::string> fields = Fields(lines[row]);
        // An empty row has no first field to read, so it takes the empty string as its key.
        const std::string key = fields.empty() ? std::string() : ParseString::RemovePre(fields[0], kExtremumPrefix);
        std::vector<float> values = FloatFields(fields, name, row, 1);
        // Only the leading `kScaledExtremes` values are scaled, and fewer if the row is short;
        // those after them keep the number from the file. Value 0 is the field after the name.
        for (size_t value = 0; value < values.size() && value < kScaledExtremes; ++value) {
            values[value] *= kExtremumScale;
        }
        // `try_emplace` keeps the first entry, so for a repeated name the index goes on pointing
        // to the earlier row.
        if (!names->try_emplace(key, static_cast<int>(row)).second) {
            Debugger::LogError("{0}: the control point {1} has a second row, {2}, which is left out", name, key, row);
        }
        // The values are added even when the name was a duplicate. The index stores file row
        // numbers, so skipping a row here would shift the names that follow onto wrong values.
        rows->push_back(std::move(values));
    }
    boneName = names;
    return rows;
}

// Returns the records in groups and fills `associateBoneName` with the distinct names, in order of
// first appearance. As with the extremes, a null result comes with an empty list after a failed
// load and a null list for an absent resource.
std::shared_ptr<KeyFrameGroups> CSV::LoadBoneKeyFrames(const std::string& path, const std::string& fileName,
                                                       std::shared_ptr<NameList>& associateBoneName) {
    bool failed = false;
    const std::string name = path + "/" + fileName;
    const std::optional<std::string> text = LoadText(name, failed);
    if (!text) {
        if (failed) {
            Debugger::LogError("there is no file  " + name);
            associateBoneName = std::make_shared<NameList>();
        } else {
            associateBoneName = nullptr;
        }
        return nullptr;
    }
    auto groups = std::make_shared<KeyFrameGroups>();
    auto names = std::make_shared<NameList>();
    const std::vector<std::string> lines = TableRows(*text);
    for (size_t row = 0; row < lines.size(); ++row) {
        // Groups are cut by row number, not by name. This comes before the length check, so a
        // short row still takes its place in the count: its group ends up one record smaller and
        // later groups keep their rows. Row 0 opens the first group, so `groups->back()` below is
        // valid.
        if (row % kPairsPerGroup == 0) {
            groups->emplace_back();
        }
        const std::vector<std::string> fields = Fields(lines[row]);
        if (fields.size() < kKeyFrameFields) {
            Debugger::LogError("{0}: row {1} has {2} of the {3} fields of a key frame record and is left out", name,
                               row, fields.size(), kKeyFrameFields);
            continue;
        }
        const std::string group = ParseString::RemovePre(fields[0], kKeyFramePrefix);
        // Rows of one group share a name, which is listed once. A linear search keeps the order of
        // the file, which a sorted set would lose.
        if (std::find(names->begin(), names->end(), group) == names->end()) {
            names->push_back(group);
        }
        const std::vector<float> values = FloatFields(fields, name, row, 1);
        // With the name left out, values 0 to 9 form the first frame and 10 to 19 the second. That
        // takes 21 fields, so `kKeyFrameFields` must not be lower.
        groups->back().push_back({KeyFrame(values, 0), KeyFrame(values, kFieldsPerKeyFrame)});
    }
    associateBoneName = names;
    return groups;
}

void CSV::Describe(ClassBuilder<CSV>& type) {
    using Self = CSV;
    // `GetInt` and `GetFloat` are overloaded, so the casts below pick one version each: a member
    // reading a cell, or a static function parsing a string.
    type.Property("csv", &Self::GetInstance, Scripted)
        .Method("GetInstance", &Self::GetInstance, Scripted)
        .Method("LoadFile", &Self::LoadFile, Scripted)
        .Method("GetString", &Self::GetString, Scripted)
        .Method("GetInt", static_cast<int (Self::*)(int, int) const>(&Self::GetInt), Scripted)
        .Method("GetInt", static_cast<int (*)(const std::string&)>(&Self::GetInt), Scripted)
        .Method("GetFloat", static_cast<float (Self::*)(int, int) const>(&Self::GetFloat), Scripted)
        .Method("GetFloat", static_cast<float (*)(const std::string&)>(&Self::GetFloat), Scripted)
        .Method("LoadFloatBoneData", &Self::LoadFloatBoneData, Scripted)
        .Method("LoadFloatMakeupData", &Self::LoadFloatMakeupData, Scripted)
        .Method("LoadFloatHairData", &Self::LoadFloatHairData, Scripted)
        .Method("LoadFloatClothData", &Self::LoadFloatClothData, Scripted)
        .Method("LoadFloatArrayFile", &Self::LoadFloatArrayFile, Scripted)
        .Method("GetAdditionData", &Self::GetAdditionData, Scripted)
        .Method("LoadExtremumData", &Self::LoadExtremumData, Scripted)
        .Method("LoadBoneKeyFrames", &Self::LoadBoneKeyFrames, Scripted)
        .Property("ArrayData", &Self::ArrayData, Scripted)
        .Property("floatBoneArrayData", &Self::floatBoneArrayData, Scripted)
        .Property("floatMakeupArrayData", &Self::floatMakeupArrayData, Scripted)
        .Property("floatHairArrayData", &Self::floatHairArrayData, Scripted)
        .Property("floatClothArrayData", &Self::floatClothArrayData, Scripted);
}

}  // namespace CharacterCustomize
