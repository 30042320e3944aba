/*
 * Times one brush stroke painted onto an untouched coverage map. OneUpdate rebuilds a
 * PainterCoverage from a shared white texture with the clock stopped and then times Paint;
 * OverABitArray clears a byte array, also off the clock, and tests each texel against the same
 * stroke.
 */
#include "benchmarks/support/Comparison.h"
#include "engine/graphics/Texture2D.h"
#include "render/effects/fx/TAPainter.h"

#include <algorithm>
#include <vector>

namespace {

using namespace engine;

constexpr int kSize = 512;
constexpr Vector2 kFrom(0.1f, 0.45f);
constexpr Vector2 kTo(0.9f, 0.55f);

/// A dirty texture: nothing painted yet, so that the first update tests every texel.
const Texture2D& Dirty() {
    static const Handle<Texture2D> texture = [] {
        const Handle<Texture2D> made = CreateObject<Texture2D>(kSize, kSize, TextureFormat::RGBA32, false, true);
        made->SetPixels(std::vector<Color>(kSize * kSize, Color::White()));
        return made;
    }();
    return *texture;
}

void OneUpdate(benchmark::State& state) {
    PainterCoverage coverage;
    for (auto _ : state) {
        state.PauseTiming();
        // Rebuilt for each iteration, because a texel that is already painted would be cheaper.
        coverage.Build(Dirty());
        state.ResumeTiming();
        benchmark::DoNotOptimize(coverage.Paint(kFrom, kTo, kSize, kSize));
    }
}

/// The same capsule test over a plain array of bytes.
void OverABitArray(benchmark::State& state) {
    std::vector<uint8_t> flags(kSize * kSize);
    for (auto _ : state) {
        state.PauseTiming();
        std::ranges::fill(flags, 0);
        state.ResumeTiming();
        const Vector2 s = kTo - kFrom;
        const float length = s.Magnitude();
        // The floor avoids a division by zero when both ends of the stroke coincide.
        const Vector2 along = s / std::max(0.0001f, length);
        int painted = 0;
        for (int x = 0; x < kSize; ++x) {
            for (int y = 0; y < kSize; ++y) {
                uint8_t& flag = flags[static_cast<size_t>(x) * kSize + y];
                if (!flag) {
                    const Vector2 p(static_cast<float>(x) / kSize, static_cast<float>(y) / kSize);
                    const Vector2 fromA = p - kFrom;
                    const float t = Vector2::Dot(fromA, along);
                    // Within the stroke's length the distance to its line counts, and around each
                    // end a disc. The squared radius 0.005 is about 0.071, or 36 texels. Texel
                    // 256, 256 is at 0.5, 0.5, exactly on the line, so it is painted.
                    flag = (t > 0 && t * t < length * length && (fromA - along * t).SqrMagnitude() < 0.005f) ||
                           fromA.SqrMagnitude() < 0.005f || (p - kTo).SqrMagnitude() < 0.005f;
                }
                // Texels painted earlier count too, so the sum is the total coverage.
                painted += flag;
            }
        }
        benchmark::DoNotOptimize(static_cast<float>(painted) / kSize / kSize);
    }
}

const bench::Comparison kPainter("render/painter", 1.5, OneUpdate, OverABitArray);

}  // namespace
