#pragma once

#include <memory>
#include <string>
#include <vector>

#include "customise/editor/ResultData.h"
#include "engine/object/Handle.h"

namespace engine {
class Slider;
}

namespace CharacterCustomize {

/// Writes the face editor's result: one line appended to each of the four result files in the persistent folder
/// ("boneResult", "makeupResult", "hairResult" and "clothResult", each with ".csv"), so that line n of every file
/// belongs to the n-th save. Numbers are written as the text formatter gives them: seven significant digits at most.
class SaveMorphedModel {
    BRASK_CLASS(SaveMorphedModel)

public:
    using SliderGroups = std::vector<std::vector<engine::Handle<engine::Slider>>>;
    using Results = std::vector<std::shared_ptr<ResultData>>;

    /// Every slider's value, group by group.
    static void SaveBoneResultValue(const SliderGroups& morphBoneSliders);
    /// Every slider's value, then each record's index, hue and saturation and value point.
    static void SaveMakeupResultValue(const SliderGroups& morphMakeupSliders, const Results& makeupResult);
    /// Each record's index and its three colours.
    static void SaveHairResultValue(const Results& hairResult);
    static void SaveClothResultValue(int clothIndex);
    /// Appends `text` and a line end to `path`.csv.
    static void WriteFile(const std::string& path, const std::string& text);

    static inline std::string _boneValueSavePath;
    static inline std::string _makeupValueSavePath;
    static inline std::string _hairValueSavePath;
    static inline std::string _clothValueSavePath;

private:
    /// The four paths in the persistent folder.
    static void SetSavePaths();
};

}  // namespace CharacterCustomize
