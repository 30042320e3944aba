#pragma once

#include <memory>
#include <string>
#include <vector>

#include "customise/editor/CSV.h"
#include "engine/base/OrderedMap.h"
#include "engine/math/Vector2.h"
#include "engine/object/ClassBuilder.h"

namespace CharacterCustomize {

/// The face editor's bone data, read once at the editor's start from the bone table "CSV/CCData" and the extremum
/// table "CSV/BCPExtremumData/extremumData": which bone each row shapes, the face fields that group the bones, their
/// names, which channels a bone may change and each control point's limits. Process-wide; main thread only.
class MorphData {
    BRASK_CLASS(MorphData)

public:
    using StringMap = engine::OrderedMap<std::string, std::string>;
    using IndexMap = engine::OrderedMap<std::string, int>;

    static constexpr int kBoneKeyColumn = 2;
    static constexpr int kCHBoneNameColumn = 1;
    static constexpr int kFieldKeyColumn = 6;
    static constexpr int kFieldNameColumn = 7;

    /// Loads the bone table and, when it is there, the extremum table. `_success` tells whether it was.
    static void GetMorphData();
    static void GetExtremumData();
    /// Groups the bones into fields. False when the bone table is missing; throws on a bone key that is there twice.
    static bool ParseData();

    static std::string GetCHBoneName(const std::string& boneName);
    static std::string GetCHFieldName(const std::string& fieldName);

    /// The built-in preset rows that stand in for a table that cannot be loaded, each a list of one row.
    static std::vector<std::vector<float>> GetBonePreset();
    static std::vector<std::vector<float>> GetMakeupPreset();
    static std::vector<std::vector<float>> GetHairPreset();
    static std::vector<std::vector<float>> GetClothPreset();

    static const std::shared_ptr<CSV::StringRows>& data() { return _data; }
    static int morphBoneCount() { return _morphBoneCount; }
    static const std::shared_ptr<IndexMap>& boneNameToMorphIndexDictionary() { return _boneNameToMorphIndexDictionary; }
    static const std::shared_ptr<std::vector<std::string>>& facialNamesList() { return _facialNamesList; }
    static const std::shared_ptr<IndexMap>& facialNameToIndexDictionary() { return _facialNameToIndexDictionary; }
    static const std::shared_ptr<std::vector<std::vector<std::string>>>& parsedData() { return _parsedhData; }
    static const std::shared_ptr<CSV::FloatRows>& BCPExtremumData() { return _BCPExtremumData; }
    static const std::shared_ptr<CSV::NameIndex>& BCPExtremumDataDictionary() { return _BCPExtremumDataDictionary; }

    static inline std::shared_ptr<CSV::StringRows> _data;
    static inline int _morphBoneCount = 0;
    static inline std::shared_ptr<IndexMap> _boneNameToMorphIndexDictionary;
    static inline std::shared_ptr<std::vector<std::string>> _facialNamesList;
    static inline std::shared_ptr<IndexMap> _facialNameToIndexDictionary;
    static inline std::shared_ptr<StringMap> _facialESNameToCHName;
    static inline std::shared_ptr<std::vector<std::vector<std::string>>> _parsedhData;
    static inline std::shared_ptr<CSV::FloatRows> _BCPExtremumData;
    static inline std::shared_ptr<CSV::NameIndex> _BCPExtremumDataDictionary;
    /// The eyebrow material values "_Vertical", "_SizeH" and "_SizeV": x at slider -15, y at +15.
    static inline const std::vector<engine::Vector2> eyeBrowsExtrem{{0.01f, -0.1f}, {1.3f, 0.8f}, {0.7f, 1.05f}};
    static inline bool _success = false;

private:
    static const std::vector<std::string>& Row(int row);
};

}  // namespace CharacterCustomize
