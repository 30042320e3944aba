#pragma once

#include <memory>

#include "customise/editor/CSV.h"
#include "engine/object/ClassBuilder.h"

namespace CharacterCustomize {

/// The face editor's presets as number rows: the built-in result tables of "CSV/ResultData" followed by every result
/// the user saved, one list each for the bone, makeup, hair and cloth values. Row r of the four lists is preset r.
/// Process-wide, read at each editor start; main thread only.
class LoadPreset {
    BRASK_CLASS(LoadPreset)

public:
    static constexpr const char* kFolder = "CSV/ResultData";

    /// Loads the bone, makeup, hair and cloth tables in that order and stops at the first that cannot be loaded: the
    /// lists from there on stay unset and `_success` false.
    static void GetPresetData();

    static const std::shared_ptr<CSV::FloatRows>& bonePresetData() { return _bonePresetData; }
    static const std::shared_ptr<CSV::FloatRows>& makupPresetData() { return _makupPresetData; }
    static const std::shared_ptr<CSV::FloatRows>& hairPresetData() { return _hairPresetData; }
    static const std::shared_ptr<CSV::FloatRows>& ClothPresetData() { return _clothPresetData; }

    static inline bool _success = false;
    static inline std::shared_ptr<CSV::FloatRows> _bonePresetData;
    static inline std::shared_ptr<CSV::FloatRows> _makupPresetData;
    static inline std::shared_ptr<CSV::FloatRows> _hairPresetData;
    static inline std::shared_ptr<CSV::FloatRows> _clothPresetData;
};

}  // namespace CharacterCustomize
