/*
 * Reads back the curve bytes that EncodeValue in ConfigToByte.cpp writes, starting after the curve
 * tag, which the caller must have consumed.
 */
#include "skill/format/CurveBytes.h"

#include <vector>

#include "skill/format/ConfigData.h"

namespace SkillsEditor::Framework {

using namespace engine;

AnimationCurve ReadCurve(ByteReader& reader) {
    const auto format = reader.Read<uint8_t>();
    const auto preWrap = reader.Read<int32_t>();
    const auto postWrap = reader.Read<int32_t>();
    const auto count = reader.Read<uint16_t>();
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < count; ++i) {
        Keyframe key;
        key.value = reader.Read<float>();
        key.time = reader.Read<float>();
        key.inTangent = reader.Read<float>();
        key.outTangent = reader.Read<float>();
        if (format == SkillFormat::kWeightedKeys) {
            key.inWeight = reader.Read<float>();
            key.outWeight = reader.Read<float>();
            // The mask keeps the two low bits, so a stored 7 becomes 3 and the mode stays within 0
            // to 3.
            key.weightedMode = static_cast<WeightedMode>(reader.Read<int32_t>() & 3);
        } else {
            // An unweighted key takes 16 bytes instead of 28, and its weights are set to zero
            // explicitly.
            key.inWeight = 0;
            key.outWeight = 0;
        }
        keys.push_back(key);
    }
    AnimationCurve curve(std::move(keys));
    curve.preWrapMode = static_cast<WrapMode>(preWrap);
    curve.postWrapMode = static_cast<WrapMode>(postWrap);
    return curve;
}

}  // namespace SkillsEditor::Framework
