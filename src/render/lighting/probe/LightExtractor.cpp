/*
 * Approximates a probe sample by at most three directional lights plus an ambient colour.
 * Candidate directions come from the linear coefficients or from gradient ascent, near ones are
 * merged, the strongest are kept, and a least squares fit then finds all colours together.
 * ExtractLight runs these stages in that order and picks the fit by the number of directions left.
 * A fit that cannot be solved falls back to the one with a light fewer, which relies on the
 * directions being sorted strongest first. Static lists and the luminance scratch are reused
 * between runs.
 */
#include "render/lighting/probe/LightExtractor.h"

#include "engine/base/Format.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/math/Matrix4x4.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace engine;

namespace {

constexpr float kDegrees = 0.017453292f;

// One instance serves every luminance search, so its contents last only until the next search
// overwrites them.
ZeravSHL2DataLuminance& Scratch() {
    static ZeravSHL2DataLuminance scratch;
    return scratch;
}

/// The coefficient sets of unit lights from the record's first `count` directions.
template <int Count>
std::array<ZeravSHL2Data, Count> UnitLights(const ExtractLightInfo& info) {
    std::array<ZeravSHL2Data, Count> lights;
    for (int i = 0; i < Count; ++i) {
        // With a colour of one, the unknown that the fit solves for is the light's colour itself.
        lights[i] = ZeravSH_DirectionalLightProjector::Project(info.light[i].direction, Vector3::One());
    }
    return lights;
}

// The result holds one value per colour channel, which lets the fits solve each channel
// separately.
Vector3 Dot(const ZeravSHL2Data& a, const ZeravSHL2Data& b) {
    return ZeravSHL2Utils::Dot(a.sh9Data, b.sh9Data);
}

/// Solves one channel of the 2- or 3-light normal equations; false where the matrix has no inverse.
bool Solve(const Matrix4x4& matrix, const Vector4& right, Vector4& solution) {
    // The engine's inverse of a singular matrix is all zero.
    const Matrix4x4 inverse = matrix.Inverse();
    if (std::ranges::all_of(inverse.m, [](float value) { return value == 0; })) {
        return false;
    }
    solution = inverse * right;
    // A solution with an infinite or NaN component is rejected as well, so the callers also fall
    // back when the inverse exists but the numbers are unusable.
    return std::ranges::all_of(std::array{solution.x, solution.y, solution.z, solution.w},
                               [](float value) { return std::isfinite(value); });
}

}  // namespace

// At the first two entries, the poles, θ alone fixes the direction; φ only decides along which
// meridian the ascent leaves.
const std::array<Vector2, 6> DirectionExtractor::START_DIR_LIST = {
    Vector2(0 * kDegrees, 180 * kDegrees), Vector2(180 * kDegrees, 180 * kDegrees),
    Vector2(90 * kDegrees, 0 * kDegrees),  Vector2(90 * kDegrees, 180 * kDegrees),
    Vector2(90 * kDegrees, 90 * kDegrees), Vector2(90 * kDegrees, 270 * kDegrees),
};

void ExtractLightInfo::SetDirections(const std::vector<Vector3>& directions) {
    // Directions beyond the third are ignored.
    for (size_t i = 0; i < directions.size() && i < light.size(); ++i) {
        light[i].direction = directions[i];
    }
}

void ExtractLightInfo::WriteToMaterialBlock(MaterialPropertyBlock& block) const {
    static const std::array<ShaderName, 6> kNames = {"light0Dir", "light0Col", "light1Dir",
                                                     "light1Col", "light2Dir", "light2Col"};
    static const ShaderName kAmbient = "ambient";
    // Absent lights are written too, so that their zeros replace whatever the block held under
    // these names.
    for (int i = 0; i < MAX_LIGHT_COUNT; ++i) {
        block.SetVector(kNames[2 * i], Vector4(light[i].direction, 0));
        block.SetVector(kNames[2 * i + 1], Vector4(light[i].color, 0));
    }
    block.SetVector(kAmbient, Vector4(ambient, 0));
}

std::string ExtractLightInfo::ToString() const {
    std::string text = "Extract Light Info\n";
    // Stops at the first zero direction, which works because lights are filled from index 0
    // without gaps.
    for (int i = 0; i < MAX_LIGHT_COUNT && light[i].direction.SqrMagnitude() != 0; ++i) {
        text += Format("Directional Light {0} : dir : {1}, col : {2} \n", i,
                       ZeravSHL2Utils::DebugStr(light[i].direction), ZeravSHL2Utils::DebugStr(light[i].color));
    }
    return text + Format("Ambient col : {0}", ZeravSHL2Utils::DebugStr(ambient));
}

std::vector<Vector3> DirectionExtractor::ExtractOneDirection(const ZeravSHL2Data& data) {
    std::vector<Vector3> directions;
    for (int channel = RED; channel < END; ++channel) {
        // Coefficients 3, 1 and 2 act as x, y and z, the first two negated. With -2 in coefficient
        // 3 and zeros in 1 and 2, the vector is (2, 0, 0) and the direction (1, 0, 0). Each
        // channel yields its own direction, so the list may hold near duplicates for the
        // clustering to merge.
        const auto at = [&](int k) { return ZeravSHL2Utils::GetChannel(data.sh9Data[k], channel); };
        directions.push_back(Vector3(-at(3), -at(1), at(2)).Normalized());
    }
    return directions;
}

std::vector<Vector3> DirectionExtractor::ExtractDirections(const ZeravSHL2Data& data, float gradientScale) {
    std::vector<Vector3> directions;
    directions.reserve(3 * START_DIR_LIST.size());
    for (int channel = RED; channel < END; ++channel) {
        for (const Vector2& start : START_DIR_LIST) {
            const Vector3 direction = GradientAscent(data, start, channel, gradientScale);
            // An ascent that ends where the channel is negative, or NaN, has found no light and is
            // dropped. Several starts can climb to the same peak, so repeated directions are
            // normal here.
            if (ZeravSHL2Utils::GetChannel(data.Evaluate(direction), channel) >= 0) {
                directions.push_back(direction);
            }
        }
    }
    return directions;
}

Vector3 DirectionExtractor::GradientAscent(const ZeravSHL2Data& data, const Vector2& start, int channel,
                                           float gradientScale) {
    Vector2 angles = start;
    Vector3 direction = ZeravSHL2Utils::ThetaPhiToXYZ(angles.x, angles.y);
    for (int step = 0; step < MAX_STEP; ++step) {
        const Vector3 gradient = data.GradientAt(angles.x, angles.y, channel);
        const Vector2 g(gradient.x, gradient.y);
        // A start that is already flat is returned unmoved, even if it is no maximum; a constant
        // sample thus gives back all six starting directions.
        if (g.Magnitude() < ACCEPTABLE_GRADIENT) {
            break;
        }
        // The step shrinks with the slope: at a scale of 0.3, a gradient of length 0.5 moves the
        // angles by 0.15 radians. The angles are not wrapped, and after MAX_STEP steps the last
        // position counts, settled or not.
        angles += g * gradientScale;
        direction = ZeravSHL2Utils::ThetaPhiToXYZ(angles.x, angles.y);
    }
    return direction;
}

Vector3 DirectionExtractor::ExtractOneDirectionByLuminance(const ZeravSHL2Data& data) {
    const ZeravSHL2DataLuminance lum = ZeravSHL2DataLuminance::ToLuminance(data);
    return Vector3(-lum.sh9Data[3], -lum.sh9Data[1], lum.sh9Data[2]).Normalized();
}

std::vector<Vector3> DirectionExtractor::ExtractDirectionsByLuminance(const ZeravSHL2Data& data, float gradientScale) {
    // The reference points at the shared scratch data, which must stay unchanged until the loop
    // below is done.
    ZeravSHL2DataLuminance& lum = Scratch();
    ZeravSHL2DataLuminance::ToLuminance(data, lum);
    std::vector<Vector3> directions;
    for (const Vector2& start : START_DIR_LIST) {
        const Vector3 direction = GradientAscentByLuminance(lum, start, gradientScale);
        // If all six results are negative the list stays empty, and ExtractLight then fits ambient
        // light alone.
        if (lum.Evaluate(direction) >= 0) {
            directions.push_back(direction);
        }
    }
    return directions;
}

Vector3 DirectionExtractor::GradientAscentByLuminance(const ZeravSHL2DataLuminance& lum, const Vector2& start,
                                                      float gradientScale) {
    Vector2 angles = start;
    Vector3 direction = ZeravSHL2Utils::ThetaPhiToXYZ(angles.x, angles.y);
    for (int step = 0; step < MAX_STEP; ++step) {
        // The same ascent as GradientAscent, but on the single luminance channel, whose gradient
        // already has just the two angle components.
        const Vector2 g = lum.GradientAt(angles.x, angles.y);
        if (g.Magnitude() < ACCEPTABLE_GRADIENT) {
            break;
        }
        angles += g * gradientScale;
        direction = ZeravSHL2Utils::ThetaPhiToXYZ(angles.x, angles.y);
    }
    return direction;
}

std::vector<Vector3> ClusterExtractor::ExtractCluster(const std::vector<Vector3>& directions, float clusterDistance) {
    std::vector<Vector3> kept;
    ExtractCluster(directions, clusterDistance, kept);
    return kept;
}

void ClusterExtractor::ExtractCluster(const std::vector<Vector3>& directions, float clusterDistance,
                                      std::vector<Vector3>& kept) {
    // Clearing comes before reading, which is why input and output must be different lists.
    kept.clear();
    for (const Vector3& direction : directions) {
        bool isNear = false;
        for (const Vector3& other : kept) {
            // The distance is the straight line between the tips: for unit vectors 0.5 is about 29
            // degrees. Only kept directions are compared, so the order matters: of directions at
            // 0, 20 and 40 degrees along one arc, the second is dropped and the third kept, being
            // 0.68 from the first. A distance of 0 merges nothing.
            if (Vector3::Distance(direction, other) < clusterDistance) {
                isNear = true;
                break;
            }
        }
        if (!isNear) {
            kept.push_back(direction);
        }
    }
}

void IntensityExtractor::ExtractFor0DirectionLight(ExtractLightInfo& info, const ZeravSHL2Data& data) {
    // The one-unknown case of the fit: AA is AMBIENT squared, so multiplying by AMBIENT and
    // dividing by AA comes down to this division. A coefficient of 3.5449 gives an ambient of 1.
    info.ambient = ZeravSHL2Utils::ZeroClamp(data.sh9Data[0] / AMBIENT);
}

void IntensityExtractor::ExtractFor1DirectionLight(ExtractLightInfo& info, const ZeravSHL2Data& data) {
    const ZeravSHL2Data p = UnitLights<1>(info)[0];
    const Vector3 lp = Dot(data, p);
    const Vector3 pp = Dot(p, p);
    const Vector3 l0 = data.sh9Data[0] * AMBIENT;
    Vector3 color;
    Vector3 ambient;
    for (int c = 0; c < 3; ++c) {
        // Cramer's rule for pp * color + AD * ambient = lp and AD * color + AA * ambient = l0. If
        // lp equals pp and l0 equals AD, the colour is 1 and the ambient 0.
        color[c] = (AA * lp[c] - l0[c] * AD) / (AA * pp[c] - AD * AD);
        ambient[c] = (AD * lp[c] - l0[c] * pp[c]) / (AD * AD - AA * pp[c]);
    }
    // Clamping follows the solve, and the other unknowns are not fitted again to make up for what
    // it changes.
    info.light[0].color = ZeravSHL2Utils::ZeroClamp(color);
    info.ambient = ZeravSHL2Utils::ZeroClamp(ambient);
}

void IntensityExtractor::ExtractFor2DirectionLight(ExtractLightInfo& info, const ZeravSHL2Data& data) {
    const auto p = UnitLights<2>(info);
    const Vector3 p11 = Dot(p[0], p[0]), p12 = Dot(p[0], p[1]), p22 = Dot(p[1], p[1]);
    const Vector3 l1 = Dot(data, p[0]), l2 = Dot(data, p[1]);
    const Vector3 l0 = data.sh9Data[0] * AMBIENT;
    Vector3 c1, c2, ambient;
    for (int c = 0; c < 3; ++c) {
        // Symmetric, so rows and columns are alike.
        const Matrix4x4 matrix({p11[c], p12[c], AD, 0}, {p12[c], p22[c], AD, 0}, {AD, AD, AA, 0}, {0, 0, 0, 1});
        Vector4 solution;
        // One failing channel gives up the second light for all three, since a light needs a
        // colour in each. The light is reset so that no direction stays behind without a colour,
        // and the simpler fit sets the remaining values.
        if (!Solve(matrix, {l1[c], l2[c], l0[c], 0}, solution)) {
            info.light[1] = {};
            ExtractFor1DirectionLight(info, data);
            return;
        }
        c1[c] = solution.x;
        c2[c] = solution.y;
        ambient[c] = solution.z;
    }
    info.light[0].color = ZeravSHL2Utils::ZeroClamp(c1);
    info.light[1].color = ZeravSHL2Utils::ZeroClamp(c2);
    info.ambient = ZeravSHL2Utils::ZeroClamp(ambient);
}

void IntensityExtractor::ExtractFor3DirectionLight(ExtractLightInfo& info, const ZeravSHL2Data& data) {
    const auto p = UnitLights<3>(info);
    const Vector3 p11 = Dot(p[0], p[0]), p12 = Dot(p[0], p[1]), p13 = Dot(p[0], p[2]);
    const Vector3 p22 = Dot(p[1], p[1]), p23 = Dot(p[1], p[2]), p33 = Dot(p[2], p[2]);
    const Vector3 l1 = Dot(data, p[0]), l2 = Dot(data, p[1]), l3 = Dot(data, p[2]);
    const Vector3 l0 = data.sh9Data[0] * AMBIENT;
    Vector3 c1, c2, c3, ambient;
    for (int c = 0; c < 3; ++c) {
        // Here the ambient colour takes the fourth row and column, so the matrix is full and the
        // ambient is read from w, not from z as with two lights.
        const Matrix4x4 matrix({p11[c], p12[c], p13[c], AD}, {p12[c], p22[c], p23[c], AD}, {p13[c], p23[c], p33[c], AD},
                               {AD, AD, AD, AA});
        Vector4 solution;
        // The third light, the weakest when the list came from FilterDirs, is given up first; the
        // fit for two may in turn fall back to one.
        if (!Solve(matrix, {l1[c], l2[c], l3[c], l0[c]}, solution)) {
            info.light[2] = {};
            ExtractFor2DirectionLight(info, data);
            return;
        }
        c1[c] = solution.x;
        c2[c] = solution.y;
        c3[c] = solution.z;
        ambient[c] = solution.w;
    }
    info.light[0].color = ZeravSHL2Utils::ZeroClamp(c1);
    info.light[1].color = ZeravSHL2Utils::ZeroClamp(c2);
    info.light[2].color = ZeravSHL2Utils::ZeroClamp(c3);
    info.ambient = ZeravSHL2Utils::ZeroClamp(ambient);
}

std::vector<Vector3> LightExtractor::ExtractLightDirByLum(const ZeravSHL2Data& data, const ExtractConfig& config) {
    // Exactly 1 takes the shortcut; zero or a negative count still runs the full search.
    if (config.maxLightCount == 1) {
        return {DirectionExtractor::ExtractOneDirectionByLuminance(data)};
    }
    return DirectionExtractor::ExtractDirectionsByLuminance(data, config.GradientScale);
}

std::vector<Vector3> LightExtractor::ExtractLightDirByColor(const ZeravSHL2Data& data, const ExtractConfig& config) {
    // Even for one light this yields a direction per channel; clustering and filtering reduce them
    // later.
    if (config.maxLightCount == 1) {
        return DirectionExtractor::ExtractOneDirection(data);
    }
    return DirectionExtractor::ExtractDirections(data, config.GradientScale);
}

float LightExtractor::StrengthInFilterForLum(const Vector3& color) {
    return 0.299f * color.x + 0.587f * color.y + 0.114f * color.z;
}

float LightExtractor::StrengthInFilterForColorIntensity(const Vector3& color) {
    // Ranks differently from luminance: red (1, 0, 0) beats green (0, 0.6, 0) by length, 1 to 0.6,
    // but loses by luminance, 0.299 to 0.352.
    return color.Magnitude();
}

std::vector<Vector3> LightExtractor::FilterDirs(const std::vector<Vector3>& directions, const ZeravSHL2Data& data,
                                                int maxLightCount, float (*strength)(const Vector3&)) {
    std::vector<Vector3> kept;
    FilterDirs(directions, data, maxLightCount, strength, kept);
    return kept;
}

void LightExtractor::FilterDirs(const std::vector<Vector3>& directions, const ZeravSHL2Data& data, int maxLightCount,
                                float (*strength)(const Vector3&), std::vector<Vector3>& kept) {
    // A strength already taken is raised to the next float, so that of two equal ones the later ranks higher. The
    // second key only parts infinities, which cannot be raised.
    struct Ranked {
        float value;
        int second;
        Vector3 direction;
    };
    // Static to keep its storage between calls, which ties this function to one thread at a time.
    static std::vector<Ranked> ranked;
    ranked.clear();
    const auto taken = [&](float value, int second) {
        return std::ranges::any_of(ranked, [&](const Ranked& r) { return r.value == value && r.second == second; });
    };
    int infinities = 0;
    for (const Vector3& direction : directions) {
        float value = strength(data.Evaluate(direction));
        // NaN compares false with everything and would break the ordering that the sort needs, so
        // such a direction ranks last instead.
        if (std::isnan(value)) {
            value = -std::numeric_limits<float>::infinity();
        }
        // Positive infinities are numbered 1, 2 and so on, and the higher number sorts first,
        // which again favours the later one.
        const int second = std::isinf(value) && value > 0 ? ++infinities : 0;
        // Raising repeats until the value is free. For three strengths of 2, the second moves up
        // one float and the third two, so they sort as third, second, first.
        while (!std::isinf(value) && taken(value, second)) {
            value = std::nextafter(value, std::numeric_limits<float>::infinity());
        }
        ranked.push_back({value, second, direction});
    }
    std::ranges::sort(ranked, [](const Ranked& a, const Ranked& b) {
        return a.value != b.value ? a.value > b.value : a.second > b.second;
    });
    kept.clear();
    for (const Ranked& entry : ranked) {
        kept.push_back(entry.direction);
        // Tested after the push, so a limit of zero or less still keeps one direction.
        if (static_cast<int>(kept.size()) >= maxLightCount) {
            break;
        }
    }
}

ExtractLightInfo& LightExtractor::ExtractLight(const ZeravSHL2Data& data, const ExtractConfig& config,
                                               ExtractLightInfo& info) {
    // Lists kept for the next run: extraction belongs to the main thread.
    static std::vector<Vector3> found;
    static std::vector<Vector3> clustered;
    static std::vector<Vector3> directions;
    const bool byColor = config.mode == ExtractConfig::ExtractMode::Color;
    // Gives the same direction as ExtractLightDirByLum would, but reuses the storage of the static
    // list instead of building a new one.
    if (!byColor && config.maxLightCount == 1) {
        found.assign(1, DirectionExtractor::ExtractOneDirectionByLuminance(data));
    } else {
        found = byColor ? ExtractLightDirByColor(data, config) : ExtractLightDirByLum(data, config);
    }
    // Merging comes before filtering; otherwise near copies of one strong light could take up all
    // the few places.
    ClusterExtractor::ExtractCluster(found, config.clusterDistance, clustered);
    // The record holds three lights, and the fit knows no more.
    const int count = std::min(config.maxLightCount, ExtractLightInfo::MAX_LIGHT_COUNT);
    FilterDirs(clustered, data, count, byColor ? &StrengthInFilterForColorIntensity : &StrengthInFilterForLum,
               directions);
    // Two equal directions (only without clustering) leave the fit singular: the later one is dropped.
    for (size_t i = 1; i < directions.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (directions[i].x == directions[j].x && directions[i].y == directions[j].y &&
                directions[i].z == directions[j].z) {
                // After the erase the next element sits at i, so i steps back and the loop's
                // increment visits that place again. Since i is at least 1 here, it cannot wrap
                // below zero.
                directions.erase(directions.begin() + static_cast<std::ptrdiff_t>(i--));
                break;
            }
        }
    }
    // The caller's record may hold an earlier result. SetDirections and the fits touch only the
    // lights in use, so the rest must be zeroed beforehand.
    info.light = {};
    info.ambient = {};
    info.SetDirections(directions);
    switch (directions.size()) {
        case 0:
            IntensityExtractor::ExtractFor0DirectionLight(info, data);
            break;
        case 1:
            IntensityExtractor::ExtractFor1DirectionLight(info, data);
            break;
        case 2:
            IntensityExtractor::ExtractFor2DirectionLight(info, data);
            break;
        // The filter lets at most three directions through, so this branch means exactly three.
        default:
            IntensityExtractor::ExtractFor3DirectionLight(info, data);
            break;
    }
    return info;
}

ExtractLightInfo LightExtractor::ExtractLight(const ZeravSHL2Data& data, const ExtractConfig& config) {
    ExtractLightInfo info;
    ExtractLight(data, config, info);
    return info;
}

void ExtractConfig::Describe(ClassBuilder<ExtractConfig>& type) {
    // The registered names are string literals and do not follow when a member is renamed.
    type.Constructor<>()
        .Field("mode", &ExtractConfig::mode, Saved | Scripted)
        .Field("maxLightCount", &ExtractConfig::maxLightCount, Saved | Scripted)
        .Field("GradientScale", &ExtractConfig::GradientScale, Saved | Scripted)
        .Field("clusterDistance", &ExtractConfig::clusterDistance, Saved | Scripted);
}
