/*
 * Runs a dissolve on a skinned model and checks the materials it swaps in, the picture at chosen
 * thresholds, and what is left afterwards. Setting m_testTrigger starts the effect on the next
 * frame, m_Dissolve then drives it, and clearing m_testTrigger_2nd ends it. An ended dissolve
 * removes the model, whereas calling OnDissolveEnd or destroying the controller puts the original
 * materials back. The last test starts the effect on an object without a renderer, where it must
 * log and do no harm.
 */
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "render/effects/fx/TREffect_DissolveCtrl.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;
using test::LooksLike;

class DissolveTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    DissolveTest() {
        AddSun({0, 0, 1});
        // A model over the whole screen, of three slots, whose colours tell them apart.
        MeshRenderer& quad = AddQuad({0, 0, 64, 64}, Lit(Color::Red()));
        const Handle<Mesh> mesh = quad.GetComponent<MeshFilter>()->SharedMesh();
        model = GameObject::Create("Model");
        // A reference into the quad's transform, so the pose has to be copied before the quad is
        // destroyed below. The mesh is shared and stays usable after that.
        const Transform& placed = *quad.GetTransform();
        model->GetTransform()->SetLocalPose(placed.LocalPosition(), placed.LocalRotation(), placed.LocalScale());
        DestroyImmediate(quad.GetGameObject());
        renderer = model->AddComponent<SkinnedMeshRenderer>();
        renderer->SetSharedMesh(mesh);
        origins = {&Lit(Color::Red()), &Lit(Color::Green()), &Lit(Color::Blue())};
        // An arbitrary marker value, used later to show that the dissolve material takes over the
        // properties of the original.
        origins[0]->SetFloat("_Glow", 7);
        // One slot is enough for the picture tests; the test of several slots assigns all of
        // origins itself.
        renderer->SetSharedMaterials({origins[0]});
        // Its left half lies lower in the noise than its right.
        noise = CreateObject<Texture2D>(2, 1, TextureFormat::RGBA32, false, true);
        noise->SetFilterMode(FilterMode::Point);
        // Point filtering keeps the two texels apart, so the left half of the screen reads 0.2 and
        // the right half 0.8 with no ramp between them.
        noise->SetPixel(0, 0, Color(0.2f, 0.2f, 0.2f, 1));
        noise->SetPixel(1, 0, Color(0.8f, 0.8f, 0.8f, 1));
        noise->Apply();
        dissolve = model->AddComponent<TREffect_DissolveCtrl>();
        dissolve->m_DissolveShader = NewMaterial("scene/Dissolve.shader").GetShader();
        dissolve->m_DissolveMap = noise;
        dissolve->m_EdgeColor = Color::Yellow();
        dissolve->m_Edge = 0.1f;
        // The controller's first frame runs with all its inputs in place and no trigger set, so
        // each test starts from an idle effect.
        RunFrame();
    }

    Handle<GameObject> model;
    Handle<SkinnedMeshRenderer> renderer;
    std::vector<Handle<Material>> origins;
    Handle<Texture2D> noise;
    Handle<TREffect_DissolveCtrl> dissolve;
};

TEST_F(DissolveTest, ADissolveEatsTheModelAndRemovesIt) {
    EXPECT_THAT(Pixel(16, 32), LooksLike(Color::Red(), 40));
    dissolve->m_testTrigger = true;
    RunFrame();
    ASSERT_EQ(renderer->SharedMaterials().size(), 1u);
    EXPECT_NE(renderer->SharedMaterials()[0], origins[0]);
    EXPECT_FLOAT_EQ(renderer->SharedMaterials()[0]->GetFloat("_Glow"), 7);
    // The material has changed but the picture has not: nothing is eaten until m_Dissolve rises.
    EXPECT_THAT(Pixel(16, 32), LooksLike(Color::Red(), 40));

    // Half way, the lower half of the noise is gone and the rest shows, with no edge within reach.
    dissolve->m_Dissolve = 0.5f;
    // At 0.5 the left half, at 0.2, lies below the threshold and vanishes. The right half, at 0.8,
    // lies 0.3 above it, beyond the edge width of 0.1.
    RunFrame();
    Screenshot("effects-dissolve-half");
    EXPECT_THAT(Pixel(16, 32), LooksLike(Color::Black()));
    EXPECT_THAT(Pixel(48, 32), LooksLike(Color::Red(), 40));
    // Near the right half's value, its edge glows.
    dissolve->m_Dissolve = 0.75f;
    RunFrame();
    // Now 0.8 is only 0.05 above the threshold of 0.75, inside the edge width. Red alone has no
    // green to speak of, so green shows the yellow edge.
    EXPECT_GT(Pixel(48, 32).g, 0.5f);

    // Clearing the flag while the dissolve runs ends it, and the whole model object is gone after
    // the next frame.
    dissolve->m_testTrigger_2nd = false;
    RunFrame();
    EXPECT_FALSE(model);
}

TEST_F(DissolveTest, EachSlotGetsADissolveMaterialWithItsOwnProperties) {
    renderer->SetSharedMaterials(origins);
    // Clearing the running flag while none runs does nothing.
    dissolve->m_testTrigger_2nd = false;
    RunFrame();
    ASSERT_TRUE(model);
    dissolve->m_testTrigger = true;
    RunFrame();
    // Taken once and reused below, so the later checks also show that the running effect updates
    // these same materials instead of making new ones.
    const std::vector<Handle<Material>> swapped = renderer->SharedMaterials();
    ASSERT_EQ(swapped.size(), 3u);
    for (size_t i = 0; i < swapped.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(swapped[i]->GetShader(), dissolve->m_DissolveShader);
        EXPECT_EQ(swapped[i]->GetColor("_Color"), origins[i]->GetColor("_Color"));
        // The noise is wrapped as a handle to the base Texture, the type that GetTexture returns,
        // so that the two compare.
        EXPECT_EQ(swapped[i]->GetTexture("_DissolveTex"), Handle<Texture>(noise.Get()));
    }
    dissolve->m_Dissolve = 0.3f;
    RunFrame();
    for (const Handle<Material>& material : swapped) {
        // The value reaches the material of each slot, not just the first.
        EXPECT_FLOAT_EQ(material->GetFloat("_Dissolve"), 0.3f);
    }
    // Called directly and checked before another frame runs: the renderer has its original
    // materials again, in their old order.
    dissolve->OnDissolveEnd();
    EXPECT_EQ(renderer->SharedMaterials(), origins);
}

TEST_F(DissolveTest, AControllerRemovedWhileItRunsGivesTheModelItsMaterialsBack) {
    dissolve->m_testTrigger = true;
    RunFrame();
    ASSERT_NE(renderer->SharedMaterials()[0], origins[0]);
    // Only the component goes, not the object. The model must survive this, unlike after a
    // dissolve that ends by its flag.
    DestroyImmediate(dissolve.Get());
    RunFrame();
    ASSERT_TRUE(model);
    EXPECT_EQ(renderer->SharedMaterials(), std::vector<Handle<Material>>{origins[0]});
    EXPECT_THAT(Pixel(16, 32), LooksLike(Color::Red(), 40));
}

TEST(DissolveAloneTest, WithoutASkinnedRendererTheStartIsLoggedAndNothingEnds) {
    const test::FreshScene fresh;
    test::LogCapture log;
    const Handle<GameObject> object = GameObject::Create("Bare");
    TREffect_DissolveCtrl& dissolve = *object->AddComponent<TREffect_DissolveCtrl>();
    dissolve.m_testTrigger = true;
    test::PipelineStage::RunFrame();
    EXPECT_TRUE(log.Contains("Bare MeshRenderer Not Found while Dissolve Effect!!"));
    // The running flag goes up although no materials were stored, so the empty m_originMaterials
    // is what tells this case apart.
    EXPECT_TRUE(dissolve.m_testTrigger_2nd);
    EXPECT_TRUE(dissolve.m_originMaterials.empty());
    // Ending such a run must not remove the object, as it would for a model that was really
    // dissolving.
    dissolve.m_testTrigger_2nd = false;
    test::PipelineStage::RunFrame();
    EXPECT_TRUE(object);
}

}  // namespace
