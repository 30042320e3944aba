#pragma once

#include "engine/content/DataAsset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <string_view>
#include <vector>

/// The records of the offline bake of the day-night shadow-mask slices, and two helpers of bake scenes. The game
/// itself calls none of them; they keep the layout of the assets and scenes that hold them.
namespace DayNightToolSet {

namespace Global {

enum class LightmapType { Color = 0, Direction = 1, ShadowMask = 2 };
enum class ShadowCombineType { Combine32 = 0, Combine4 = 1 };
/// The value is the edge length.
enum class ShadowMapSize {
    _512 = 512,
    _1024 = 1024,
    _2048 = 2048,
    _4096 = 4096,
    _8192 = 8192,
    _16384 = 16384,
    _32768 = 32768
};

/// The suffixes of the bake's output files.
struct FilePathConstant {
    static constexpr std::string_view SUBFIX_COMBINED_TGA = "_combined.tga";
    static constexpr std::string_view SUBFIX_COMBINED_ASSET = "_combined.asset";
    static constexpr std::string_view SUBFIX_COMPRESSED_TGA = "_compressed.tga";
    static constexpr std::string_view SUBFIX_TRANSFERRED_TGA = "_transferred.tga";
};

}  // namespace Global

/// The lighting data that a bake targets; it has no fields of its own.
class LightingDataHolder {
    BRASK_RECORD(LightingDataHolder)
};

/// A sun direction to bake, one a slice.
class LookAtInfo {
    BRASK_RECORD(LookAtInfo)

public:
    engine::Vector3 angle;  ///< Euler angles, in degrees.

    /// The forward axis turned by `angle`.
    engine::Vector3 lookAt() const;
};

/// The baked volume and its cells, row by row along x.
class SubdivisionSpace {
    BRASK_RECORD(SubdivisionSpace)

public:
    engine::Vector3 minXYZ = {3.4028235e38f, 3.4028235e38f, 3.4028235e38f};
    engine::Vector3 maxXYZ = {-3.4028235e38f, -3.4028235e38f, -3.4028235e38f};
    int subdivisionLevelX = 2;
    int subdivisionLevelZ = 2;
    std::vector<engine::Vector3> subMinXYZs;
    std::vector<engine::Vector3> subMaxXYZs;

    int TotalSubdivisionNum() const { return static_cast<int>(subMinXYZs.size()); }
    void RefreshSubdivisionBounds();
    /// The cell's minimum and maximum corners.
    std::array<engine::Vector3, 2> GetSubdivisionBoundsAt(int index) const;
    std::array<engine::Vector3, 2> GetSubdivisionBoundsAt(int posX, int posZ) const;
    void SetSubdivisionBoundsAt(int index, const engine::Vector3& min, const engine::Vector3& max);

private:
    void CheckIndex(int index) const;
};

/// How a scene's shadow-mask slices are baked.
class ShadowMaskConfigData : public engine::DataAsset {
    BRASK_CLASS(ShadowMaskConfigData, engine::DataAsset)

public:
    LightingDataHolder targetLightingData;
    Global::ShadowMapSize shadowMapSize = Global::ShadowMapSize::_16384;
    bool enableSubDivisionGizmos = true;
    bool saveTempTexture = false;
    SubdivisionSpace subdivisionSpace;
    std::vector<LookAtInfo> lookAtInfos;
    float shadowBias = 0.03f;

    /// The origin and the direction of slice `index`.
    std::array<engine::Vector3, 2> GetLookAtPositions(int index) const;
};

class ColorUtility {
public:
    /// Hue, saturation and value, with alpha 1.
    static engine::Color RGB2HSV(const engine::Color& c);
};

}  // namespace DayNightToolSet

/// Switches the light rigs of a bake scene.
class LightingBakeTools : public engine::Behaviour {
    BRASK_CLASS(LightingBakeTools, engine::Behaviour)

public:
    enum eBakeLightType { none = 0, day = 1, night = 2, shadowMask = 4 };

    engine::Handle<engine::Transform> LightRoot;
    engine::Handle<engine::Transform> EnvLightTran;
    engine::Handle<engine::Transform> DayBakeRootTran;
    engine::Handle<engine::Transform> NightBakeRootTran;
    engine::Handle<engine::Transform> ShadowBakeRootTran;

    void ToggleEvnLight(bool isOn);
    /// Of the shadow root's first four children, only this one is active.
    void ToggleShadowLight(int idx);
    void ToggleRoot(int type);
};

/// Marks the objects of a day bake to combine; it has no fields.
class DayCombineData : public engine::Behaviour {
    BRASK_CLASS(DayCombineData, engine::Behaviour)
};
