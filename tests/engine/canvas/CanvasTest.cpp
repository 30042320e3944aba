/*
 * Renders small canvases and reads the result back. A test builds a scene with the helpers, and
 * Look runs it and returns one colour letter for each point asked for, with k for black. What
 * pixels can't tell is checked through batch counts, mesh versions, raycasts and object counts.
 * Scenes are often changed step by step, so a later expectation rests on the state the earlier
 * steps left behind.
 */
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/drawing/CanvasBatcher.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/canvas/masks/SoftMask.h"
#include "engine/graphics/BackBuffer.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "tests/engine/canvas/support/CanvasFixture.h"
#include "tests/support/LogCapture.h"

#include <functional>

using namespace engine;
using namespace test;

namespace {

class CanvasTest : public CanvasFixture {
protected:
    /// At the origin, seeing 10 units across.
    Camera& UseCamera() {
        // The camera clears to black itself, so empty points still read as k without the backdrop.
        backdrop->SetEnabled(false);
        Camera& camera = *GameObject::Create("Camera")->AddComponent<Camera>();
        camera.SetOrthographic(true);
        camera.SetClearFlags(CameraClearFlags::SolidColor);
        camera.SetBackgroundColor(Color::Black());
        return camera;
    }

    // The quad is 4 units wide, which under UseCamera is 40 of the 100 pixels: at x and y 0 it
    // covers 30 to 70.
    static Renderer& AddQuad(const Vector3& position, std::string_view shader, const Color& color) {
        GameObject& quad = *GameObject::Create("Quad");
        quad.GetTransform()->SetLocalPose(position, {}, {4, 4, 1});
        quad.AddComponent<MeshFilter>()->SetSharedMesh(&Mesh::Primitive(PrimitiveType::Quad));
        Renderer& renderer = *quad.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(CreateObject<Material>(Shader::Find(shader)));
        renderer.SharedMaterial()->SetMainColor(color);
        return renderer;
    }

    std::vector<uint64_t> MeshVersions() {
        // The frame brings the batches up to date before their meshes are looked at. An equal
        // version in two results means that the mesh was not written in between.
        RunFrame();
        DrawCalls draws;
        canvas->Batcher().AppendDraws(draws);
        std::vector<uint64_t> versions;
        for (const DrawCall& draw : draws) {
            versions.push_back(draw.mesh->Version());
        }
        return versions;
    }
};

// Lets a test supply the mesh building as a lambda. The default adds nothing, so the graphic has
// no mesh.
class ScriptedGraphic : public Graphic {
    BRASK_CLASS(ScriptedGraphic, Graphic)

public:
    std::function<void(VertexHelper&)> populate = [](VertexHelper&) {};

protected:
    void OnPopulateMesh(VertexHelper& mesh) override { populate(mesh); }
};

void ScriptedGraphic::Describe(ClassBuilder<ScriptedGraphic>&) {}

}  // namespace

TEST_F(CanvasTest, DrawsInHierarchyOrderThroughEveryKindOfChange) {
    Image& red = AddImage({0, 0, 60, 60}, Color::Red());
    Image& green = AddImage({40, 40, 60, 60}, Color::Green());
    EXPECT_EQ(Look({{10, 10}, {50, 50}, {10, 90}}), "rgk");
    // The two overlap from 40 to 60, so the point 50, 50 tells which one is drawn last.
    red.GetTransform()->SetAsLastSibling();
    EXPECT_EQ(Look({{50, 50}}), "r");
    // A child is drawn after its parent, which brings green to the front again.
    green.GetTransform()->SetParent(red.GetTransform());
    EXPECT_EQ(Look({{50, 50}}), "g");
    // Green moves along as a child: red now covers y 40 to 100 and green starts at y 80, so 50, 90
    // shows green above the recoloured parent.
    red.GetTransform()->Translate({0, 40, 0});
    red.SetColor(Color::Blue());
    EXPECT_EQ(Look({{10, 10}, {10, 90}, {50, 90}}), "kbg");
    // Disabling the parent's graphic doesn't hide the child, but destroying its object takes the
    // child with it.
    red.SetEnabled(false);
    EXPECT_EQ(Look({{10, 90}, {50, 90}}), "kg");
    DestroyImmediate(red.GetGameObject());
    EXPECT_EQ(Look({{50, 90}}), "k");
}

// The holder has no graphic of its own, so the canvas must notice a new order among children it
// reaches only through a plain transform. The holder lies in the middle of the canvas, which puts
// the point 60, 60 inside both images.
TEST_F(CanvasTest, SeesGraphicsChangePlacesBelowAPlainTransform) {
    Transform& holder = *GameObject::Create()->GetTransform();
    holder.SetParent(canvas->GetTransform(), false);
    Image& red = AddImage({0, 0, 20, 20}, Color::Red(), &holder);
    AddImage({0, 0, 20, 20}, Color::Green(), &holder);
    EXPECT_EQ(Look({{60, 60}}), "g");
    red.GetTransform()->SetAsLastSibling();
    EXPECT_EQ(Look({{60, 60}}), "r");
}

TEST_F(CanvasTest, BatchesAcrossOtherGraphicsOnlyWhileTheyDoNotOverlap) {
    AddImage({0, 0, 20, 20}, Color::Red());
    TextGraphic& between = Add<TextGraphic>({0, 30, 100, 70});
    between.SetFontSize(67);
    between.SetAlignment(TextAnchor::MiddleLeft);
    between.SetText("■");
    AddImage({50, 50, 50, 50}, Color::Green());
    RunFrame();
    // A single ■ ends left of green's edge at x 50. Green may then be drawn together with red,
    // ahead of the text, which makes 2 batches.
    EXPECT_EQ(canvas->Batcher().BatchCount(), 2);

    // Two reach past x 50 into green, which must now come after the text: red, text and green make
    // 3 batches.
    between.SetText("■■");
    EXPECT_EQ(Look({{20, 65}, {60, 65}}), "wg");
    EXPECT_EQ(canvas->Batcher().BatchCount(), 3);
}

TEST_F(CanvasTest, RewritesOnlyTheBatchThatChanged) {
    AddImage({0, 0, 20, 20}, Color::Red());
    TextGraphic& label = Add<TextGraphic>({0, 50, 100, 50});
    label.SetText("1");
    const std::vector<uint64_t> before = MeshVersions();
    EXPECT_EQ(MeshVersions(), before);
    canvas->SetRenderMode(RenderMode::WorldSpace);
    // Changing the render mode may rewrite the meshes, so a new baseline is taken here.
    const std::vector<uint64_t> inWorld = MeshVersions();
    // Moving, turning and scaling the whole canvas must leave the vertices alone.
    canvas->GetTransform()->SetLocalPose({900, 3, 7}, Quaternion::Euler(10, 20, 30), Vector3::One() * 0.01f);
    EXPECT_EQ(MeshVersions(), inWorld);

    label.SetText("1000");
    const std::vector<uint64_t> after = MeshVersions();
    // Draws come in hierarchy order: index 0 is the image and index 1 the label.
    EXPECT_EQ(after[0], inWorld[0]);
    EXPECT_NE(after[1], inWorld[1]);
}

TEST_F(CanvasTest, NestedCanvasesSortByThemselvesOnlyWhenTheyOverride) {
    Canvas& nested = Attach<Canvas>(AddImage({0, 0, 60, 60}, Color::Red()));
    Canvas& later = Attach<Canvas>(AddImage({40, 40, 60, 60}, Color::Green()));
    // Without the override this order has no effect, and green stays in front as the later
    // sibling.
    nested.SetSortingOrder(5);
    EXPECT_EQ(Look({{50, 50}}), "g");
    nested.SetOverrideSorting(true);
    EXPECT_EQ(Look({{50, 50}, {10, 10}, {70, 10}}), "rrk");
    later.SetOverrideSorting(true);
    // Both now have order 5, and the tie goes to the one later in the hierarchy.
    later.SetSortingOrder(5);
    EXPECT_EQ(Look({{50, 50}}), "g");
    // A disabled canvas hides its graphics and doesn't hand them to the canvas above, so 90, 90
    // turns black.
    later.SetEnabled(false);
    EXPECT_EQ(Look({{50, 50}, {90, 90}}), "rk");
    canvas->SetEnabled(false);
    EXPECT_EQ(Look({{50, 50}}), "k");
    EXPECT_TRUE(nested.Graphics().empty());
}

TEST_F(CanvasTest, GroupsAndTintsMultiply) {
    CanvasGroup& outer = Add<CanvasGroup>({0, 0, 100, 100});
    Image& image = AddImage({0, 0, 100, 100}, Color::White(), &outer);
    CanvasGroup& inner = Attach<CanvasGroup>(image);
    const auto brightness = [] {
        RunFrame();
        return BackBuffer::ReadPixel(50, 50).r;
    };
    outer.SetAlpha(0.5f);
    outer.SetBlocksRaycasts(false);
    inner.SetAlpha(0.5f);
    // 0.5 * 0.5 leaves a quarter of 255 over black, about 64. Ignoring the parent group below
    // leaves 0.5, or 128, and also lifts the outer group's block on raycasts.
    EXPECT_NEAR(brightness(), 64, 2);
    EXPECT_FALSE(image.Raycast({50, 50}, nullptr));
    inner.SetIgnoreParentGroups(true);
    EXPECT_NEAR(brightness(), 128, 2);
    EXPECT_TRUE(image.Raycast({50, 50}, nullptr));
    outer.SetEnabled(false);
    inner.SetEnabled(false);
    image.CrossFadeAlpha(0, 0.08f, false);
    // 191 is three quarters of 255: one frame has taken the fade a quarter of its way, 0.02 of
    // 0.08 seconds.
    EXPECT_NEAR(brightness(), 191, 2);
    // With duration 0 the gray applies at once and replaces the running fade. Had that gone on to
    // 0.5, the pixel would read about 64.
    image.CrossFadeColor(Color::Gray(), 0, false, true);
    EXPECT_NEAR(brightness(), 128, 2);
}

TEST_F(CanvasTest, ACameraCanvasInterleavesWithRenderersBySortingOrder) {
    Camera& camera = UseCamera();
    // A canvas that follows its camera would push it away if the camera is its child. The position
    // checked below shows that the camera stays put.
    camera.GetTransform()->SetParent(canvas->GetTransform());
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(&camera);
    AddImage({0, 0, 90, 90}, Color::Red());
    AddQuad({0, 0, 500}, "UI/Default", Color::Green()).SetSortingOrder(1);
    Mask& mask = Attach<Mask>(AddImage({50, 50, 10, 10}, Color::White()));
    // The child spans the whole canvas, but the mask cuts it to 50 to 60.
    AddImage({-50, -50, 100, 100}, Color::Blue(), &mask);
    Canvas& front = Attach<Canvas>(mask);
    front.SetOverrideSorting(true);
    front.SetSortingOrder(2);
    // By point: outside the red image, red at order 0, the quad at order 1 above it although it
    // stands at z 500, and the masked blue at order 2 on top.
    EXPECT_EQ(Look({{95, 95}, {10, 10}, {40, 40}, {55, 55}}), "krgb");
    EXPECT_EQ(camera.GetTransform()->Position(), Vector3::Zero());

    Camera& other = UseCamera();
    // The second camera draws later and clears the picture. It shows the quad but not the canvas,
    // which belongs to the first one.
    other.SetDepth(1);
    EXPECT_EQ(Look({{10, 10}, {55, 55}}), "kg");
}

TEST_F(CanvasTest, AWorldCanvasIsHiddenByWhatStandsBeforeItAndByLayers) {
    Camera& camera = UseCamera();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    // 100 units scaled by 0.08 are 8 of the 10 units in view, so the canvas covers pixels 10 to 90
    // and its edge lies between 9 and 11.
    canvas->GetTransform()->SetLocalPose({0, 0, 10}, {}, Vector3::One() * 0.08f);
    AddImage({0, 0, 100, 100}, Color::Red());
    AddQuad({0, 0, 5}, "Engine/Unlit", Color::Green());
    EXPECT_EQ(Look({{9, 9}, {11, 11}, {50, 50}}), "krg");
    canvas->GetGameObject()->SetLayer(5);
    // The mask 1 holds layer 0 alone, so the canvas on layer 5 is left out.
    camera.SetCullingMask(1);
    EXPECT_EQ(Look({{11, 11}}), "k");
}

TEST_F(CanvasTest, APixelPerfectCanvasSnapsItsGraphics) {
    canvas->SetScaleFactor(2);
    canvas->SetPixelPerfect(true);
    Image& image = AddImage({10.2f, 10.3f, 10, 10}, Color::White());
    // At scale 2 the corner lies at pixel 20.4, 20.6, which rounds to 20, 21.
    EXPECT_EQ(image.GetTransform()->TransformPoint(Vector3(image.GetPixelAdjustedRect().Min())), Vector3(20, 21, 0));
}

TEST_F(CanvasTest, AGraphicWithoutAMeshCanStillBeHit) {
    ScriptedGraphic& empty = Add<ScriptedGraphic>({0, 0, 100, 100});
    EXPECT_EQ(Look({{50, 50}}), "k");
    EXPECT_EQ(canvas->Graphics(), std::vector<Graphic*>{&empty});
    // The hit test goes by the rect, so it needs no triangles.
    EXPECT_TRUE(empty.Raycast({50, 50}, nullptr));
}

TEST_F(CanvasTest, AFaultyOrDestructiveGraphicSpoilsNoOther) {
    // The triangle names vertices that were never added. The error has to be logged and the other
    // graphics still drawn.
    Add<ScriptedGraphic>({}).populate = [](VertexHelper& mesh) { mesh.AddTriangle(0, 1, 2); };
    ScriptedGraphic& killer = Add<ScriptedGraphic>({});
    Image& victim = AddImage({0, 0, 50, 100}, Color::Red());
    AddImage({50, 0, 50, 100}, Color::Green());
    // Destroys a sibling and itself and asks for another update, all in the middle of the update
    // that called it.
    killer.populate = [&](VertexHelper&) {
        DestroyImmediate(victim.GetGameObject());
        DestroyImmediate(killer.GetGameObject());
        Canvas::ForceUpdateCanvases();
    };
    LogCapture log;
    EXPECT_EQ(Look({{25, 50}, {75, 50}}), "kg");
    EXPECT_TRUE(log.Contains("no vertex 0"));
}

TEST_F(CanvasTest, ADestroyedCanvasLeavesNothingOnTheGpu) {
    const auto showAndDestroy = [this] {
        Canvas& nested = Add<Canvas>({0, 0, 100, 100});
        nested.SetOverrideSorting(true);
        AddImage({0, 0, 50, 50}, Color::Red(), &Attach<SoftMask>(AddImage({0, 0, 50, 50}, Color::White(), &nested)));
        RunFrame();
        DestroyImmediate(nested.GetGameObject());
        RunFrame();
        return std::pair(GraphicsDevice::ObjectCounts(), LiveObjectCount());
    };
    // The first run may create things that are kept for good, so its counts serve as the baseline,
    // and the second must add nothing to them.
    const auto first = showAndDestroy();
    EXPECT_EQ(showAndDestroy(), first);
}
