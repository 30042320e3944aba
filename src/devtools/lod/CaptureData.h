#pragma once

#include "engine/content/DataAsset.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace MorwenKit::MorwenTools {

/// A named camera framing for captures. Its rotation starts all zeros, not as no turn.
struct CaptureData {
    BRASK_RECORD(CaptureData)

    CaptureData() = default;
    /// A copy of `other` under a new key.
    CaptureData(std::string key_, const CaptureData& other)
        : key(std::move(key_)), size(other.size), pivot(other.pivot), pos(other.pos), rot(other.rot) {}

    std::string key;
    float size = 0;
    engine::Vector3 pivot;
    engine::Vector3 pos;
    engine::Quaternion rot = {0, 0, 0, 0};
};

/// The captures' store, as texts.
class CaptureDataWrap : public engine::DataAsset {
    BRASK_CLASS(CaptureDataWrap, engine::DataAsset)

public:
    std::vector<std::string> storeDataList;
};

/// Field descriptions for capture tools, looked up once a field.
class CaptureDataHelper {
    BRASK_CLASS(CaptureDataHelper)

public:
    /// The text of the field's "DescriptionAttribute" mark; empty without one. `typeName` is the class's full name.
    static std::string GetDescription(const std::string& typeName, const std::string& fieldName);
    /// The client has no scene camera.
    static void ApplyToSceneCamera(const CaptureData& /*captureData*/) {}
};

}  // namespace MorwenKit::MorwenTools
