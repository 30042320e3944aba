/*
 * Checks how rectangles and soft masks cut off things that are drawn by renderers instead of by
 * the canvas, and how a masked column is revealed over time. The clipping mask passes its
 * rectangle to the renderers below it, through property blocks or through materials, and several
 * tests read these values back directly. The others sample a few pixels with Look, where r, b and
 * k stand for red, blue and black. A renderer added after the mask is not clipped until the mask
 * collects its renderers, by RefreshCliping or after a set number of clipping passes.
 */
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/canvas/layout/ContentSizeFitter.h"
#include "engine/canvas/layout/LinearLayoutGroups.h"
#include "engine/canvas/masks/SoftMask.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/masks/MWMeshRenderQueue.h"
#include "ui/masks/MWParticleRectMask2D.h"
#include "ui/masks/MaskEffect.h"
#include "ui/masks/SoftMaskableParticles.h"

using namespace engine;
using namespace test;
using Morwen::UI::MWParticleRectMask2D;

namespace {

// Particles and meshes are drawn by the stage's camera, so the canvas is drawn through the same
// camera, and the fixture's backdrop is removed to leave black behind them. The stage is a member
// and therefore ready when the constructor asks for its camera.
class ParticleMasksTest : public UiFixture {
protected:
    ParticleMasksTest() {
        DestroyImmediate(backdrop->GetGameObject());
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(&stage.GetCamera());
        material.SetMainColor(Color::Red());
        RunFrame();
    }

    /// One particle, by default one that covers the screen.
    void AddParticle(const Component& parent, float size = 300) {
        const auto particles = GameObject::Create("Spark")->AddComponent<ParticleSystem>();
        // The spark takes its parent's place, as it does not keep its world position. At the
        // default size of 300 it covers the 100 x 100 screen from wherever the parent stands on
        // it.
        particles->GetTransform()->SetParent(parent.GetTransform(), false);
        particles->GetGameObject()->GetOrAddComponent<ParticleSystemRenderer>()->SetSharedMaterial(&material);
        particles->settings.startSize = {size, size};
        particles->settings.shape.radius = 0;  // Born at its object's place.
        particles->settings.startSpeed = {0, 0};
        // Emitted last, because a particle gets its size, place and speed when it is born.
        particles->Emit(1);
    }

    Stage stage{100, 100};
    Material& material = UiMaterial("Particle.shader");
};

TEST_F(ParticleMasksTest, ParticlesAreClippedToAMovingRectangle) {
    MWParticleRectMask2D& mask = Expose("mask", Add<MWParticleRectMask2D>({20, 20, 30, 30}));
    AddParticle(mask);
    // The mask spans 20 to 50 both ways. The first two points lie inside it, the third just right
    // of it and the fourth just above it.
    const auto look = [] { return Look({{21, 35}, {48, 35}, {52, 35}, {35, 52}}); };
    EXPECT_EQ(look(), "rrrr");
    lua.Run("mask:RefreshCliping()");
    EXPECT_EQ(look(), "rrkk");
    // Now the mask spans x 30 to 60, so the first point drops out and the third comes in. The
    // rectangle follows the move without another RefreshCliping.
    mask.GetTransform()->Translate({10, 0, 0});
    EXPECT_EQ(look(), "krrk");
    mask.SetEnabled(false);
    EXPECT_EQ(look(), "rrrr");
}

TEST_F(ParticleMasksTest, ANewRectangleHasTheRenderersCollectedAfterSoManyPasses) {
    MWParticleRectMask2D& mask = Add<MWParticleRectMask2D>({20, 20, 30, 30});
    RectTransform& other = AddRect({0, 0, 60, 60});
    const GameLog log;
    for (const int passes : {3, 8}) {
        // A spark that comes after the mask has collected its renderers.
        AddParticle(mask);
        const Handle<ParticleSystemRenderer> spark = mask.GetComponentsInChildren<ParticleSystemRenderer>().back();
        mask.m_renderNum = passes;
        // Changing the rectangle starts the count of passes again, so each round begins at zero
        // with a spark that the mask has not collected yet.
        mask.ChangeRectTransform(&other);
        std::vector<bool> written;
        for (int pass = 1; pass <= passes; ++pass) {
            mask.PerformClipping();
            MaterialPropertyBlock block;
            spark->GetPropertyBlock(block);
            written.push_back(block.GetFloat("_ClipStatus") == 1);
        }
        // One true entry, and that the last one, means that the earlier passes left the spark
        // alone: a round of 3 gives false, false, true.
        EXPECT_EQ(std::ranges::count(written, true), 1) << passes;
        EXPECT_TRUE(written.back()) << "collected in pass " << passes;
        // The flag is expected to be off after the round of 3 and on after the round of 8.
        EXPECT_EQ(mask.m_debug, passes >= 6) << passes;
    }
    EXPECT_TRUE(log.Contains("MWParticleRectMask2D PerformClipping 3:"));
}

TEST_F(ParticleMasksTest, AMeshRendererHasTheRectangleWrittenIntoItsOwnOrItsSharedMaterial) {
    MWParticleRectMask2D& mask = Add<MWParticleRectMask2D>({20, 20, 30, 30});
    const auto addMesh = [&] {
        const Handle<MeshRenderer> renderer = GameObject::Create("Mesh")->AddComponent<MeshRenderer>();
        renderer->GetTransform()->SetParent(mask.GetTransform(), false);
        renderer->SetSharedMaterial(&material);
        return renderer;
    };
    const Handle<MeshRenderer> own = addMesh();
    const Handle<MeshRenderer> shared = addMesh();
    // This writes the rectangle into each renderer's property block and leaves the material as it
    // was. The two asserts below make sure that the values differ, since the later comparisons
    // would otherwise prove nothing.
    mask.RefreshCliping();
    MaterialPropertyBlock block;
    own->GetPropertyBlock(block);
    const Vector4 clipped = block.GetVector("_ClipRect");
    ASSERT_NE(clipped, Vector4::Zero());
    const Vector4 untouched = material.GetVector("_ClipRect");
    ASSERT_NE(untouched, clipped);

    mask.NotifyModifyMaterial(*own);
    EXPECT_NE(own->SharedMaterial(), Handle<Material>(&material)) << "the renderer has a copy of its own";
    EXPECT_EQ(own->SharedMaterial()->GetVector("_ClipRect"), clipped);
    EXPECT_EQ(material.GetVector("_ClipRect"), untouched);

    // From here on the rectangle goes into the shared material itself, which every user of that
    // material sees. The check that the material was untouched therefore has to come before this.
    mask.m_UseShareMaterial = true;
    mask.NotifyModifyMaterial(*shared);
    EXPECT_EQ(shared->SharedMaterial(), Handle<Material>(&material));
    EXPECT_EQ(material.GetVector("_ClipRect"), clipped);
}

TEST_F(ParticleMasksTest, AMeshRenderQueueHasItsMeshClippedWhenItStarts) {
    MWParticleRectMask2D& mask = Add<MWParticleRectMask2D>({20, 20, 30, 30});
    // The holder stands between the mask and the mesh, so the mask has to be found further up than
    // the direct parent.
    const Handle<GameObject> holder = GameObject::Create("Holder");
    holder->GetTransform()->SetParent(mask.GetTransform(), false);
    const Handle<MeshRenderer> mesh = GameObject::Create("Mesh")->AddComponent<MeshRenderer>();
    mesh->GetTransform()->SetParent(holder->GetTransform(), false);
    mesh->SetSharedMaterial(&material);
    mesh->GetGameObject()->AddComponent<MWMeshRenderQueue>();
    // Alone, with no region above, it does nothing.
    const Handle<MeshRenderer> alone = GameObject::Create("Alone")->AddComponent<MeshRenderer>();
    alone->SetSharedMaterial(&material);
    alone->GetGameObject()->AddComponent<MWMeshRenderQueue>();
    // The queue does its work when it starts, which takes a frame. The mesh then has a copy of the
    // material with the rectangle in it, while the shared one is unchanged.
    RunFrame();
    EXPECT_NE(mesh->SharedMaterial(), Handle<Material>(&material));
    EXPECT_NE(mesh->SharedMaterial()->GetVector("_ClipRect"), material.GetVector("_ClipRect"));
    EXPECT_EQ(alone->SharedMaterial(), Handle<Material>(&material));
}

TEST_F(ParticleMasksTest, ParticlesInAScrollViewAreClippedToItsViewport) {
    // The viewport spans x 30 to 70 and y 20 to 80; its content is 200 high, with its top at the viewport's top.
    ScrollRect& view = AddControl<ScrollRect>({30, 20, 40, 60});
    // The view's own image is made clear so that the points without a spark read as black.
    view.GetComponent<Image>()->SetColor(Color::Clear());
    view.horizontal = false;
    // Measured from the view's lower left corner: the content's bottom is at 20 - 140 = -120 and
    // its top at -120 + 200 = 80, level with the viewport's top.
    view.content = &AddRect({0, -140, 40, 200}, &view);
    // A 30-unit spark whose centre is 20 below the content's top: y 45 to 75.
    AddParticle(AddRect({5, 165, 30, 30}, view.content.Get()), 30);
    Expose("viewport", Attach<MWParticleRectMask2D>(view));
    lua.Run("viewport:RefreshCliping()");
    RunFrame();
    const auto look = [] { return Look({{50, 50}, {50, 68}, {50, 85}, {25, 60}}); };
    EXPECT_EQ(look(), "rrkk");

    // 14 of the 140 that the content can travel: the spark rises to y 59 to 89, past the viewport's top.
    view.SetVerticalNormalizedPosition(0.9f);
    RunFrame();
    EXPECT_EQ(look(), "krkk") << "the part above the viewport is cut off";
    Stage::Screenshot("particles_scrolled");
    // The point at y 85 turns red now, which shows that the spark did reach it and that the mask
    // had cut it off.
    view.GetComponent<MWParticleRectMask2D>()->SetEnabled(false);
    RunFrame();
    EXPECT_EQ(look(), "krrk") << "without the mask the spark shows there";
}

TEST_F(ParticleMasksTest, ParticlesTakePartInASoftMask) {
    Image& shape = AddImage({0, 0, 100, 100}, Color::White());
    // The sprite is solid in its left half and empty in its right half, so the spark may show at x
    // 20 but not at x 80. The mask's own graphic is hidden, or its white would mix with the red.
    shape.SetSprite(&MakeSprite({"w "}));
    Attach<SoftMask>(shape).SetShowMaskGraphic(false);
    SoftMaskableParticles& masked = Add<SoftMaskableParticles>({0, 0, 100, 100}, &shape);
    AddParticle(masked);
    masked.SetEnabled(false);
    masked.ExecuteEditorAction();
    masked.SetEnabled(true);
    EXPECT_EQ(Look({{20, 50}, {80, 50}}), "rk");
}

// The effect is a member, so it exists before the constructor adds the layout and the mask to the
// same object. The frame run at the end lets the layout place both blocks before a test starts to
// play.
class MaskEffectTest : public UiFixture {
protected:
    /// A red block above a blue one, laid out in a masked column of 100 x 100 that Lua knows as `effect`.
    MaskEffectTest() {
        Attach<ContentSizeFitter>(effect);
        Attach<VerticalLayoutGroup>(effect);
        Attach<RectMask2D>(effect);
        AddImage({0, 0, 100, 50}, Color::Red(), &effect);
        AddImage({0, 0, 100, 50}, Color::Blue(), &effect);
        RunFrame();
    }

    MaskEffect& effect = Expose("effect", Add<MaskEffect>({0, 0, 100, 100}));
};

TEST_F(MaskEffectTest, RevealsFromTheLeftWhenHorizontal) {
    lua.Run("effect.isHorizontal = true; effect.speed = 100; effect:Play()");
    // At 100 units a second, half a second opens 50 from the left: x 20 shows and x 80 does not.
    // After another 0.6 seconds the whole width of 100 is open.
    RunFramesFor(0.5);
    EXPECT_EQ(Look({{20, 75}, {80, 75}, {20, 25}, {80, 25}}), "rkbk");
    RunFramesFor(0.6);
    EXPECT_EQ(Look({{20, 75}, {97, 75}, {20, 25}, {97, 25}}), "rrbb");
}

TEST_F(MaskEffectTest, RevealsFromTheTopAndCallsOnce) {
    lua.Run("effect.speed = 100; effect:SetCallback(Noting('done')); effect:Play()");
    // 60 of the height is open, from the top down to y 40. The red block and the upper part of the
    // blue one show, and y 20 is still hidden.
    RunFramesFor(0.6);
    EXPECT_EQ(Look({{50, 90}, {50, 45}, {50, 20}}), "rbk");
    RunFramesFor(0.5);
    EXPECT_EQ(Look({{50, 90}, {50, 45}, {50, 1}}), "rbb");

    // Playing to the end a second time adds no call: the callback is used up by the first run.
    effect.Play();
    RunFramesFor(1.1);
    EXPECT_THAT(Calls(), testing::ElementsAre("done()"));
}

}  // namespace
