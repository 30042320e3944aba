/*
 * Drives render pipelines and measures them by pixels, draw calls and live objects.
 * TestPipelineAsset gives the engine a pipeline whose Render calls a replaceable function. The
 * Pipeline fixture's Draw installs a function that culls, sets up the camera, clears and draws,
 * and then runs one frame. Shadows installs a longer one that first fills a shadow map with four
 * cascades and then draws the scene with it. Culling has to come first in each, since the draws
 * and the light and shadow queries read the results it leaves in m_results.
 */
#include "engine/device/Screen.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/drawing/Primitives.h"
#include "engine/graphics/pipeline/RenderContext.h"
#include "engine/graphics/pipeline/RenderPipeline.h"
#include "engine/math/Vector2Int.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/base/support/AllocationCounter.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/LogCapture.h"

#include <fmt/core.h>

#include <functional>

namespace {

using namespace engine;
using test::LooksLike;
using test::Stage;

const Color kRed = Color::Red();
const Color kGreen = Color::Green();
const Color kBlue = Color::Blue();
const ShaderName kUntagged[] = {Shader::kDefaultPassTag};

struct Pass {
    std::string_view tag;
    std::string_view color;  ///< A GLSL expression, which may use the world position `v_world`.
    std::string_view header = "";
};

// Builds one shader with a pass for each entry, in the order given. Every pass hands the world
// position from the vertex stage to the fragment stage, where `color` is the whole output.
Material& WithPasses(std::initializer_list<Pass> passes) {
    std::string text = "#pragma shader Passes\n#include \"engine/Object.glsl\"\n#include \"engine/Environment.glsl\"\n";
    for (const Pass& pass : passes) {
        text += fmt::format(R"(
            #pragma pass
            #pragma tag LightMode {}
            {}
            VARYING vec3 v_world;
            #ifdef VERTEX
            void main() {{ v_world = WorldPosition(ObjectToWorld()); gl_Position = WorldToClip(v_world); }}
            #else
            out vec4 o_color;
            void main() {{ o_color = {}; }}
            #endif
            )",
                            pass.tag, pass.header, pass.color);
    }
    return Stage::MaterialOf(text);
}

/// Calls a function for each camera, and keeps a diary of its pipelines' lives.
class TestPipelineAsset : public RenderPipelineAsset {
    BRASK_CLASS(TestPipelineAsset, RenderPipelineAsset)

public:
    // Does nothing by default, so that a frame run before a test sets its own function has
    // something to call.
    std::function<void(RenderContext&, Camera&)> draw = [](RenderContext&, Camera&) {};
    // Gains `(` when a pipeline is made, `r` for each render and `)` when the pipeline goes.
    std::string diary;

    std::unique_ptr<RenderPipeline> CreatePipeline() override { return std::make_unique<Pipeline>(*this); }

private:
    struct Pipeline : RenderPipeline {
        explicit Pipeline(TestPipelineAsset& asset) : asset(asset) { asset.diary += '('; }
        ~Pipeline() override { asset.diary += ')'; }
        void Render(RenderContext& context, std::span<Handle<Camera>> cameras) override {
            // Written before the draw function runs, so a render that fails part of the way is
            // still recorded.
            asset.diary += 'r';
            asset.draw(context, *cameras.front());
        }

        // A reference, so a pipeline must be gone before its asset is.
        TestPipelineAsset& asset;
    };
};

void TestPipelineAsset::Describe(ClassBuilder<TestPipelineAsset>&) {}

class Pipeline : public test::FreshSceneTest {
protected:
    // The members are built before this body runs, so the stage and the asset already exist.
    Pipeline() { GraphicsSettings::SetPipelineAsset(m_asset); }
    // The asset draws through this fixture, so neither may outlast it. The engine lets its pipeline go at the next
    // frame, and that pipeline still refers to the asset then.
    ~Pipeline() override {
        GraphicsSettings::SetPipelineAsset(nullptr);
        Stage::RunFrame();
        DestroyImmediate(m_asset.Get());
    }

    void Cull() { m_results.Cull(*CullingParameters::Of(m_stage.GetCamera())); }
    // The function keeps references to both arguments. That is enough for the frame below, which
    // runs before Draw returns, but a test that runs a frame itself afterwards has to assign
    // another function first.
    void Draw(const DrawSettings& settings, const FilterSettings& filter = {}) {
        m_asset->draw = [&](RenderContext& context, Camera& camera) {
            // Culls inside the frame, so the results include whatever the test changed just
            // before.
            Cull();
            context.SetupCameraProperties(camera);
            Graphics::Clear(true, true, Color::Black());
            context.DrawRenderers(m_results, settings, filter);
        };
        Stage::RunFrame();
    }
    static Light& AddLight(LightType type, const Vector3& position = {}) {
        Light& light = *GameObject::Create()->AddComponent<Light>();
        light.SetType(type);
        light.GetTransform()->SetPosition(position);
        return light;
    }

    // Declared first and so destroyed last: the destructor above can still run a frame.
    Stage m_stage;
    Handle<TestPipelineAsset> m_asset = CreateObject<TestPipelineAsset>();
    CullResults m_results;
};

TEST(BasicPipeline, AnnouncesTheFrameAndThenEachCameraByDepth) {
    const test::FreshScene fresh;
    const Stage stage;
    Camera& later = *GameObject::Create("Later")->AddComponent<Camera>();
    later.SetDepth(5);
    later.SetClearFlags(CameraClearFlags::Nothing);
    stage.GetCamera().SetDepth(-2);
    // Static, so that the handlers can reach it without capturing anything.
    static std::string diary;
    // Runs on the engine's default pipeline, as no asset is set. `Later` has the greater depth and
    // must come second.
    RenderPipeline::beginFrameRendering +=
        [](std::span<const Handle<Camera>> cameras) { diary += fmt::format("frame of {};", cameras.size()); };
    RenderPipeline::beginCameraRendering += [](Handle<Camera> camera) { diary += camera->Name() + ";"; };
    Stage::RunFrame();
    // The events are static and would otherwise keep these handlers for the tests that follow.
    RenderPipeline::beginFrameRendering.Clear();
    RenderPipeline::beginCameraRendering.Clear();
    EXPECT_EQ(diary, "frame of 2;Stage camera;Later;");
}

TEST_F(Pipeline, AssigningTheAssetAnewRebuildsItBeforeTheNextFrame) {
    Stage::RunFrame();
    Stage::RunFrame();
    // Assigning the same asset still counts as a change: the first pipeline closes after two
    // frames and a second one opens. Assigning null then closes that one, which gives `(rr)(r)`.
    GraphicsSettings::SetPipelineAsset(m_asset);
    Stage::RunFrame();
    GraphicsSettings::SetPipelineAsset(nullptr);
    Stage::RunFrame();
    EXPECT_EQ(m_asset->diary, "(rr)(r)");
}

TEST_F(Pipeline, RenderingACameraFromInsideIsRefusedAndTheNextFrameIsDrawn) {
    const test::LogCapture log;
    m_asset->draw = [](RenderContext&, Camera& camera) { camera.Render(); };
    Stage::RunFrame();
    Stage::RunFrame();
    // One refusal for each of the two frames. The diary shows a single pipeline that rendered
    // twice and was not closed, so the error did not cost the engine its pipeline.
    EXPECT_EQ(log.Count("cannot be rendered while"), 2);
    EXPECT_EQ(m_asset->diary, "(rr");
}

TEST_F(Pipeline, EveryMatchingPassIsDrawnInTheOrderOfTheTags) {
    // The tags decide the order, not the places in the shader. Red comes first and the two
    // `Second` passes add to it, which gives (1, 1, 0.5). In shader order the unblended red would
    // wipe out the green beneath it.
    Material& material = WithPasses({{"Second", "vec4(0, 1, 0, 1)", "#pragma blend One One"},
                                     {"First", "vec4(1, 0, 0, 1)"},
                                     {"Unasked", "vec4(1)"},
                                     {"Second", "vec4(0, 0, 0.5, 1)", "#pragma blend One One"}});
    Stage::AddQuad({0, 0, 10, 10}, material);
    Stage::AddQuad({10, 0, 10, 10}, Stage::Solid(kBlue));
    const ShaderName tags[] = {"First", "Second"};
    Draw({.passTags = tags});
    EXPECT_EQ(Stage::CountPixels({1, 1, 0.5f}), 100);
    // The blue quad has no pass with either tag, so it is not drawn.
    EXPECT_EQ(Stage::CountPixels(kBlue), 0);

    Draw({.passTags = tags, .overrideMaterial = &Stage::Solid(kGreen.WithAlpha(0.5f))});
    // The override is drawn once for an object, not once for each matching pass: a second layer at
    // half alpha would give 0.75. The count of 100 also shows that the blue quad stays out under
    // an override.
    EXPECT_EQ(Stage::CountPixels({0, 0.5f, 0}), 100);
    // Switches off both passes that carry the tag and leaves only the red one.
    material.SetShaderPassEnabled("Second", false);
    Draw({.passTags = tags});
    EXPECT_EQ(Stage::CountPixels(kRed), 100);
}

TEST_F(Pipeline, FiltersAndTheStateOverrideLeaveThingsOut) {
    // The quads cover 1, 2, 4 and 8 pixels, so the sum tells which of them were drawn. The default
    // filter shows 1 + 2 + 4 = 7, and the one that only casts shadows never counts.
    Stage::AddQuad({0, 0, 1, 1}, Stage::Solid(kRed)).SharedMaterial()->SetRenderQueue(3098);
    Stage::AddQuad({0, 1, 2, 1}, Stage::Solid(kRed)).SharedMaterial()->SetRenderQueue(3099);
    Stage::AddQuad({0, 2, 4, 1}, Stage::Solid(kRed)).GetGameObject()->SetLayer(31);
    Stage::AddQuad({0, 3, 8, 1}, Stage::Solid(kRed)).SetShadowCastingMode(ShadowCastingMode::ShadowsOnly);
    // Both ends of a queue range belong to it: 3098 and 3099 each fall on an end. INT_MIN has only
    // bit 31 set, which selects the layer of the third quad.
    for (const auto& [filter, shown] : {std::pair(FilterSettings(), 7),
                                        {{2501, 3098}, 1},
                                        {{3099, 3200}, 2},
                                        {{.layerMask = INT_MIN}, 4},
                                        {FilterSettings::Opaque(1), 0}}) {
        Draw({.passTags = kUntagged}, filter);
        EXPECT_EQ(Stage::CountPixels(kRed), shown);
    }
    // Passes only where the stencil holds 1. Nothing here writes that value, so no pixel is drawn.
    Draw({.passTags = kUntagged, .state = {.stencil = StencilState{CompareFunction::Equal, 1}}});
    EXPECT_EQ(Stage::CountPixels(kRed), 0);
}

TEST_F(Pipeline, SeveralResultsLiveSideBySideAndTheirPlanesCanBeEdited) {
    Stage::AddQuad({0, 0, 10, 10}, Stage::Solid(kRed));
    Stage::AddQuad({50, 0, 10, 10}, Stage::Solid(kRed));
    const Handle<GameObject> doomed = Stage::AddQuad({0, 50, 10, 10}, Stage::Solid(kRed)).GetGameObject();
    m_asset->draw = [&](RenderContext& context, Camera& camera) {
        CullingParameters rightHalf = *CullingParameters::Of(camera);
        // An extra plane through x = 32 that keeps what lies to its right: of the three quads,
        // only the one at 50.
        rightHalf.planes.Add(Plane(Vector3::Right(), Vector3(32, 0, 0)));
        CullResults narrow;
        narrow.Cull(rightHalf);
        Cull();
        // Destroyed between culling and drawing, while m_results still lists it. The draw has to
        // pass over it.
        DestroyImmediate(doomed);
        context.SetupCameraProperties(camera);
        context.DrawRenderers(m_results, {.passTags = kUntagged});
        context.DrawRenderers(narrow, {.passTags = kUntagged, .overrideMaterial = &Stage::Solid(kGreen)});
    };
    Stage::RunFrame();
    // Only the first quad stays red: the second is painted over in green and the third is gone.
    EXPECT_EQ(Stage::CountPixels(kRed), 100);
    EXPECT_THAT(Stage::Pixel(55, 5), LooksLike(kGreen));
}

TEST_F(Pipeline, SmallMeshesAreBatchedUnlessTheShaderReadsTheObjectMatrix) {
    const ShaderName tags[] = {"Lit"};
    // Both expressions give red, as the last column of the matrix has z = 0 and w = 1. The second
    // one reads the object's own matrix, though, so its five quads need a draw each.
    for (const auto& [color, calls] : {std::pair("vec4(1, 0, 0, 1)", 1), {"_ObjectToWorld[3].wzzw", 5}}) {
        // A common parent, so that one call removes the whole row before the next case.
        const Handle<GameObject> row = GameObject::Create();
        Material& material = WithPasses({{"Lit", color}});
        for (int i = 0; i < 5; ++i) {
            Stage::AddQuad(Rect(i * 8, 0, 4, 4), material).GetTransform()->SetParent(row->GetTransform());
        }
        // The count keeps running across frames, so the tests compare differences.
        const int64_t before = Graphics::DrawCallCount();
        Draw({.passTags = tags, .dynamicBatching = true});
        EXPECT_EQ(Graphics::DrawCallCount() - before, calls);
        EXPECT_EQ(Stage::CountPixels(kRed), 5 * 16);
        DestroyImmediate(row);
    }
}

TEST_F(Pipeline, SmallMeshesOfOneMaterialAreMergedUnlessTheShaderReadsTheObjectMatrix) {
    const ShaderName tags[] = {"Lit"};
    for (const auto& [color, calls] : {std::pair("vec4(1, 0, 0, 1)", 2), {"_ObjectToWorld[3].wzzw", 5}}) {
        const Handle<GameObject> row = GameObject::Create();
        // Meshes of their own: too few of one to instance. Three of one material, and then two of another, whose
        // merged mesh is the smaller.
        for (const auto& [count, y] : {std::pair(3, 0), {2, 20}}) {
            // Each group gets a material of its own, which makes two runs and so two calls. Where
            // the shader reads the matrix, nothing is merged: 3 + 2 = 5.
            Material& material = WithPasses({{"Lit", color}});
            for (int i = 0; i < count; ++i) {
                MeshRenderer& quad = Stage::AddQuad(Rect(i * 8, y, 4, 4), material);
                quad.GetTransform()->SetParent(row->GetTransform());
                quad.GetComponent<MeshFilter>()->GetMesh();
            }
        }
        const int64_t before = Graphics::DrawCallCount();
        Draw({.passTags = tags, .dynamicBatching = true});
        EXPECT_EQ(Graphics::DrawCallCount() - before, calls);
        EXPECT_EQ(Stage::CountPixels(kRed), 5 * 16);
        DestroyImmediate(row);
    }
    // Without dynamic batching each is drawn alone.
    const Handle<GameObject> row = GameObject::Create();
    Material& material = WithPasses({{"Lit", "vec4(1, 0, 0, 1)"}});
    for (int i = 0; i < 3; ++i) {
        MeshRenderer& quad = Stage::AddQuad(Rect(i * 8, 0, 4, 4), material);
        quad.GetTransform()->SetParent(row->GetTransform());
        quad.GetComponent<MeshFilter>()->GetMesh();
    }
    const int64_t before = Graphics::DrawCallCount();
    Draw({.passTags = tags});
    EXPECT_EQ(Graphics::DrawCallCount() - before, 3);
    EXPECT_EQ(Stage::CountPixels(kRed), 3 * 16);
}

TEST_F(Pipeline, AMergedRunDrawnAgainFollowsAPartThatMovedOrWhoseMeshChanged) {
    const ShaderName tags[] = {"Lit"};
    Material& material = WithPasses({{"Lit", "vec4(1, 0, 0, 1)"}});
    std::vector<MeshRenderer*> quads;
    for (int i = 0; i < 3; ++i) {
        quads.push_back(&Stage::AddQuad(Rect(i * 8, 10, 4, 4), material));
        quads.back()->GetComponent<MeshFilter>()->GetMesh();  // a mesh of its own: too few to instance
    }
    const auto drawOnce = [&] {
        const int64_t before = Graphics::DrawCallCount();
        Draw({.passTags = tags, .dynamicBatching = true});
        EXPECT_EQ(Graphics::DrawCallCount() - before, 1);
    };
    // The second draw finds the same parts unchanged and must show them in the same places, still
    // with one call.
    drawOnce();
    drawOnce();
    EXPECT_EQ(Stage::CountPixels(kRed), 3 * 16);
    EXPECT_THAT(Stage::Pixel(2, 12), LooksLike(kRed));

    // Positions name the centre. The quad moves from around (2, 12) to around (2, 32), so its old
    // place must turn black.
    quads[0]->GetTransform()->SetPosition({2, 32, 0});
    drawOnce();
    EXPECT_THAT(Stage::Pixel(2, 12), LooksLike(Color::Black()));
    EXPECT_THAT(Stage::Pixel(2, 32), LooksLike(kRed));

    // The middle quad's mesh, grown to twice its size about its centre: 8 by 8 pixels in place of 4 by 4.
    Mesh& mesh = *quads[1]->GetComponent<MeshFilter>()->GetMesh();
    // A copy to edit, which SetVertices then takes as the mesh's new content.
    std::vector<Vector3> vertices(mesh.Vertices().begin(), mesh.Vertices().end());
    for (Vector3& vertex : vertices) {
        vertex = vertex * 2;
    }
    mesh.SetVertices(vertices);
    drawOnce();
    EXPECT_EQ(Stage::CountPixels(kRed), 16 + 64 + 16);
    // The grown quad spans 6 to 14 across and 8 to 16 up. This pixel lies in it but was outside
    // the old one, which began at (8, 10).
    EXPECT_THAT(Stage::Pixel(7, 9), LooksLike(kRed));
}

TEST_F(Pipeline, MergedRunsDoNotPileUpAsTheyChangeAndAreFreedOnceTheirPartsAreGone) {
    const ShaderName tags[] = {"Lit"};
    Material& material = WithPasses({{"Lit", "vec4(1, 0, 0, 1)"}});
    std::vector<MeshRenderer*> quads;
    for (int i = 0; i < 3; ++i) {
        quads.push_back(&Stage::AddQuad(Rect(i * 8, 10, 4, 4), material));
        quads.back()->GetComponent<MeshFilter>()->GetMesh();
    }
    const auto meshes = [] { return FindAllObjects(ClassOf<Mesh>()).size(); };
    // Counted before the first draw, so that one more mesh means exactly one merged mesh.
    const size_t parts = meshes();
    // The same meshes in a new place each frame: the mesh merged for them before is filled anew.
    for (int frame = 0; frame < 20; ++frame) {
        quads[0]->GetTransform()->SetPosition({2, 20.0f + frame, 0});
        Draw({.passTags = tags, .dynamicBatching = true});
        // Twenty changed frames must still leave one merged mesh, not one for each state the run
        // went through.
        EXPECT_EQ(meshes(), parts + 1) << "frame " << frame;
    }
    EXPECT_THAT(Stage::Pixel(2, 12), LooksLike(Color::Black()));
    EXPECT_THAT(Stage::Pixel(10, 12), LooksLike(kRed));

    for (MeshRenderer* quad : quads) {
        // Inactive quads are not drawn, but their meshes live on. Any drop in the count therefore
        // comes from the merged mesh.
        quad->GetGameObject()->SetActive(false);
    }
    for (int frame = 0; frame < 2; ++frame) {
        Draw({.passTags = tags, .dynamicBatching = true});
    }
    EXPECT_EQ(meshes(), parts + 1) << "a run is kept for the two frames after it was last drawn";
    const MergedMeshes kept = Graphics::KeptMergedMeshes();
    EXPECT_EQ(kept.meshes, 1);
    EXPECT_EQ(kept.runsDrawnLately, 1);
    // Taken just before the third frame without the run, which is the one that frees it. The
    // difference afterwards is what that mesh held on the GPU.
    const GpuObjectCounts held = GraphicsDevice::ObjectCounts();
    Draw({.passTags = tags, .dynamicBatching = true});
    EXPECT_EQ(meshes(), parts);
    EXPECT_EQ(Graphics::KeptMergedMeshes().meshes, 0);
    // What the merged mesh was said to hold is what freeing it gave back.
    const GpuObjectCounts left = GraphicsDevice::ObjectCounts();
    EXPECT_EQ(kept.gpuObjects.vertexArrays, 1);
    EXPECT_EQ(held.vertexArrays - left.vertexArrays, kept.gpuObjects.vertexArrays);
    EXPECT_EQ(held.buffers - left.buffers, kept.gpuObjects.buffers);
    EXPECT_GE(kept.gpuObjects.buffers, 2) << "at least the vertices and the triangles";
}

TEST_F(Pipeline, AnObjectGetsItsStrongestLightsUnderTheirMappedIndices) {
    const Handle<Light> weak = &AddLight(LightType::Point, {5, 5, -8});
    const Handle<Light> strong = &AddLight(LightType::Point, {5, 5, -1});
    const Handle<Light> elsewhere = &AddLight(LightType::Spot, {32, 32, -90});
    const Handle<Light> sun = &AddLight(LightType::Directional, {900, 0, 0});
    // Too far away to reach the view, so it is missing from the visible lights.
    AddLight(LightType::Point, {100, 0, 0});
    Cull();
    std::vector<Handle<Light>> visible;
    for (const VisibleLight& light : m_results.VisibleLights()) {
        visible.push_back(light.light);
    }
    // This order fixes the indices used below: sun 0, elsewhere 1, weak 2, strong 3.
    EXPECT_EQ(visible, std::vector({sun, elsewhere, weak, strong}));

    // Shows an index as (index + 1) / 4. The strong light's 3 gives 1, the weak one's 2 gives 0.75
    // and an empty slot's -1 gives 0. The sun is not listed for an object, and the spot light does
    // not reach this one.
    Stage::AddQuad({0, 0, 10, 10}, WithPasses({{"Lit", "(_LightIndices + 1.0) / 4.0"}}));
    const ShaderName tags[] = {"Lit"};
    Draw({.passTags = tags, .perObjectData = PerObjectData::LightIndices});
    EXPECT_THAT(Stage::Pixel(5, 5), LooksLike({1, 0.75f, 0}));
    // Editing the map renumbers the weak light to 0 and drops the strong one with -1. The empty
    // slots stay at -1.
    m_results.LightIndexMap()[2] = 0;
    m_results.LightIndexMap()[3] = -1;
    EXPECT_THAT(m_results.LightIndicesFor(Bounds({5, 5, 0}, {}), 0), IsNear(Vector4(0, -1, -1, -1)));
}

TEST_F(Pipeline, ASpotLightsShadowViewIsItsConeFromNearPlaneToRange) {
    Light& spot = AddLight(LightType::Spot, {32, 32, 0});
    // Turns the light from +z to +x, so depth is measured along x from 32.
    spot.GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
    spot.SetSpotAngle(90);
    spot.SetRange(20);
    spot.SetShadowNearPlane(0.5f);
    AddLight(LightType::Point, {32, 32, 0});
    Cull();
    ASSERT_EQ(m_results.VisibleLights().size(), 2u);
    // Finds the spot light instead of assuming its place. The point light must give no spot view.
    const int index = m_results.VisibleLights()[0].light == &spot ? 0 : 1;
    EXPECT_FALSE(m_results.SpotShadowView(1 - index));
    const std::optional<ShadowView> shadow = m_results.SpotShadowView(index);
    ASSERT_TRUE(shadow);

    // Ahead along +x, the middle; at 45 degrees, the edge; at the near plane and the range, the ends of depth.
    const Matrix4x4 toClip = shadow->projection * shadow->view;
    const auto clip = [&](const Vector3& place) { return toClip.MultiplyPoint(place); };
    EXPECT_THAT(clip({37, 32, 0}).XY(), IsNear(Vector2(0, 0)));
    // Five units ahead and five to the side is 45 degrees, half the spot angle, and so the edge at
    // 1. The absolute value leaves open which way the view's axes point.
    EXPECT_NEAR(std::abs(clip({37, 37, 0}).y), 1, 1e-4f);
    EXPECT_NEAR(std::abs(clip({37, 32, 5}).x), 1, 1e-4f);
    // The near plane, 0.5 ahead, maps to -1 and the range, 20 ahead, to 1.
    EXPECT_NEAR(clip({32.5f, 32, 0}).z, -1, 1e-4f);
    EXPECT_NEAR(clip({52, 32, 0}).z, 1, 1e-4f);
    // Eight units ahead is inside the planes. Eight behind and 21 ahead, one past the range, are
    // outside.
    EXPECT_TRUE(shadow->split.planes.Intersects(Bounds({40, 32, 0}, {})));
    EXPECT_FALSE(shadow->split.planes.Intersects(Bounds({24, 32, 0}, {})));
    EXPECT_FALSE(shadow->split.planes.Intersects(Bounds({53, 32, 0}, {})));
}

TEST_F(Pipeline, ALightmapIsBoundWithItsPlaceOnlyWhenAskedFor) {
    const Handle<Texture2D> map = CreateObject<Texture2D>(2, 1, TextureFormat::RGBA32, false);
    map->SetPixels(std::vector{kRed, kGreen});
    map->Apply();
    // Slot 0 is left empty and the map goes into slot 1, so the quad's index has to be respected
    // for it to be found.
    RenderSettings::Active().lightmaps = {{}, {map}};
    MeshRenderer& quad = Stage::AddQuad({0, 0, 10, 10}, WithPasses({{"Lit", "BAKED", R"(
        #ifdef LIGHTMAP_ON
        #define BAKED texture(_Lightmap, _LightmapST.zw)
        #else
        #define BAKED vec4(0, 0, 1, 1)
        #endif)"}}));
    quad.SetLightmapIndex(1);
    // The last two values are the offset, which the shader uses as the coordinate itself: (0.75,
    // 0.5) is the middle of the right texel, the green one.
    quad.SetLightmapScaleOffset({1, 1, 0.75f, 0.5f});
    const ShaderName tags[] = {"Lit"};
    Draw({.passTags = tags, .perObjectData = PerObjectData::Lightmaps});
    EXPECT_THAT(Stage::Pixel(5, 5), LooksLike(kGreen));
    // Without the request the keyword stays off, and the shader takes its blue branch.
    Draw({.passTags = tags});
    EXPECT_THAT(Stage::Pixel(5, 5), LooksLike(kBlue));
}

TEST_F(Pipeline, TheActiveScenesAmbientLightAndFogReachShaders) {
    test::PackedContent content({{"Lit.scene", R"({"objects": [{"components": {"RenderSettings": {
        "ambientMode": "Trilight", "ambientSkyColor": "#ff0000", "ambientEquatorColor": "#00ff00",
        "fog": true, "fogMode": "Linear", "fogStartDistance": 10, "fogEndDistance": 50}}}]})"}});
    content.Open();
    // Loaded beside the current scene, which stays active. Its settings must therefore have no
    // effect on the first draw.
    SceneManager::LoadScene("Lit", LoadSceneMode::Additive);
    // Red shows the sky colour for a normal that points up, green the equator colour for a level
    // normal. Blue is the linear fog at distance 20: (20 - 10) / (50 - 10) = 0.25.
    Stage::AddQuad({0, 0, 10, 10}, WithPasses({{"Lit", R"(vec4(AmbientLight(vec3(0, 1, 0)).r,
        AmbientLight(vec3(0.6, 0, 0.8)).g, SceneFogAmount(20.0), 1))"}}));
    const ShaderName tags[] = {"Lit"};
    Draw({.passTags = tags});
    EXPECT_THAT(Stage::Pixel(5, 5), LooksLike(Color::Black(), 15));
    SceneManager::SetActiveScene(*SceneManager::GetSceneByName("Lit"));
    Draw({.passTags = tags});
    EXPECT_THAT(Stage::Pixel(5, 5), LooksLike({1, 1, 0.25f}));
}

/// White ground under a sun that shines along x at 45 degrees, in four cascades that share one map.
class Shadows : public Pipeline {
protected:
    // The shader text below repeats this number for its arrays, its loop and its division, so they
    // must change together.
    static constexpr int kCascades = 4;
    static constexpr int kTile = 256;

    Shadows() {
        m_sun.SetShadows(LightShadows::Hard);
        m_sun.GetTransform()->SetEulerAngles({45, 90, 0});
        Camera& camera = m_stage.GetCamera();
        camera.SetOrthographic(false);
        // Four units above the ground, looking 30 degrees down along +z, so greater z means
        // farther away and a later cascade.
        camera.GetTransform()->SetPositionAndRotation({0, 4, 0}, Quaternion::Euler(30, 0, 0));
        // The shader takes the first cascade whose sphere holds the point, turns clip space into 0
        // to 1, and squeezes x into that cascade's tile: 0.5 in cascade 2 becomes (0.5 + 2) / 4 =
        // 0.625. Points outside every sphere count as lit.
        MeshRenderer& ground = Stage::AddQuad({-100, -100, 200, 200}, WithPasses({{"Lit", "vec4(Lit(v_world))", R"(
            uniform sampler2DShadow _Map;
            uniform mat4 _ToMap[4];
            uniform vec4 _Spheres[4];
            float Lit(vec3 world) {
                for (int i = 0; i < 4; ++i) {
                    if (distance(world, _Spheres[i].xyz) < _Spheres[i].w) {
                        vec3 place = (_ToMap[i] * vec4(world, 1.0)).xyz * 0.5 + 0.5;
                        return textureLod(_Map, vec3((place.x + float(i)) / 4.0, place.yz), 0.0);
                    }
                }
                return 1.0;
            })"}}));
        ground.GetTransform()->SetEulerAngles({90, 0, 0});
        // The ground casts nothing, so shadows and caster bounds come only from what a test adds.
        ground.SetShadowCastingMode(ShadowCastingMode::Off);
        m_asset->draw = [this](RenderContext& context, Camera&) { DrawWithShadows(context); };
    }

    ShadowView Cascade(int index) const {
        // The first 0 is the sun's index among the visible lights, so m_results must be culled and
        // the sun must come first there. The three fractions are the inner ends of the cascades.
        return *m_results.DirectionalShadowView(0, index, kCascades, {0.1f, 0.22f, 0.45f}, kTile, 0.2f);
    }

    void DrawWithShadows(RenderContext& context) {
        static const ShaderName kTags[] = {"Lit", Shader::kDefaultPassTag};
        const ShaderName map = "_Map";
        std::array<Matrix4x4, kCascades> toMap;
        std::array<Vector4, kCascades> spheres;
        Cull();
        m_commands.Clear();
        m_commands.GetTemporaryRT(map, kTile * kCascades, kTile, 16, FilterMode::Point, RenderTextureFormat::Shadowmap);
        m_commands.SetRenderTarget(map);
        // Clears the whole map once, before any tile is filled.
        m_commands.ClearRenderTarget(true, true, {});
        for (int index = 0; index < kCascades; ++index) {
            const ShadowView cascade = Cascade(index);
            toMap[index] = cascade.projection * cascade.view;
            spheres[index] = cascade.split.cullingSphere;
            m_commands.SetViewport(Rect(index * kTile, 0, kTile, kTile));
            m_commands.SetViewProjectionMatrices(cascade.view, cascade.projection);
            // The recorded viewport and matrices have to run before DrawShadows, which draws with
            // whatever is set at that moment.
            context.ExecuteCommandBuffer(m_commands);
            // The first round also recorded the map's creation and clearing. Run again, those
            // would wipe the tiles already drawn.
            m_commands.Clear();
            context.DrawShadows(m_results, 0, cascade.split);
        }
        Shader::Globals().SetMatrixArray("_ToMap", toMap);
        Shader::Globals().SetVectorArray("_Spheres", spheres);
        // The loop leaves the shadow map as the target and the last cascade's matrices in place,
        // so the camera has to be set up again before the visible draw.
        context.SetupCameraProperties(m_stage.GetCamera());
        Graphics::Clear(true, true, kBlue);
        context.DrawRenderers(m_results, {kTags, SortFlags::CommonOpaque, PerObjectData::LightIndices, true, true});
    }

    /// A cube high above and far to the left of the view, whose shadow falls on this place.
    Renderer& AddCasterFor(const Vector3& place, float size) {
        const Handle<GameObject> cube = CreatePrimitive(PrimitiveType::Cube);
        // The sun drops one unit for each unit along x, so a cube 80 up and 80 to the left shades
        // exactly this place.
        cube->GetTransform()->SetLocalPose(place + Vector3(-80, 80, 0), {}, Vector3::One() * size);
        // This material has only a caster pass, so the cube can show nothing but its shadow.
        cube->GetComponent<Renderer>()->SetSharedMaterial(m_caster);
        return *cube->GetComponent<Renderer>();
    }

    Color PixelAt(const Vector3& place) const {
        const Vector2Int pixel = Vector2Int::FloorToInt(m_stage.GetCamera().WorldToScreenPoint(place).XY());
        return Stage::Pixel(pixel.x, pixel.y);
    }

    Light& m_sun = AddLight(LightType::Directional);
    Handle<Material> m_caster = &WithPasses({{"ShadowCaster", "vec4(0)"}});
    CommandBuffer m_commands;
};

TEST_F(Shadows, FallWhereGeometrySaysInEveryCascadeFromCastersOffScreen) {
    Screen::SetDisplaySize(256, 256);
    const Vector3 places[kCascades] = {{0, 0, 3.5f}, {0, 0, 10}, {0, 0, 20}, {0, 0, 38}};
    for (const Vector3& place : places) {
        // The size grows with the distance, so the shadow keeps about the same size on screen.
        AddCasterFor(place, place.z / 8);
    }
    Stage::RunFrame();
    Stage::Screenshot("cascades");
    for (int index = 0; index < kCascades; ++index) {
        const Vector3& place = places[index];
        const auto isInside = [&](int cascade) {
            const Vector4 sphere = Cascade(cascade).split.cullingSphere;
            return Vector3::Distance(place, sphere.XYZ()) < sphere.w;
        };
        // Inside its own sphere and outside the one before, so this place really tests the cascade
        // with its number.
        EXPECT_TRUE(isInside(index) && (index == 0 || !isInside(index - 1))) << index;
        EXPECT_THAT(PixelAt(place), LooksLike(Color::Black())) << index;
        // At 45 degrees the cube's height adds to its width, so the shadow reaches one full size,
        // z / 8, to each side. A tenth of z is still inside and a sixth is outside.
        EXPECT_THAT(PixelAt(place.WithX(place.z / 10)), LooksLike(Color::Black())) << index;
        EXPECT_THAT(PixelAt(place.WithX(place.z / 6)), LooksLike(Color::White())) << index;
    }
}

TEST_F(Shadows, OnlyWhatCanShadeTheViewCountsAsACaster) {
    // Its shadow falls in view. The next two shade places behind the camera and far beyond the
    // cascades, and must not widen the bounds.
    Renderer& caster = AddCasterFor({0, 0, 10}, 2);
    AddCasterFor({0, 0, -30}, 2);
    AddCasterFor({0, 0, 150}, 2);
    Stage::RunFrame();
    // The cube stands at (-80, 80, 10) with size 2, so its upper corner lies 1 further on each
    // axis.
    EXPECT_THAT(m_results.ShadowCasterBounds(0)->Max(), IsNear(Vector3(-79, 81, 11)));
    // Counts as visible although it is off screen, because its shadow is needed.
    EXPECT_TRUE(caster.IsVisible());
    caster.SetShadowCastingMode(ShadowCastingMode::Off);
    Stage::RunFrame();
    EXPECT_FALSE(m_results.ShadowCasterBounds(0));
}

TEST_F(Shadows, ADrawWithoutACasterPassIsNoCasterHoweverLargeItsBounds) {
    AddCasterFor({0, 0, 10}, 2);
    Stage::RunFrame();
    // Queued draws last until the next frame is drawn, so the casters are looked at before it.
    const Matrix4x4 everywhere = Matrix4x4::TRS({}, {}, Vector3::One() * 1e5f);
    Graphics::DrawMesh(Mesh::Primitive(PrimitiveType::Cube), 0, WithPasses({{"Lit", "vec4(1)"}}), everywhere);
    Cull();
    // The huge cube has no caster pass, so the bounds are still those of the small one. With the
    // caster material below, the same cube does stretch them.
    EXPECT_THAT(m_results.ShadowCasterBounds(0)->Max(), IsNear(Vector3(-79, 81, 11)));
    Graphics::DrawMesh(Mesh::Primitive(PrimitiveType::Cube), 0, *m_caster, everywhere);
    Cull();
    EXPECT_GT(m_results.ShadowCasterBounds(0)->Max().x, 1e4f);
    Stage::RunFrame();
}

TEST_F(Shadows, ACascadeMovesByWholeTexels) {
    const auto texelOfOrigin = [this] {
        Cull();
        // Where the world origin falls in the cascade, in texels: clip space runs from -1 to 1
        // over 256 of them, hence the factor of 128.
        return (Cascade(1).projection * Cascade(1).view).Position().XY() * (kTile / 2);
    };
    const Vector2 before = texelOfOrigin();
    m_stage.GetCamera().GetTransform()->Rotate({3, 17, 0});
    const Vector2 shift = texelOfOrigin() - before;
    // Makes sure that the cascade moved at all, since a shift of zero would pass the next check
    // too.
    EXPECT_GT(shift.Magnitude(), 1);
    // Moving by part of a texel would make the shadow edges crawl as the camera turns.
    EXPECT_THAT(shift, IsNear(Vector2Int::RoundToInt(shift).ToVector2(), 0.01f));
}

TEST_F(Shadows, ASteadyFrameAllocatesNothing) {
    Material& red = Stage::Solid(kRed);
    const Handle<Transform> mover = AddCasterFor({0, 0, 10}, 2).GetTransform();
    AddLight(LightType::Point, {0, 1, 5});
    GameObject::Create()->AddComponent<LineRenderer>()->SetSharedMaterial(&red);
    FindObjectOfType<LineRenderer>()->SetPositions({{0, 1, 5}, {1, 1, 8}});

    MeshData cube = Mesh::Primitive(PrimitiveType::Cube).Data();
    // Every vertex hangs wholly on bone 0, which is the moving cube's transform.
    cube.boneWeights.assign(cube.vertices.size(), {{1}, {0}});
    cube.bindPoses = {Matrix4x4::Identity()};
    // The offsets equal the vertices themselves, so full weight doubles the cube.
    cube.blendShapes = {{"Grow", {{100, cube.vertices}}}};
    const Handle<SkinnedMeshRenderer> skinned = GameObject::Create()->AddComponent<SkinnedMeshRenderer>();
    skinned->SetSharedMesh(CreateObject<Mesh>());
    skinned->SharedMesh()->SetData(cube);
    skinned->SetBones({mover});
    skinned->SetSharedMaterial(m_caster);

    MaterialPropertyBlock block;
    block.SetColor("_Color", kGreen);
    const std::vector<Matrix4x4> instances(8, Matrix4x4::Translate({0, 1, 9}));
    const auto runFrames = [&] {
        for (int frame = 1; frame <= 3; ++frame) {
            // The bone and the blend weight change in every frame, so the skinning and the
            // caster's place have to be worked out again each time.
            mover->Translate({0.01f, 0, 0});
            skinned->SetBlendShapeWeight(0, static_cast<float>(frame));
            Graphics::DrawMeshInstanced(Mesh::Primitive(PrimitiveType::Cube), 0, red, instances,
                                        {.properties = &block});
            Stage::RunFrame();
        }
    };
    // The first run lets buffers and caches reach their size. Only the second, counted from the
    // counter's construction on, has to do without allocating.
    runFrames();
    const test::AllocationCounter allocations;
    runFrames();
    EXPECT_EQ(allocations.Count(), 0);
}

}  // namespace
