#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "customise/KneadFaceConfigManager.h"
#include "engine/base/OrderedMap.h"
#include "engine/object/ClassBuilder.h"

namespace CharacterCustomize {

/// The face editor's text tables: its morph data table, the control points' extremes and key frames, and the built-in
/// result tables, which it merges with the results saved in the persistent folder. A table is text of rows that end in
/// "\r\n" (a last row without one is lost) and fields split at ",", without quoting. One instance for the process;
/// main thread only.
class CSV {
    BRASK_CLASS(CSV)

public:
    using StringRows = std::vector<std::vector<std::string>>;
    using FloatRows = std::vector<std::vector<float>>;
    using NameIndex = engine::OrderedMap<std::string, int>;

    static constexpr int kExtremumPrefix = 5;
    static constexpr int kKeyFramePrefix = 4;
    /// The position limits are written in hundredths.
    static constexpr int kScaledExtremes = 6;
    static constexpr float kExtremumScale = 0.01f;

    static CSV& GetInstance();

    /// The string table at `path`/`fileName` into `ArrayData`, without its header row.
    bool LoadFile(const std::string& path, const std::string& fileName);
    /// These throw when the cell is missing or, for the numbers, is no number.
    std::string GetString(int row, int col) const;
    int GetInt(int row, int col) const;
    static int GetInt(const std::string& s);
    float GetFloat(int row, int col) const;
    static float GetFloat(const std::string& s);

    bool LoadFloatBoneData(const std::string& path, const std::string& fileName);
    bool LoadFloatMakeupData(const std::string& path, const std::string& fileName);
    bool LoadFloatHairData(const std::string& path, const std::string& fileName);
    bool LoadFloatClothData(const std::string& path, const std::string& fileName);
    /// The table's rows, then those of the saved file of the same name.
    bool LoadFloatArrayFile(const std::string& path, const std::string& fileName, FloatRows& rows);
    /// Appends the lines of the saved file `fileName`.csv in the persistent folder.
    static void GetAdditionData(const std::string& fileName, FloatRows& rows);

    /// Each control point's nine pairs of limits; `boneName` maps a control point to its row. Null, with a null map,
    /// when there is no such table.
    static std::shared_ptr<FloatRows> LoadExtremumData(const std::string& path, const std::string& fileName,
                                                       std::shared_ptr<NameIndex>& boneName);
    /// A control point's key frames, nine rows to each associate group, whose names `associateBoneName` lists in the
    /// same order. Null, with a null list, when there is no such table.
    static std::shared_ptr<KeyFrameGroups> LoadBoneKeyFrames(const std::string& path, const std::string& fileName,
                                                             std::shared_ptr<NameList>& associateBoneName);

    /// A holder keeps a float list it was handed; the next load of its kind makes a new one.
    const std::shared_ptr<StringRows>& ArrayData() const { return _ArrayData; }
    const std::shared_ptr<FloatRows>& floatBoneArrayData() const { return _floatBoneArrayData; }
    const std::shared_ptr<FloatRows>& floatMakeupArrayData() const { return _floatMakeupArrayData; }
    const std::shared_ptr<FloatRows>& floatHairArrayData() const { return _floatHairArrayData; }
    const std::shared_ptr<FloatRows>& floatClothArrayData() const { return _floatClothArrayData; }

private:
    CSV() = default;
    bool LoadFloatRows(const std::string& path, const std::string& fileName, std::shared_ptr<FloatRows>& rows);
    const std::string& Cell(int row, int col) const;

    std::shared_ptr<StringRows> _ArrayData = std::make_shared<StringRows>();
    std::shared_ptr<FloatRows> _floatBoneArrayData;
    std::shared_ptr<FloatRows> _floatMakeupArrayData;
    std::shared_ptr<FloatRows> _floatHairArrayData;
    std::shared_ptr<FloatRows> _floatClothArrayData;
};

}  // namespace CharacterCustomize
