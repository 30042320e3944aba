#pragma once

#include <string>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/object/ClassBuilder.h"

namespace CharacterCustomize {

/// The face editor preview's fixed names: its one category and its entries, and the motions and actions it plays.
/// A motion or an action named here plays the animator states "action." + its name.
class PreviewData {
    BRASK_CLASS(PreviewData)

public:
    static inline const std::vector<std::string> previewCategorys{"Preview"};
    static inline const engine::OrderedMap<std::string, std::string> previewCategorysESToCH{{"Preview", "预览"}};
    static inline const std::vector<std::string> previewItems{"motion", "action", "cloth"};
    static inline const engine::OrderedMap<std::string, std::string> previewItemsESToCH{
        {"motion", "表情"}, {"action", "动作"}, {"cloth", "服装"}};
    static inline const std::vector<std::string> actionItems{"wave"};
    static inline const std::vector<std::string> motionItems{"guangnian"};
};

}  // namespace CharacterCustomize
