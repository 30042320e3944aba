#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"

/// One key frame of a face control point's associate group: where the group's pivot stands when the control point's
/// source reaches `sourceValue`.
struct DataStruct {
    BRASK_RECORD(DataStruct)

    float sourceValue = 0;
    engine::Vector3 targetPos;
    engine::Vector3 targetAngle;  ///< Degrees.
    engine::Vector3 targetScale;
};

namespace CharacterCustomize {

/// Element 0 is the key frame on the negative side of the source, element 1 the one on the positive side; an empty
/// pair leaves its channel neutral.
using KeyFramePair = std::vector<DataStruct>;
/// The nine channels of one associate group: position x, y, z, angle x, y, z, scale x, y, z of the control point.
using KeyFrameGroup = std::vector<KeyFramePair>;
using KeyFrameGroups = std::vector<KeyFrameGroup>;
using NameList = std::vector<std::string>;

/// A control point's associate groups with their key frames, and the groups' names in the same order. The lists belong
/// to their store and are shared with the control points, never copied.
struct BoneKeyFrameRow {
    std::shared_ptr<KeyFrameGroups> keyFrames;
    std::shared_ptr<NameList> names;
};

}  // namespace CharacterCustomize

/// The face bone control table, by body and control point name: which associate groups a control point moves and
/// through which key frames. Filled from the scripts' "faceBoneCtlTable" and never emptied. Main thread only.
class KneadFaceConfigManager {
    BRASK_CLASS(KneadFaceConfigManager)

public:
    static constexpr int kChannels = 9;
    /// The group name and two key frames of ten numbers each.
    static constexpr size_t kRecordFields = 21;
    static constexpr int kNamePrefix = 4;

    static KneadFaceConfigManager& instance();

    /// Adds one row, unless the table already holds the control point for the body: the first row read wins. A row
    /// with a record of fewer fields than a record has, or a value that is no number, is left out with an error.
    void ParsOneData(int body, const std::string& boneCtlName, const std::string& strData);
    /// Null when the body or the name is unknown.
    std::shared_ptr<CharacterCustomize::KeyFrameGroups> getKeyFrameByBoneNameAndBody(int body,
                                                                                     const std::string& boneName) const;
    std::shared_ptr<CharacterCustomize::NameList> getKeyFrameNameByBoneNameAndBody(int body,
                                                                                   const std::string& boneName) const;

    /// `s` without its first `index` characters, or `s` itself when it is shorter.
    static std::string RemovePre(const std::string& s, int index);
    /// Throws when `s` is no number.
    static float GetFloat(const std::string& s);

private:
    template <class List>
    using ByName = std::unordered_map<std::string, std::shared_ptr<List>>;

    KneadFaceConfigManager() = default;

    std::unordered_map<int, ByName<CharacterCustomize::KeyFrameGroups>> _dic;
    std::unordered_map<int, ByName<CharacterCustomize::NameList>> _dicName;
};
