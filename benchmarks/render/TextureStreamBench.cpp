// render/texturestream: the main thread's work on textures while the camera walks through a town, as the hero does
// in game/town: up the street between the middle two columns of a grid of houses, each with a 512 x 512 picture of its
// own, 192 MB in all. With streaming on, within the 128 MB budget: its uploads of the levels that come into use and
// its drops of those that leave; against the uploads of the same walk with streaming off, which uploads each picture
// whole when it first shows. Each side's iteration is one walk from a fresh load, whose bundle reads are not timed;
// the reads of finer levels run on workers, and arrive by the next frame, as they do at the pace of a real frame. The
// houses report their size on screen as the renderers do, and are sampled when in view.
//
// The houses along the street come within 2 m of the camera and need all their levels; a street of only such houses
// costs streaming some 1.3 times the whole uploads, as each of them grows its storage twice and drops it once.

#include "benchmarks/support/Comparison.h"
#include "engine/base/MainThread.h"
#include "engine/base/WorkerPool.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/TextureStreaming.h"
#include "engine/graphics/texture/ImageCodecs.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/scene/FrameLoop.h"
#include "tests/engine/content/support/PackedContent.h"

#include <epoxy/gl.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

namespace {

using namespace engine;

constexpr int kColumns = 12;
constexpr int kRows = 12;
constexpr int kHouses = kColumns * kRows;
constexpr int kPictureSize = 512;
constexpr float kSpacing = 6;  ///< Metres between the middles of two neighbours; the street runs along x = 0.
constexpr float kHouseSize = 3;
constexpr float kFarthest = 100;     ///< The camera's far plane.
constexpr float kStep = 0.5f;        ///< Metres walked in a frame.
constexpr float kFocalPixels = 312;  ///< A 60-degree view 360 pixels high.

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string PictureName(int house) {
    return fmt::format("House{}.png", house);
}

/// Plaster with courses of stone, a shade of its own for each house.
std::string Picture(int house) {
    Bitmap picture(kPictureSize, kPictureSize, TextureFormat::RGB24);
    const std::span<std::uint8_t> bytes = picture.Bytes();
    for (int y = 0; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
            const bool joint = y % 16 < 2 || (x + (y / 16) * 12) % 32 < 2;
            const auto shade = static_cast<std::uint8_t>(joint ? 90 : 180 + (x * 7 + y * 13 + house * 5) % 40);
            std::uint8_t* pixel = &bytes[(static_cast<size_t>(y) * kPictureSize + x) * 3];
            pixel[0] = shade;
            pixel[1] = static_cast<std::uint8_t>(shade - 10 + house % 20);
            pixel[2] = static_cast<std::uint8_t>(shade - 30);
        }
    }
    return EncodePng(picture.Converted(TextureFormat::RGBA32));
}

test::PackedContent& Content() {
    static test::PackedContent* content = [] {
        auto* packed = new test::PackedContent();
        for (int house = 0; house < kHouses; ++house) {
            packed->Add(PictureName(house), Picture(house));
        }
        packed->Pack();
        return packed;
    }();
    return *content;
}

struct House {
    Bounds bounds;
    Texture2D* texture = nullptr;
    Material* material = nullptr;
};

struct WalkFigures {
    double seconds = 0;
    int frames = 0;
    std::int64_t peakGpuBytes = 0;
    std::int64_t peakCpuBytes = 0;
    std::int64_t uploadedBytes = 0;
    std::int64_t levelsLoaded = 0;
    std::int64_t levelsDropped = 0;
};

/// The frame being run: where the camera stands, and the time that the texture work has taken.
struct FrameWork {
    std::vector<House> houses;
    Vector3 eye;
    double start = 0;
    double seconds = 0;
};

FrameWork s_frame;

void StartTiming() {
    s_frame.start = ThreadSeconds();
}

void StopTiming() {
    glFinish();
    s_frame.seconds += ThreadSeconds() - s_frame.start;
}

/// As the renderers do: each house in front of the camera reports its size on screen, and its texture is sampled.
void DrawHouses() {
    StartTiming();
    for (const House& house : s_frame.houses) {
        const float distance = std::sqrt(house.bounds.SqrDistance(s_frame.eye));
        if (house.bounds.center.z - s_frame.eye.z < -kHouseSize || distance > kFarthest) {
            continue;
        }
        const float pixels = 2 * house.bounds.extents.Magnitude() * kFocalPixels / std::max(distance, 0.3f);
        TextureStreaming::NoteDrawn(*house.material, nullptr, pixels);
        house.texture->PrepareForSampling();
    }
}

/// One walk down the street, from a fresh load. The arrivals of reads are timed before the frame's draws, and the
/// streaming's plan after them.
WalkFigures Walk(bool streaming) {
    TextureStreaming::Configure({.enabled = streaming});
    s_frame = {};
    for (int house = 0; house < kHouses; ++house) {
        const float column = static_cast<float>(house % kColumns) - (kColumns - 1) / 2.0f;
        const Vector3 centre = {column * kSpacing, kHouseSize / 2, kSpacing * static_cast<float>(house / kColumns)};
        Texture2D& texture = Content().Load<Texture2D>(PictureName(house));
        Material& material = *CreateObject<Material>();
        material.SetMainTexture(&texture);
        s_frame.houses.push_back({Bounds(centre, Vector3::One() * kHouseSize), &texture, &material});
    }
    FrameLoop::AddStep(Phase::Input, &StartTiming, -1);
    FrameLoop::AddStep(Phase::Input, &StopTiming, 1);
    FrameLoop::AddStep(Phase::Render, &DrawHouses, 1);
    FrameLoop::AddStep(Phase::Render, &StopTiming, 2);
    const TextureStreaming::Statistics before = TextureStreaming::GetStatistics();
    const float length = kSpacing * kRows;
    WalkFigures figures;
    for (float z = -kSpacing; z < length; z += kStep) {
        s_frame.eye = {0, 1.7f, z};
        FrameLoop::RunFrame(1.0 / 60);
        WorkerPool::Shared().WaitUntilIdle();
        figures.peakGpuBytes = std::max(figures.peakGpuBytes, TextureMemory::GpuBytes());
        figures.peakCpuBytes = std::max(figures.peakCpuBytes, TextureMemory::CpuBytes());
        ++figures.frames;
    }
    FrameLoop::RunFrame(1.0 / 60);
    figures.seconds = s_frame.seconds;
    const TextureStreaming::Statistics after = TextureStreaming::GetStatistics();
    figures.uploadedBytes = after.uploadedBytes - before.uploadedBytes;
    figures.levelsLoaded = after.levelsLoaded - before.levelsLoaded;
    figures.levelsDropped = after.levelsDropped - before.levelsDropped;
    for (const auto step : {&StartTiming, &StopTiming, &DrawHouses}) {
        for (const Phase phase : {Phase::Input, Phase::Render}) {
            FrameLoop::RemoveStep(phase, step);
        }
    }
    for (const House& house : s_frame.houses) {
        DestroyImmediate(house.material);
    }
    s_frame.houses.clear();
    Content().Unload();
    FrameLoop::RunFrame(1.0 / 60);
    TextureStreaming::Configure({});
    return figures;
}

void Report(benchmark::State& state, const WalkFigures& figures) {
    constexpr double kMegabyte = 1 << 20;
    state.counters["frame_us"] = figures.seconds / figures.frames * 1e6;
    state.counters["peak_gpu_mb"] = static_cast<double>(figures.peakGpuBytes) / kMegabyte;
    state.counters["peak_cpu_mb"] = static_cast<double>(figures.peakCpuBytes) / kMegabyte;
    state.counters["uploaded_mb"] = static_cast<double>(figures.uploadedBytes) / kMegabyte;
    state.counters["levels_loaded"] = static_cast<double>(figures.levelsLoaded);
    state.counters["levels_dropped"] = static_cast<double>(figures.levelsDropped);
}

void Streamed(benchmark::State& state) {
    WalkFigures figures;
    for (auto _ : state) {
        figures = Walk(true);
        state.SetIterationTime(figures.seconds);
    }
    Report(state, figures);
}

void Whole(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(Walk(false).seconds);
    }
}

const bench::Comparison kTextureStream("render/texturestream", 1.3, &Streamed, &Whole, bench::Clock::Manual);

}  // namespace
