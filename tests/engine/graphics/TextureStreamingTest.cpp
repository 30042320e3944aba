#include "engine/base/MainThread.h"
#include "engine/base/WorkerPool.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/TextureStreaming.h"
#include "engine/graphics/texture/ImageCodecs.h"
#include "engine/graphics/texture/StreamingPlan.h"
#include "engine/scene/FrameLoop.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/graphics/BareTarget.h"
#include "tests/engine/scene/support/FreshScene.h"

#include <array>

namespace engine {
namespace {

using test::BareTarget;
using test::MaterialShowing;
using test::Shows;

constexpr std::int64_t kMegabyte = 1 << 20;

// Levels of 4, 1, 0.25 and 0.0625 MB, as those of a 1024 x 1024 RGBA picture to its 128 x 128 level.
constexpr std::array<std::int64_t, 4> kLevels = {4 * kMegabyte, kMegabyte, kMegabyte / 4, kMegabyte / 16};

StreamingNeed Need(int needed, float view, int loaded = 0) {
    return {.levelBytes = kLevels, .neededLevel = needed, .view = view, .loadedLevel = loaded};
}

TEST(StreamingPlan, HoldsTheBudgetByDroppingTheLevelsOfTheLeastInViewFirst) {
    const test::FreshScene fresh;
    const std::array needs = {Need(0, 0.5f), Need(0, 0.1f), Need(0, 1)};
    const struct {
        std::int64_t budget;
        std::vector<int> levels;
    } cases[] = {
        {16 * kMegabyte, {0, 0, 0}},
        // 15.94 MB wanted. The least in view, the second, goes first: one level frees 4 MB, two 5.
        {14 * kMegabyte, {0, 1, 0}},
        {11 * kMegabyte, {0, 2, 0}},
        // Then the first, which is less in view than the third.
        {9 * kMegabyte, {1, 2, 0}},
        // Nothing is ever more than two levels coarser: beyond that the budget gives.
        {1 * kMegabyte, {2, 2, 2}},
        {0, {2, 2, 2}},
    };
    for (const auto& [budget, levels] : cases) {
        const std::vector<int> plan = PlanStreamedLevels(needs, {.budgetBytes = budget, .maxLevelReduction = 2});
        EXPECT_EQ(plan, levels) << budget;
        std::int64_t total = 0;
        for (size_t i = 0; i < plan.size(); ++i) {
            total += BytesFrom(kLevels, plan[i]);
        }
        EXPECT_TRUE(total <= budget || plan == std::vector<int>(3, 2)) << budget;
    }
}

TEST(StreamingPlan, FollowsTheUsesWithinTheReductionAndTheMasterLimit) {
    const test::FreshScene fresh;
    const struct {
        StreamingNeed need;
        StreamingLimits limits;
        int level;
    } cases[] = {
        // A far use asks for a coarse level; the reduction bounds it.
        {Need(1, 0.2f), {.budgetBytes = INT64_MAX, .maxLevelReduction = 2}, 1},
        {Need(3, 0.01f), {.budgetBytes = INT64_MAX, .maxLevelReduction = 2}, 2},
        {Need(3, 0.01f), {.budgetBytes = INT64_MAX, .maxLevelReduction = 0}, 0},
        // The master limit skips levels of all, and the reduction counts from there.
        {Need(0, 1), {.budgetBytes = INT64_MAX, .maxLevelReduction = 2, .masterLimit = 1}, 1},
        {Need(3, 0.01f), {.budgetBytes = INT64_MAX, .maxLevelReduction = 1, .masterLimit = 1}, 2},
        {Need(0, 1), {.budgetBytes = 0, .maxLevelReduction = 2, .masterLimit = 1}, 3},
        {Need(0, 1), {.budgetBytes = 0, .maxLevelReduction = 2, .masterLimit = 9}, 3},
        // A texture that nothing drew drops to its coarsest level, or keeps what it has.
        {Need(StreamingNeed::kNotInUse, 0, 1), {.budgetBytes = INT64_MAX, .maxLevelReduction = 2}, 2},
        {Need(StreamingNeed::kNotInUse, 0, 1),
         {.budgetBytes = INT64_MAX, .maxLevelReduction = 2, .discardUnusedLevels = false},
         1},
    };
    for (const auto& [need, limits, level] : cases) {
        EXPECT_EQ(PlanStreamedLevels(std::array{need}, limits), std::vector{level})
            << need.neededLevel << " with reduction " << limits.maxLevelReduction << ", limit " << limits.masterLimit;
    }
}

/// 8 x 8, red but for a blue corner at the bottom left: level 0 shows the corner, level 2 (2 x 2) a mix of both.
std::string CornerPng() {
    Bitmap picture(8, 8);
    for (int i = 0; i < 64; ++i) {
        picture.SetPixel(i % 8, i / 8, i % 8 < 2 && i / 8 < 2 ? Color::Blue() : Color::Red());
    }
    return EncodePng(picture);
}

/// The draws of the frame being run: each material sampled, and reported as drawn that many pixels across.
std::vector<std::pair<Material*, float>> s_draws;
BareTarget* s_target = nullptr;

void DrawInFrame() {
    for (const auto& [material, pixels] : s_draws) {
        TextureStreaming::NoteDrawn(*material, nullptr, pixels);
        s_target->Shade(*material);
    }
}

/// Streams with one texture loaded from a bundle, and runs frames in which the draws report themselves.
class StreamedTexture : public test::FreshSceneTest {
protected:
    void SetUp() override {
        TextureStreaming::Configure({.enabled = true, .budgetBytes = kMegabyte, .maxLevelReduction = 2});
        gpuBefore = TextureMemory::GpuBytes();
        content.Add("Corner.png", CornerPng()).Add("Other.png", CornerPng());
        texture = &content.Load<Texture2D>("Corner.png");
        texture->SetFilterMode(FilterMode::Point);
        material = &MaterialShowing("uniform sampler2D _MainTex;", "texture(_MainTex, vec2(0.05, 0.05))");
        material->SetMainTexture(texture);
        s_target = &target;
        FrameLoop::AddStep(Phase::Render, &DrawInFrame);
    }

    void TearDown() override {
        FrameLoop::RemoveStep(Phase::Render, &DrawInFrame);
        s_draws.clear();
        content.Unload();
        TextureStreaming::Update();
        Texture::SetMasterTextureLimit(0);
        TextureStreaming::Configure({});
    }

    /// Two frames with these draws, so that the reads that the first starts arrive in the second.
    static void Frames(std::vector<std::pair<Material*, float>> draws) {
        s_draws = std::move(draws);
        for (int frame = 0; frame < 2; ++frame) {
            FrameLoop::RunFrame(1.0 / 60);
            WorkerPool::Shared().WaitUntilIdle();
        }
    }

    void Frames(float pixels) {
        Frames(pixels > 0 ? std::vector{std::pair{material, pixels}} : std::vector<std::pair<Material*, float>>());
    }

    test::PackedContent content;
    BareTarget target;
    std::int64_t gpuBefore = 0;
    Texture2D* texture = nullptr;
    Material* material = nullptr;
};

TEST_F(StreamedTexture, LoadsTheLevelsOfItsLargestUseAndDropsThemWhenFar) {
    ASSERT_TRUE(texture->IsStreamed());
    EXPECT_EQ(texture->Width(), 8);
    EXPECT_EQ(texture->MipmapCount(), 4);
    EXPECT_EQ(texture->StreamedLevel(), 2);
    EXPECT_THAT(target.Shade(*material), testing::Not(Shows(Color::Blue())));
    EXPECT_EQ(texture->HeldBytes(), 0);

    // 8 pixels across show 8 texels: level 0, with a level to spare, down to the coarsest that the reduction allows.
    const struct {
        float pixels;
        int level;
    } steps[] = {{8, 0}, {2, 1}, {1, 2}, {0, 2}, {16, 0}, {0.01f, 2}, {1.5f, 1}, {64, 0}};
    for (const auto& [pixels, level] : steps) {
        Frames(pixels);
        EXPECT_EQ(texture->StreamedLevel(), level) << pixels;
    }
    EXPECT_THAT(target.Shade(*material), Shows(Color::Blue()));
    EXPECT_EQ(texture->HeldBytes(), 0);
    // 8 x 8, 4 x 4, 2 x 2 and 1 x 1 of 4 bytes.
    EXPECT_EQ(TextureStreaming::GetStatistics().streamedBytes, 340);
    EXPECT_EQ(TextureStreaming::GetStatistics().requestsInFlight, 0);
}

TEST_F(StreamedTexture, GivesTheLeastInViewLessWithinTheBudgetAndTheMasterLimit) {
    Texture2D& other = content.Load<Texture2D>("Other.png");
    Material& otherMaterial = MaterialShowing("uniform sampler2D _MainTex;", "texture(_MainTex, vec2(0.05, 0.05))");
    otherMaterial.SetMainTexture(&other);
    TextureStreaming::Configure({.enabled = true, .budgetBytes = 400, .maxLevelReduction = 2});
    const auto both = [&](float otherPixels) { Frames({{material, 8}, {&otherMaterial, otherPixels}}); };
    // Both would take all 340 bytes; the other, drawn smaller, keeps 20 of them.
    both(4);
    EXPECT_EQ(texture->StreamedLevel(), 0);
    EXPECT_EQ(other.StreamedLevel(), 2);
    EXPECT_EQ(TextureStreaming::GetStatistics().streamedBytes, 360);
    // Drawn larger, it takes the place of the first.
    both(32);
    EXPECT_EQ(texture->StreamedLevel(), 2);
    EXPECT_EQ(other.StreamedLevel(), 0);

    // The master limit skips a level of each first; then the budget holds without dropping more.
    Texture::SetMasterTextureLimit(1);
    both(32);
    EXPECT_EQ(texture->StreamedLevel(), 1);
    EXPECT_EQ(other.StreamedLevel(), 1);
    EXPECT_THAT(target.Shade(otherMaterial), testing::Not(Shows(Color::Blue())));
    Texture::SetMasterTextureLimit(3);
    both(32);
    EXPECT_EQ(texture->StreamedLevel(), 3);
}

TEST_F(StreamedTexture, ReadsNoMoreTexturesAtOnceThanItsFileRequestsAllow) {
    Texture2D& other = content.Load<Texture2D>("Other.png");
    Material& otherMaterial = MaterialShowing("uniform sampler2D _MainTex;", "texture(_MainTex, vec2(0.05, 0.05))");
    otherMaterial.SetMainTexture(&other);
    TextureStreaming::Configure(
        {.enabled = true, .budgetBytes = kMegabyte, .maxLevelReduction = 2, .maxFileRequests = 1});
    s_draws = {{material, 8}, {&otherMaterial, 8}};
    // Both want their finest levels; one is read at a time, the other once the first has arrived.
    const int levels[][2] = {{2, 2}, {0, 2}, {0, 0}};
    for (const auto& [first, second] : levels) {
        FrameLoop::RunFrame(1.0 / 60);
        EXPECT_EQ(texture->StreamedLevel(), first);
        EXPECT_EQ(other.StreamedLevel(), second);
        EXPECT_EQ(TextureStreaming::GetStatistics().requestsInFlight, first + second > 0 ? 1 : 0);
        WorkerPool::Shared().WaitUntilIdle();
    }
}

TEST_F(StreamedTexture, ReadsItsPixelsBackWholeWhenAskedAndFreesAllWhenUnloaded) {
    Frames(1);
    EXPECT_EQ(texture->GetPixel(0, 0), Color::Blue());
    EXPECT_FALSE(texture->IsStreamed());
    EXPECT_EQ(texture->StreamedLevel(), 0);
    EXPECT_EQ(texture->GetPixels(2).size(), 4u);
    Frames(1);
    EXPECT_FALSE(texture->IsStreamed());
    EXPECT_THAT(target.Shade(*material), Shows(Color::Blue()));

    Texture2D& other = content.Load<Texture2D>("Other.png");
    ASSERT_TRUE(other.IsStreamed());
    // A read in flight for a texture that goes is dropped.
    material->SetMainTexture(&other);
    s_draws = {{material, 8}};
    FrameLoop::RunFrame(1.0 / 60);
    EXPECT_EQ(TextureStreaming::GetStatistics().requestsInFlight, 1);
    s_draws.clear();
    content.Unload();
    WorkerPool::Shared().WaitUntilIdle();
    FrameLoop::RunFrame(1.0 / 60);
    EXPECT_EQ(TextureStreaming::GetStatistics().requestsInFlight, 0);
    EXPECT_EQ(TextureStreaming::GetStatistics().streamedTextures, 0);
    EXPECT_EQ(TextureMemory::GpuBytes(), gpuBefore);
}

TEST(TextureStreaming, LeavesTexturesWholeWhileOff) {
    const test::FreshScene fresh;
    test::PackedContent content({{"Corner.png", CornerPng()}, {"Later.png", CornerPng()}});
    Texture2D& texture = content.Load<Texture2D>("Corner.png");
    EXPECT_FALSE(texture.IsStreamed());
    EXPECT_EQ(texture.HeldBytes(), 340);
    // Turned on later, it leaves what is loaded whole; turned off again, it gives every streamed texture all its
    // levels back.
    TextureStreaming::Configure({.enabled = true, .maxLevelReduction = 2});
    FrameLoop::RunFrame(1.0 / 60);
    EXPECT_FALSE(texture.IsStreamed());
    Texture2D& later = content.Load<Texture2D>("Later.png");
    EXPECT_TRUE(later.IsStreamed());
    EXPECT_EQ(later.StreamedLevel(), 2);
    EXPECT_EQ(later.HeldBytes(), 20);
    TextureStreaming::Configure({});
    FrameLoop::RunFrame(1.0 / 60);
    WorkerPool::Shared().WaitUntilIdle();
    FrameLoop::RunFrame(1.0 / 60);
    EXPECT_EQ(later.StreamedLevel(), 0);
    content.Unload();
}

}  // namespace
}  // namespace engine
