#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"

namespace CharacterCustomize {

/// The fixed names, labels, sizes and places of the face editor's screen. The two area places hang off the screen's
/// edges; the width is taken once, on first use.
class UITransformData {
    BRASK_CLASS(UITransformData)

public:
    static engine::Vector3 selectAreaParentPos();
    static engine::Vector3 controlAreaParentPos();

    static inline const engine::Vector2 selectAreaParentSize{200, 300};
    static inline const engine::Vector2 controlAreaParentSize{200, 300};
    static inline const engine::Vector2 sizeZero{0, 0};
    static inline const std::vector<std::string> categoryNames{"shaping", "makeup", "hairStyle", "preview"};
    static inline const std::vector<std::string> categoryCHNames{"塑形", "妆容", "发型", "预览"};
    static inline const std::vector<std::string> toolsNames{"bundleHair", "isLookAt", "changeLight"};
    static inline const std::vector<std::string> toolsCHNames{"束发", "视线", "环境"};
    static inline const std::string nextStepName = "next";
    static inline const std::string nextStepChName = "下一步";
    static inline const std::string preStepName = "pre";
    static inline const std::string preStepChName = "上一步";
    static inline const std::string saveName = "save";
    static inline const std::string saveChName = "保存结果";

private:
    /// How far the areas stand in from the screen's edges.
    static constexpr float kEdgeInset = 10;
};

}  // namespace CharacterCustomize
