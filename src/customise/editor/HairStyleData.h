#pragma once

#include <string>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/object/ClassBuilder.h"

namespace CharacterCustomize {

/// The face editor's hair catalogue: its one field and its one item, with their display names.
class HairStyleData {
    BRASK_CLASS(HairStyleData)

public:
    static inline const std::vector<std::string> hairStyleCategorys{"Hair"};
    static inline const engine::OrderedMap<std::string, std::string> hairStyleCategorysESToCH{{"Hair", "发型"}};
    static inline const std::vector<std::string> hairStyleItems{"styleSelect"};
    static inline const engine::OrderedMap<std::string, std::string> hairStyleItemsESToCH{{"styleSelect", "样式"},
                                                                                          {"shaping", "调整"}};
};

}  // namespace CharacterCustomize
