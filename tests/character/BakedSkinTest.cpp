#include <gmock/gmock.h>

#include <memory>

#include "character/baked/TAInstancedAnimationManager.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;
using test::LooksLike;

constexpr int kSize = 64;

/// Two frames of one bone: at rest, and 30 pixels to the right of it.
Handle<Texture2D> TwoFrames() {
    const Handle<Texture2D> baked = CreateObject<Texture2D>(2, 4, TextureFormat::RGBAHalf, false, true);
    baked->SetFilterMode(FilterMode::Point);
    const float step = 30.0f / 16;  // In the quad's own units, which are 16 pixels.
    for (int row = 0; row < 4; ++row) {
        Color rest;
        rest[row] = 1;
        Color moved = rest;
        if (row == 0) {
            moved.a = step;
        }
        baked->SetPixel(0, row, rest);
        baked->SetPixel(1, row, moved);
    }
    baked->Apply();
    return baked;
}

class BakedSkinTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    BakedSkinTest() : PipelineStage(kSize, kSize) { AddSun({0, 0, 1}); }

    /// A quad of 16 pixels whose lower left corner is at `corner`, at its own frame.
    MeshRenderer& Member(Material& material, Vector2 corner, float frameIndex) {
        MeshRenderer& quad = AddQuad({corner.x, corner.y, 16, 16}, material);
        MaterialPropertyBlock block;
        block.SetFloat("_FrameIndex", frameIndex);
        quad.SetPropertyBlock(block);
        return quad;
    }
};

TEST_F(BakedSkinTest, EachMemberOfACrowdStandsAtItsOwnFrame) {
    Material& material = NewMaterial("character/BakedSkin.shader");
    bool isSet = false;
    std::make_shared<TAInstancedAnimationManager>()->SetAnimationTexWithExr(
        TwoFrames(), {&material}, 2, 4, [&](bool done) { isSet = done; }, false);
    ASSERT_TRUE(isSet);
    // The first frame's column begins half a texel in; the second is the last, which is read at its near edge.
    Member(material, {4, 8}, 0.5f / 2);
    Member(material, {4, 40}, 1.0f / 2);
    RunFrame();
    Screenshot("baked-crowd");
    const auto shows = [](int x, int y) { return !testing::Matches(LooksLike(Color::Black()))(Pixel(x, y)); };
    EXPECT_TRUE(shows(12, 16)) << "the first stands where it was put";
    EXPECT_FALSE(shows(42, 16));
    EXPECT_FALSE(shows(12, 48)) << "the second has moved on by its frame";
    EXPECT_TRUE(shows(42, 48));
}

}  // namespace
