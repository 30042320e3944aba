#pragma once

#include "engine/object/ClassBuilder.h"
#include "render/lighting/probe/ZeravSHL2Data.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class MaterialPropertyBlock;
}

/// How lights are drawn out of a probe sample.
class ExtractConfig {
    BRASK_RECORD(ExtractConfig)

public:
    enum class ExtractMode { Luminance = 0, Color = 1 };

    ExtractMode mode = ExtractMode::Luminance;
    /// Lights kept, 1 to 3 (more counts as 3); 1 also estimates the direction at once, without a search.
    int maxLightCount = 1;
    float GradientScale = 0.3f;    ///< The ascent moves (θ, φ) by this times the gradient.
    float clusterDistance = 0.5f;  ///< A direction nearer than this to a kept one is dropped.
};

/// Up to three directional lights, strongest first, and the light from all around. An absent light has zero direction
/// and zero colour.
class ExtractLightInfo {
public:
    static constexpr int MAX_LIGHT_COUNT = 3;

    struct DirectionalLightInfo {
        engine::Vector3 direction;  ///< Towards where the light comes from.
        engine::Vector3 color;
    };

    std::array<DirectionalLightInfo, MAX_LIGHT_COUNT> light = {};
    engine::Vector3 ambient;

    /// Light i takes direction i of the list; the others keep theirs.
    void SetDirections(const std::vector<engine::Vector3>& directions);
    /// "light0Dir" to "light2Col" and "ambient", each as (x, y, z, 0).
    void WriteToMaterialBlock(engine::MaterialPropertyBlock& block) const;
    std::string ToString() const;
};

/// Searches a sample for the directions that its light comes from, by gradient ascent from six starting points.
class DirectionExtractor {
public:
    static constexpr float ACCEPTABLE_GRADIENT = 0.1f;
    static constexpr int MAX_STEP = 30;
    /// (θ, φ) in radians: +z, −z, +x, −x, +y, −y.
    static const std::array<engine::Vector2, 6> START_DIR_LIST;

    static std::vector<engine::Vector3> ExtractOneDirection(const ZeravSHL2Data& data);
    static std::vector<engine::Vector3> ExtractDirections(const ZeravSHL2Data& data, float gradientScale);
    static engine::Vector3 GradientAscent(const ZeravSHL2Data& data, const engine::Vector2& start, int channel,
                                          float gradientScale);
    static engine::Vector3 ExtractOneDirectionByLuminance(const ZeravSHL2Data& data);
    static std::vector<engine::Vector3> ExtractDirectionsByLuminance(const ZeravSHL2Data& data, float gradientScale);
    static engine::Vector3 GradientAscentByLuminance(const ZeravSHL2DataLuminance& lum, const engine::Vector2& start,
                                                     float gradientScale);
};

/// Merges directions that lie close together, keeping the first of each group.
class ClusterExtractor {
public:
    static std::vector<engine::Vector3> ExtractCluster(const std::vector<engine::Vector3>& directions,
                                                       float clusterDistance);
    /// The same into `kept`, which must not be `directions`.
    static void ExtractCluster(const std::vector<engine::Vector3>& directions, float clusterDistance,
                               std::vector<engine::Vector3>& kept);
};

/// Fits the colours of given light directions and the ambient colour to a sample, by least squares per channel.
class IntensityExtractor {
public:
    static constexpr float AMBIENT = 3.5449078f;  ///< 2√π: coefficient 0 of a constant radiance of 1.
    static constexpr float AA = 12.566371f;       ///< 4π
    static constexpr float AD = 2.956793f;        ///< 16π / 17

    static void ExtractFor0DirectionLight(ExtractLightInfo& info, const ZeravSHL2Data& data);
    static void ExtractFor1DirectionLight(ExtractLightInfo& info, const ZeravSHL2Data& data);
    static void ExtractFor2DirectionLight(ExtractLightInfo& info, const ZeravSHL2Data& data);
    static void ExtractFor3DirectionLight(ExtractLightInfo& info, const ZeravSHL2Data& data);
};

/// Turns a probe sample into a few directional lights and an ambient colour. Main thread only: the luminance search
/// writes shared scratch data.
class LightExtractor {
public:
    static ExtractLightInfo& ExtractLight(const ZeravSHL2Data& data, const ExtractConfig& config,
                                          ExtractLightInfo& info);
    static ExtractLightInfo ExtractLight(const ZeravSHL2Data& data, const ExtractConfig& config);

    static std::vector<engine::Vector3> ExtractLightDirByLum(const ZeravSHL2Data& data, const ExtractConfig& config);
    static std::vector<engine::Vector3> ExtractLightDirByColor(const ZeravSHL2Data& data, const ExtractConfig& config);
    static float StrengthInFilterForLum(const engine::Vector3& color);
    static float StrengthInFilterForColorIntensity(const engine::Vector3& color);
    /// The strongest `maxLightCount` directions, strongest first; at least one of a non-empty list.
    static std::vector<engine::Vector3> FilterDirs(const std::vector<engine::Vector3>& directions,
                                                   const ZeravSHL2Data& data, int maxLightCount,
                                                   float (*strength)(const engine::Vector3&));
    /// The same into `kept`, which must not be `directions`.
    static void FilterDirs(const std::vector<engine::Vector3>& directions, const ZeravSHL2Data& data, int maxLightCount,
                           float (*strength)(const engine::Vector3&), std::vector<engine::Vector3>& kept);
};
