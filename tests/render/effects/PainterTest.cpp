#include "engine/graphics/Texture2D.h"
#include "render/effects/fx/TAPainter.h"
#include "tests/engine/scene/support/FreshScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace engine;

constexpr int kSize = 100;

Handle<Texture2D> Filled(float alpha) {
    const Handle<Texture2D> texture = CreateObject<Texture2D>(kSize, kSize, TextureFormat::RGBA32, false, true);
    const std::vector<Color> pixels(kSize * kSize, Color(1, 1, 1, alpha));
    texture->SetPixels(pixels);
    return texture;
}

/// Texels, in whole texel units, within √50 of the segment from a to b: 0.005 of the texture squared.
int CapsuleTexels(Vector2 a, Vector2 b) {
    int count = 0;
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            const Vector2 p(static_cast<float>(x), static_cast<float>(y));
            const Vector2 s = b - a;
            const float lengthSquared = Vector2::Dot(s, s);
            const float t = lengthSquared > 0 ? std::clamp(Vector2::Dot(p - a, s) / lengthSquared, 0.0f, 1.0f) : 0;
            const Vector2 nearest = a + s * t;
            count += (p - nearest).SqrMagnitude() < 50 ? 1 : 0;
        }
    }
    return count;
}

TEST(PainterTest, AStrokeCoversTheCapsuleAroundTheLastSegment) {
    const test::FreshScene fresh;
    const Handle<Texture2D> dirty = Filled(1);
    PainterCoverage coverage;
    coverage.Build(*dirty);
    // A tap paints the disc around its point. The places lie off the texel grid, so that no texel sits on an edge.
    const float tap = coverage.Paint({0.503f, 0.503f}, {0.503f, 0.503f}, kSize, kSize);
    EXPECT_NEAR(tap * kSize * kSize, CapsuleTexels({50.3f, 50.3f}, {50.3f, 50.3f}), 0.5f);
    // A drag adds its capsule; what was painted stays.
    const float drag = coverage.Paint({0.203f, 0.303f}, {0.803f, 0.303f}, kSize, kSize);
    EXPECT_NEAR(drag * kSize * kSize,
                CapsuleTexels({50.3f, 50.3f}, {50.3f, 50.3f}) + CapsuleTexels({20.3f, 30.3f}, {80.3f, 30.3f}), 0.5f);
    EXPECT_GT(coverage.Paint({0.9f, 0.9f}, {0.9f, 0.9f}, kSize, kSize), drag);
    DestroyImmediate(dirty);
}

TEST(PainterTest, AnAlreadyClearTextureCountsAsPainted) {
    const test::FreshScene fresh;
    const Handle<Texture2D> clear = Filled(0);
    PainterCoverage coverage;
    coverage.Build(*clear);
    EXPECT_FLOAT_EQ(coverage.Paint({}, {}, kSize, kSize), 1);
    DestroyImmediate(clear);
}

}  // namespace
