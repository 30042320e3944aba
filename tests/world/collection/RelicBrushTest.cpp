/*
 * Checks two ways of cleaning dirt off a relic: one paints the colours of mesh vertices, the other
 * paints into a mask texture that the relic's shader reads through a global. Both brushes are set
 * up with DoInit, paint only after Toggle(true), and take strokes in screen pixels through Draw.
 * The tests compare the brushes' own counts and textures with rendered pixels, where red means
 * dirty and a high green value means clean. The fixture prepares the shared CollectionData first,
 * because the relic's material copies come from there.
 */
#include <gtest/gtest.h>

#include "engine/device/Screen.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/drawing/Primitives.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"
#include "tests/support/LogCapture.h"
#include "world/features/collection/CollectionData.h"
#include "world/features/collection/CollectionMaskGenerator.h"
#include "world/features/collection/CollectionVertexColorPainter.h"

namespace {

using namespace engine;
using namespace BraskClient::Collection;
using test::LooksLike;

constexpr int kSize = 64;

/// A relic sphere of radius 2 at the origin in the relic shader, lit by a sun from the camera's side, and dirty all
/// over in red.
class Brush : public test::FreshSceneTest {
protected:
    Brush() {
        m_stage.LookAt({0, 0, -8}, {0, 0, 0});
        // The sun shines along +z, the way the camera looks, so the side that is painted is also
        // the lit one.
        test::PipelineStage::AddSun({0, 0, 1});
        Material& relicMaterial = m_stage.NewMaterial("collection/Relic.shader");
        relicMaterial.SetFloat("_DirtPercent", 1);
        // Pure red has no green, so the green channel alone tells dirty from clean in the pixel
        // checks.
        relicMaterial.SetColor("_DirtColor", Color(1, 0, 0));
        // Not metallic and fully rough keeps highlights from lifting the green of a dirty spot.
        relicMaterial.SetFloat("_Metallic", 0);
        relicMaterial.SetFloat("_Roughness", 1);
        m_relic = CreatePrimitive(PrimitiveType::Sphere);
        // The sphere primitive has a radius of 0.5, so a scale of 4 gives the radius of 2.
        m_relic->GetTransform()->SetLocalScale({4, 4, 4});
        m_relic->GetComponent<MeshRenderer>()->SetSharedMaterial(&relicMaterial);
        m_material = &relicMaterial;
        // Has to follow the material assignment, since it works on the materials the relic wears
        // at that moment.
        CollectionData::DoInit(m_relic, &m_stage.GetCamera());
    }

    // Runs a frame before reading, so that whatever a stroke has just changed is taken into the
    // picture.
    Color At(const Vector3& place) {
        FrameLoop::RunFrame(0.02);
        return m_stage.PixelAt(place);
    }

    /// Worked out apart from the brush: the engine's own projection of each vertex that faces the camera.
    int VerticesWithin(const Vector3& screenPoint, float radius) const {
        const Mesh& mesh = *m_relic->GetComponent<MeshFilter>()->SharedMesh();
        const Transform& place = *m_relic->GetTransform();
        const Vector3 eye = m_stage.GetCamera().GetTransform()->Position();
        int count = 0;
        for (size_t i = 0; i < mesh.Vertices().size(); ++i) {
            const Vector3 world = place.TransformPoint(mesh.Vertices()[i]);
            // A negative product means that the normal points away from the eye. Such vertices
            // project to the same pixels as the front ones and would otherwise be counted too.
            if (Vector3::Dot(place.TransformDirection(mesh.Normals()[i]), eye - world) < 0) {
                continue;
            }
            const Vector3 onScreen = m_stage.GetCamera().WorldToScreenPoint(world);
            // Divided by the screen size, the offset is a share of the screen, the same unit as
            // the brush radius: a radius of 0.1 would be 6.4 of the 64 pixels.
            const Vector2 offset = {(onScreen.x - screenPoint.x) / kSize, (onScreen.y - screenPoint.y) / kSize};
            count += offset.SqrMagnitude() < radius * radius ? 1 : 0;
        }
        return count;
    }

    test::PipelineStage m_stage{kSize, kSize};
    Handle<GameObject> m_relic;
    Material* m_material = nullptr;
    Handle<GameObject> m_brushes = GameObject::Create("Brushes");
};

TEST_F(Brush, VertexStrokesPaintWhatFacesTheCameraAndMeasureTheShareCleaned) {
    const Handle<CollectionVertexColorPainter> brush = m_brushes->AddComponent<CollectionVertexColorPainter>();
    // Even white noise leaves the radius as the only thing that decides which vertices are
    // painted, which lets the count be compared exactly.
    brush->noiseTex = &Texture2D::WhiteTexture();
    brush->DoInit(m_relic);
    // Set on the copy in allMats, because that is the material the relic is drawn with, not the
    // one made in the fixture.
    CollectionData::allMats[0]->EnableKeyword("_VERTEX_PAINT");
    const Vector3 front = {0, 0, -2};
    EXPECT_THAT(At(front), LooksLike({1, 0, 0}, 40)) << "dirty before any stroke";

    const Vector3 centre = {kSize / 2.0f, kSize / 2.0f, 0};
    EXPECT_EQ(brush->Draw(centre, false), CollectionData::INVALID_TOUCH_POS) << "a brush that is off paints nothing";
    brush->Toggle(true);
    const Vector3 touched = brush->Draw(centre, false);
    const int expected = VerticesWithin(centre, brush->maskScale);
    ASSERT_GT(expected, 0);
    EXPECT_EQ(brush->m_infos[0].dirtyCount, expected);
    EXPECT_FLOAT_EQ(brush->progress, static_cast<float>(expected) / brush->m_totalCount);
    // In mesh space the sphere's radius is 0.5, so the front pole is at z = -0.5; in world space
    // it would be -2.
    EXPECT_LT(touched.z, -0.4f) << "the painted vertex nearest the touch is on the front, in mesh space";
    EXPECT_GT(At(front).g, 0.5f) << "the painted front is clean";
    EXPECT_LT(m_stage.PixelAt({1.8f, 0, -0.6f}).g, 0.2f) << "the side is still dirty";

    const float progress = brush->progress;
    // Draw returns a position only when it paints something new. Vertices that are already clean
    // are not counted twice, so progress stays as it was.
    EXPECT_EQ(brush->Draw(centre, false), CollectionData::INVALID_TOUCH_POS) << "nothing new under the same stroke";
    EXPECT_EQ(brush->Draw({2, 2, 0}, false), CollectionData::INVALID_TOUCH_POS) << "away from the relic";
    EXPECT_EQ(brush->progress, progress);

    // The forced finish sets progress to 1 and cleans every vertex, yet returns the invalid
    // position like a stroke that found nothing.
    EXPECT_EQ(brush->Draw(centre, true), CollectionData::INVALID_TOUCH_POS);
    EXPECT_EQ(brush->progress, 1);
    EXPECT_GT(m_stage.PixelAt({0, 0, 0}).g, 0.0f);
    EXPECT_GT(At({1.8f, 0, -0.6f}).g, 0.5f) << "a forced finish cleans it all";

    const test::LogCapture log;
    brush->Clear();
    EXPECT_TRUE(log.Contains("Clear mesh Ignore"));
    // Clear only logs here; the painter keeps its mesh entry.
    EXPECT_EQ(brush->m_infos.size(), 1u);
}

TEST_F(Brush, MaskStrokesLightenTheMaskThatTheRelicReads) {
    // Nothing uses the returned material. Making it loads the paint shader, which the brush looks
    // up later; the last test leaves this out and gets the error message.
    m_stage.NewMaterial("collection/PaintMask.shader");
    const Handle<CollectionMaskGenerator> brush = m_brushes->AddComponent<CollectionMaskGenerator>();
    brush->touchMaskTex = &Texture2D::WhiteTexture();
    brush->noiseTex = &Texture2D::WhiteTexture();
    brush->DoInit(m_relic);
    // Until something is painted the global mask is black, which the relic shader reads as dirty
    // everywhere.
    EXPECT_EQ(Shader::Globals().GetTexture("g_PainterMaskTex"), Handle<Texture>(CollectionMaskGenerator::s_blackTex));
    EXPECT_THAT(At({0, 0, -2}), LooksLike({1, 0, 0}, 40));

    // A pooled texture of the mask's size, left white by an earlier user.
    const Handle<RenderTexture> used = RenderTexture::GetTemporary(kSize / 2, kSize / 2, 0);
    RenderTexture::SetActive(used);
    // The brush may be handed this same texture from the pool, so it has to clear its mask before
    // the first stroke. If it did not, the corner checked below would read 1.
    Graphics::Clear(false, true, Color(1, 1, 1, 1));
    RenderTexture::SetActive({});
    RenderTexture::ReleaseTemporary(used);

    const Vector3 centre = {kSize / 2.0f, kSize / 2.0f, 0};
    // Unlike the vertex painter, this brush returns the touch point even while it is off, so the
    // return value does not tell whether anything was painted.
    EXPECT_EQ(brush->Draw(centre, false), centre);
    EXPECT_FALSE(brush->BakedMask()) << "a brush that is off paints nothing";
    brush->Toggle(true);
    brush->Draw(centre, false);
    const Handle<RenderTexture> mask = brush->BakedMask();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->Width(), kSize / 2);
    // The mask has half the screen's size, so the touch at pixel 32 lands on mask pixel 16. Pixel
    // (2, 2) is outside the stroke and has to stay 0.
    EXPECT_EQ(mask->ReadPixels(16, 16, 1, 1).GetPixel(0, 0).r, 1);
    EXPECT_EQ(mask->ReadPixels(2, 2, 1, 1).GetPixel(0, 0).r, 0);
    EXPECT_EQ(Shader::Globals().GetTexture("g_PainterMaskTex"), Handle<Texture>(mask));
    EXPECT_GT(At({0, 0, -2}).g, 0.5f) << "cleaned where the mask is bright";
    EXPECT_LT(m_stage.PixelAt({1.5f, 1.2f, -0.6f}).g, 0.2f) << "dirty elsewhere";

    // A second stroke adds to the first; completion is left to the scripts.
    brush->Draw({kSize * 0.75f, kSize * 0.75f, 0}, true);
    EXPECT_EQ(mask->ReadPixels(16, 16, 1, 1).GetPixel(0, 0).r, 1);
    // The second touch is at 0.75 of the screen, which is 0.75 * 32 = 24 on the mask.
    EXPECT_EQ(mask->ReadPixels(24, 24, 1, 1).GetPixel(0, 0).r, 1);
    // The finish flag was true for that stroke, yet this brush leaves progress at 0.
    EXPECT_EQ(brush->progress, 0);

    brush->Reset();
    // Read through the same handle as before: Reset blackens the existing mask and does not swap
    // it for another.
    EXPECT_EQ(mask->ReadPixels(16, 16, 1, 1).GetPixel(0, 0).r, 0) << "the reset pass clears the mask";

    brush->Clear();
    EXPECT_FALSE(brush->BakedMask());
    // The keyword is global, so leaving it on after Clear would affect other things drawn with it.
    EXPECT_FALSE(Shader::IsKeywordEnabled("_DIRTY_PAINTER"));
}

TEST_F(Brush, ASkinnedRelicIsPaintedOnAStillOfItsPose) {
    const Handle<GameObject> holder = GameObject::Create("Holder");
    holder->GetTransform()->SetPosition({0, 0, 0});
    const Handle<GameObject> skinned = GameObject::Create("Skin");
    // With false the child keeps its local values, so it takes on the holder's place directly.
    skinned->GetTransform()->SetParent(holder->GetTransform(), false);
    skinned->SetLayer(7);
    const Handle<SkinnedMeshRenderer> renderer = skinned->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(&Mesh::Primitive(PrimitiveType::Sphere));
    renderer->SetSharedMaterial(m_material);
    // The fixture's own sphere stands at the same spot and is switched off, so only the skinned
    // relic is in the scene.
    m_relic->SetActive(false);

    const Handle<CollectionVertexColorPainter> brush = m_brushes->AddComponent<CollectionVertexColorPainter>();
    brush->DoInit(holder);
    ASSERT_EQ(brush->m_infos.size(), 1u);
    // The skinned object is hidden and a plain mesh of its current pose takes its place under the
    // same parent, with the same layer and material. The brush then works on vertices that no
    // longer move.
    EXPECT_FALSE(skinned->ActiveSelf());
    const Handle<GameObject> still = brush->m_infos[0].m_meshGo;
    ASSERT_TRUE(still);
    EXPECT_EQ(still->Name(), "__child");
    EXPECT_EQ(still->GetTransform()->Parent(), holder->GetTransform());
    EXPECT_EQ(still->Layer(), 7);
    EXPECT_EQ(still->GetComponent<MeshRenderer>()->SharedMaterial(), Handle<Material>(m_material));
    EXPECT_EQ(brush->m_totalCount, Mesh::Primitive(PrimitiveType::Sphere).VertexCount());

    brush->Toggle(true);
    brush->Draw({kSize / 2.0f, kSize / 2.0f, 0}, false);
    EXPECT_GT(brush->progress, 0);
    // One stroke at the centre cannot reach the vertices that face away from the camera, so the
    // share stays below 1.
    EXPECT_LT(brush->progress, 1);
}

TEST_F(Brush, AMissingPaintShaderIsReported) {
    const Handle<CollectionMaskGenerator> brush = m_brushes->AddComponent<CollectionMaskGenerator>();
    brush->DoInit(m_relic);
    brush->Toggle(true);
    // Opened after DoInit and Toggle, so the message has to come from Draw, which is where the
    // shader is looked up. The stroke then ends without an exception.
    const test::LogCapture log;
    brush->Draw({1, 1, 0}, false);
    EXPECT_TRUE(log.Contains(" Can not find shader TA/Collection/PaintMask"));
}

}  // namespace
