/*
 * Runs two comparisons on second-order spherical harmonics: pulling three lights and an ambient
 * term out of raw coefficients, and re-baking moving objects from light probes. For the first,
 * Extractions and ExtractionsOverArrays work on the same cached Samples, the latter through
 * PlainExtract and its helpers. For the second, ReBakes drives the engine's components and
 * ReBakesOverArrays does the probe lookup, single-light fit and property writes inline. Both of
 * these move the same objects of one shared ProbeScene, and they share Basis with the extraction.
 */
#include "benchmarks/support/Comparison.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/lighting/LightProbeGroup.h"
#include "engine/graphics/lighting/LightProbes.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/GameObject.h"
#include "render/lighting/probe/ZeravSHL2.h"
#include "tests/render/support/PipelineStage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using namespace engine;

constexpr int kCount = 500;

/// Raw data of three coloured lights and an ambient term, a little different for each index.
ZeravSHL2Data SampleOf(int index) {
    const float turn = 0.01f * static_cast<float>(index);
    ZeravSHL2Data data;
    const Vector3 directions[] = {Vector3(std::sin(turn), 1, std::cos(turn)), Vector3(-1, -0.2f, turn),
                                  Vector3(0.3f, -1, 1 - turn)};
    const Vector3 colors[] = {Vector3(0.9f, 0.5f, 0.2f), Vector3(0.1f, 0.3f, 0.8f), Vector3(0.2f, 0.7f, 0.1f)};
    for (int light = 0; light < 3; ++light) {
        // Projections add up coefficient by coefficient, so the sum stands for all three lights at
        // once.
        const ZeravSHL2Data one = ZeravSH_DirectionalLightProjector::Project(directions[light], colors[light]);
        for (int k = 0; k < 9; ++k) {
            data.sh9Data[k] += one.sh9Data[k];
        }
    }
    // Coefficient 0 is the constant one, so this adds the same light from all directions.
    data.sh9Data[0] += Vector3(0.1f, 0.1f, 0.1f) * IntensityExtractor::AMBIENT;
    return data;
}

// Made on first use and kept. Extractions calls this inside its timed loop, so only the very first
// call pays for building the list.
const std::vector<ZeravSHL2Data>& Samples() {
    static const std::vector<ZeravSHL2Data> samples = [] {
        std::vector<ZeravSHL2Data> all;
        for (int i = 0; i < kCount; ++i) {
            all.push_back(SampleOf(i));
        }
        return all;
    }();
    return samples;
}

void Extractions(benchmark::State& state) {
    ExtractConfig config;
    config.mode = ExtractConfig::ExtractMode::Color;
    config.maxLightCount = 3;
    ExtractLightInfo info;
    for (auto _ : state) {
        for (const ZeravSHL2Data& data : Samples()) {
            LightExtractor::ExtractLight(data, config, info);
            benchmark::DoNotOptimize(info.light[2].color.x);
        }
    }
}

// The same search, clustering, ranking and fit over plain float arrays.
using Raw = float[9][3];

// Basis and Gradient share these scales; changing one in only one of them would make the search
// climb a different function from the one evaluated.
constexpr float K0 = 0.28209478f, K1 = 0.48860252f, K2 = 1.0925484f, K20 = 0.31539157f;

// The nine basis functions at d, which must have unit length: y[6] uses 3z² - 1, which holds only
// then. The order and signs must match those of the raw coefficients.
void Basis(const float d[3], float y[9]) {
    y[0] = K0;
    y[1] = -K1 * d[1];
    y[2] = K1 * d[2];
    y[3] = -K1 * d[0];
    y[4] = K2 * d[0] * d[1];
    y[5] = -K2 * d[1] * d[2];
    y[6] = K20 * (3 * d[2] * d[2] - 1);
    y[7] = -K2 * d[0] * d[2];
    y[8] = K2 / 2 * (d[0] * d[0] - d[1] * d[1]);
}

// The slope of channel c in the polar angle t and the azimuth p, for the direction (sin t cos p,
// sin t sin p, cos t). Each table entry is the derivative of the Basis entry with the same index.
void Gradient(const Raw raw, int c, float t, float p, float g[2]) {
    const float st = std::sin(t), ct = std::cos(t), sp = std::sin(p), cp = std::cos(p);
    const float s2p = std::sin(2 * p), c2p = std::cos(2 * p), c2t = std::cos(2 * t), s2t = std::sin(2 * t);
    const float dt[9] = {0,
                         -K1 * ct * sp,
                         -K1 * st,
                         -K1 * ct * cp,
                         K2 * st * ct * s2p,
                         -K2 * c2t * sp,
                         -6 * K20 * ct * st,
                         -K2 * c2t * cp,
                         K2 * st * ct * c2p};
    // Entries 0, 2 and 6 are zero because those functions depend on z alone, which does not change
    // with the azimuth.
    const float dp[9] = {0,
                         -K1 * st * cp,
                         0,
                         K1 * st * sp,
                         K2 * st * st * c2p,
                         -K2 / 2 * s2t * cp,
                         0,
                         K2 / 2 * s2t * sp,
                         -K2 * st * st * s2p};
    g[0] = g[1] = 0;
    for (int k = 0; k < 9; ++k) {
        g[0] += raw[k][c] * dt[k];
        g[1] += raw[k][c] * dp[k];
    }
}

void Evaluate(const Raw raw, const float d[3], float out[3]) {
    float y[9];
    Basis(d, y);
    out[0] = out[1] = out[2] = 0;
    for (int k = 0; k < 9; ++k) {
        for (int c = 0; c < 3; ++c) {
            out[c] += raw[k][c] * y[k];
        }
    }
}

// Climbs to the brightest directions of each channel, merges near ones, ranks them by strength and
// fits colours to the best three. Each row of lights holds a direction in 0 to 2 and a colour in 3
// to 5; colours and ambient are solved only when three directions are left.
void PlainExtract(const Raw raw, float lights[3][6], float ambient[3]) {
    constexpr float kDeg = 0.017453292f;
    // Polar angle and azimuth of the six axis directions, in the order +z, -z, +x, -x, +y, -y.
    const float starts[6][2] = {{0, 180 * kDeg},         {180 * kDeg, 180 * kDeg}, {90 * kDeg, 0},
                                {90 * kDeg, 180 * kDeg}, {90 * kDeg, 90 * kDeg},   {90 * kDeg, 270 * kDeg}};
    // Three channels with six starts each give at most 18 finds, so the arrays cannot overflow.
    float found[18][3];
    int count = 0;
    for (int c = 0; c < 3; ++c) {
        for (const auto& start : starts) {
            float t = start[0], p = start[1];
            // Set before the loop, because the first slope may already be flat enough to leave at
            // once.
            float d[3] = {std::sin(t) * std::cos(p), std::sin(t) * std::sin(p), std::cos(t)};
            // Gradient ascent, with at most 30 steps of 0.3 times the slope; it stops early where
            // the slope's length is below 0.1.
            for (int step = 0; step < 30; ++step) {
                float g[2];
                Gradient(raw, c, t, p, g);
                if (std::sqrt(g[0] * g[0] + g[1] * g[1]) < 0.1f) {
                    break;
                }
                t += 0.3f * g[0];
                p += 0.3f * g[1];
                d[0] = std::sin(t) * std::cos(p);
                d[1] = std::sin(t) * std::sin(p);
                d[2] = std::cos(t);
            }
            float value[3];
            Evaluate(raw, d, value);
            // A peak where the channel itself is negative is no light and is dropped.
            if (value[c] >= 0) {
                std::copy(d, d + 3, found[count++]);
            }
        }
    }
    float kept[18][3];
    float strength[18];
    int keptCount = 0;
    for (int i = 0; i < count; ++i) {
        bool near = false;
        for (int j = 0; j < keptCount && !near; ++j) {
            const float dx = found[i][0] - kept[j][0], dy = found[i][1] - kept[j][1], dz = found[i][2] - kept[j][2];
            // The straight-line distance between unit vectors: 0.5 is an angle of about 29
            // degrees. The first find of a cluster stands for it, so the order of channels and
            // starts affects the result.
            near = std::sqrt(dx * dx + dy * dy + dz * dz) < 0.5f;
        }
        if (!near) {
            std::copy(found[i], found[i] + 3, kept[keptCount]);
            float value[3];
            Evaluate(raw, found[i], value);
            // Ranked by the length of the whole colour, not just by the channel that found the
            // direction.
            strength[keptCount++] = std::sqrt(value[0] * value[0] + value[1] * value[1] + value[2] * value[2]);
        }
    }
    int order[18];
    for (int i = 0; i < keptCount; ++i) {
        order[i] = i;
    }
    // Sorts indices, so that directions and strengths stay paired without being moved.
    std::sort(order, order + keptCount, [&](int a, int b) { return strength[a] > strength[b]; });
    const int n = std::min(keptCount, 3);
    float unit[3][9];
    for (int i = 0; i < n; ++i) {
        const float* d = kept[order[i]];
        Basis(d, unit[i]);
        for (float& value : unit[i]) {
            // Turns the basis values into the coefficients of a light of strength 1, the columns
            // of the fit below.
            value *= 2.956793f;
        }
        std::copy(d, d + 3, lights[i]);
    }
    // A least-squares fit for each channel. Here pp holds the dot products of the unit lights with
    // one another, and lp those of the raw data with each light.
    for (int c = 0; c < 3; ++c) {
        float pp[3][3], lp[3];
        for (int i = 0; i < n; ++i) {
            lp[i] = 0;
            for (int k = 0; k < 9; ++k) {
                lp[i] += raw[k][c] * unit[i][k];
            }
            for (int j = 0; j < n; ++j) {
                pp[i][j] = 0;
                for (int k = 0; k < 9; ++k) {
                    pp[i][j] += unit[i][k] * unit[j][k];
                }
            }
        }
        if (n == 3) {
            // The ambient column is 3.5449078 in coefficient 0 and zero elsewhere. Its dot product
            // with a unit light is 0.28209478 * 2.956793 * 3.5449078 = 2.956793, and with itself
            // 12.566371. A new scale in unit needs a new ad.
            const float ad = 2.956793f, aa = 12.566371f;
            // The matrix is symmetric, so it makes no difference whether these vectors are taken
            // as rows or columns.
            const Matrix4x4 m({pp[0][0], pp[0][1], pp[0][2], ad}, {pp[0][1], pp[1][1], pp[1][2], ad},
                              {pp[0][2], pp[1][2], pp[2][2], ad}, {ad, ad, ad, aa});
            const Vector4 s = m.Inverse() * Vector4(lp[0], lp[1], lp[2], raw[0][c] * 3.5449078f);
            for (int i = 0; i < 3; ++i) {
                // Negative strengths are cut to zero after the solve; the other values are not
                // fitted again.
                lights[i][3 + c] = std::max(0.0f, s[i]);
            }
            ambient[c] = std::max(0.0f, s.w);
        }
    }
}

void ExtractionsOverArrays(benchmark::State& state) {
    std::vector<std::array<std::array<float, 3>, 9>> raws;
    // The samples are copied to plain floats before the timing starts.
    for (const ZeravSHL2Data& data : Samples()) {
        auto& raw = raws.emplace_back();
        for (int k = 0; k < 9; ++k) {
            raw[k] = {data.sh9Data[k].x, data.sh9Data[k].y, data.sh9Data[k].z};
        }
    }
    float lights[3][6] = {};
    float ambient[3] = {};
    for (auto _ : state) {
        for (const auto& raw : raws) {
            // The nested arrays lie one after another in memory, so they can be viewed as nine
            // rows of three floats.
            PlainExtract(reinterpret_cast<const float(*)[3]>(raw.data()), lights, ambient);
            benchmark::DoNotOptimize(lights[2][3]);
        }
    }
}

/// Probes over a large box, and 500 small balls in it, each with a dynamic probe component.
struct ProbeScene : test::PipelineStage {
    ProbeScene() : PipelineStage(16, 16) {
        const Handle<LightProbeGroup> group = GameObject::Create("Probes")->AddComponent<LightProbeGroup>();
        // A 3 by 3 by 3 grid from -20 to 20 on each axis. Probe 14 has the steps 2, 1, 1 and so
        // stands at 20, 0, 0. Positions and baked probes are added in pairs and must stay the same
        // length.
        for (int i = 0; i < 27; ++i) {
            group->probePositions.emplace_back(static_cast<float>(i % 3) * 20 - 20,
                                               static_cast<float>(i / 3 % 3) * 20 - 20,
                                               static_cast<float>(i / 9) * 20 - 20);
            SphericalHarmonics probe{};
            // The coefficients vary from probe to probe, so that the interpolated light depends on
            // where an object is.
            probe.coefficients[0] = Color(0.3f + 0.02f * static_cast<float>(i), 0.2f, 0.1f, 0);
            probe.coefficients[1] = Color(0.1f, 0.05f * static_cast<float>(i % 4), 0, 0);
            group->bakedProbes.push_back(probe);
        }
        group->MarkChanged();
        Material& white = Lit(Color::White());
        for (int i = 0; i < kCount; ++i) {
            MeshRenderer& ball = AddShape(PrimitiveType::Cube, Place(i, 0), {0.2f, 0.2f, 0.2f}, white);
            // The two lists run in parallel: entry i of each belongs to the same object.
            components.push_back(ball.GetGameObject()->AddComponent<ZeravSHL2Dynamic>());
            renderers.push_back(&ball);
        }
        // Comes after the probe group is complete, since the tetrahedra are built from its
        // positions.
        LightProbes::Tetrahedralize();
    }

    // A lattice of 20 by 5 by 5 that slides along x by 0.01 a frame and starts over after 100
    // frames. Index 123 at frame 0 is at -7, -3, -4. All places stay well inside the probe grid,
    // and successive frames always differ.
    static Vector3 Place(int i, int frame) {
        const float f = static_cast<float>(frame % 100) * 0.01f;
        return {static_cast<float>(i % 20) - 10 + f, static_cast<float>(i / 20 % 5) * 2 - 5,
                static_cast<float>(i / 100) * 3 - 7};
    }

    std::vector<Handle<ZeravSHL2Dynamic>> components;
    std::vector<Handle<MeshRenderer>> renderers;
};

ProbeScene& SharedProbes() {
    static ProbeScene scene;
    return scene;
}

void ReBakes(benchmark::State& state) {
    ProbeScene& scene = SharedProbes();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kCount; ++i) {
            // The move comes first, so that what follows sees the new place.
            scene.renderers[i]->GetTransform()->SetPosition(ProbeScene::Place(i, frame));
            // What the per-frame step does once it sees the move.
            scene.components[i]->RecordRendererInfo();
            scene.components[i]->ForceUpdateSHParam();
        }
    }
}

void ReBakesOverArrays(benchmark::State& state) {
    ProbeScene& scene = SharedProbes();
    MaterialPropertyBlock block;
    static const ShaderName names[] = {"_ZeravSH_H", "_ZeravSH_D", "_ZeravSH_A"};
    // F1 is two thirds of K1, while F2 and F20 are a quarter of K2 and K20; dividing by them
    // undoes that weighting together with the basis scale.
    constexpr float F0 = 0.28209478f, F1 = 0.325735f, F2 = 0.27313709f, F20 = 0.078847893f;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kCount; ++i) {
            Renderer& renderer = *scene.renderers[i];
            renderer.GetTransform()->SetPosition(ProbeScene::Place(i, frame));
            renderer.SetLightProbeUsage(LightProbeUsage::BlendProbes);
            SphericalHarmonics sample;
            LightProbes::GetInterpolatedProbe(renderer.GetBounds().center, &renderer, sample);
            renderer.SetLightProbeUsage(LightProbeUsage::Off);
            // The inverse convolution, coefficient by coefficient.
            static const float factors[9] = {1 / F0,  -1 / F1, 1 / F1,  -1 / F1, 1 / F2,
                                             -1 / F2, 1 / F20, -1 / F2, 2 / F2};
            float raw[9][3];
            for (int k = 0; k < 9; ++k) {
                const Color& s = sample.coefficients[k];
                raw[k][0] = s.r * factors[k];
                raw[k][1] = s.g * factors[k];
                raw[k][2] = s.b * factors[k];
            }
            float lum[4];
            for (int k = 0; k < 4; ++k) {
                // Weighs the channels into one brightness, so that all three share a single
                // direction.
                lum[k] = 0.299f * raw[k][0] + 0.587f * raw[k][1] + 0.114f * raw[k][2];
            }
            // Reads the direction back from the linear terms: Basis stores -y, z and -x in entries
            // 1, 2 and 3, hence the order and the signs.
            Vector3 d(-lum[3], -lum[1], lum[2]);
            d = d.Normalized();
            float y[9];
            const float dd[3] = {d.x, d.y, d.z};
            Basis(dd, y);
            float color[3], amb[3];
            float pp = 0;
            for (float value : y) {
                // The squared length of the unit light's coefficients, the counterpart of pp[i][i]
                // in PlainExtract.
                pp += value * value * 2.956793f * 2.956793f;
            }
            for (int c = 0; c < 3; ++c) {
                float lp = 0;
                for (int k = 0; k < 9; ++k) {
                    lp += raw[k][c] * y[k] * 2.956793f;
                }
                const float l0 = raw[0][c] * 3.5449078f, ad = 2.956793f, aa = 12.566371f;
                // With one light and ambient the fit is a 2 by 2 system, solved here in closed
                // form: pp * color + ad * amb = lp and ad * color + aa * amb = l0. Both results
                // are cut off at zero.
                color[c] = std::max(0.0f, (aa * lp - l0 * ad) / (aa * pp - ad * ad));
                amb[c] = std::max(0.0f, (ad * lp - l0 * pp) / (ad * ad - aa * pp));
            }
            // Reads the renderer's block before changing three entries, so that its other
            // properties are written back with them.
            renderer.GetPropertyBlock(block);
            block.SetVector(names[0], {color[0], color[1], color[2], 1});
            block.SetVector(names[1], {d.x, d.y, d.z, 1});
            block.SetVector(names[2], {amb[0], amb[1], amb[2], 1});
            renderer.SetPropertyBlock(block);
        }
    }
}

const bench::Comparison kExtract("render/extract", 1.3, Extractions, ExtractionsOverArrays);
const bench::Comparison kProbes("render/probes", 1.5, ReBakes, ReBakesOverArrays);

}  // namespace
