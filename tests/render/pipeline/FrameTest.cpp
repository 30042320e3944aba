/*
 * Runs whole frames through the render pipeline and checks what comes out: the order in which
 * cameras, hooks, passes and frame events ran, the pixels, the logs, and the allocations made.
 * Hooks, passes and event handlers append to one shared trace, which TraceOfFrame takes and
 * empties after running a frame, so that consecutive calls compare separate frames. Cameras,
 * setups and asset settings have to be in place before the frame that is to show them. The last
 * four tests run no frame and check helpers directly.
 */
#include "engine/base/Error.h"
#include "engine/graphics/GraphicsDevice.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/HVPipeline.h"
#include "render/pipeline/ObjectPool.h"
#include "render/pipeline/RenderTextureUtils.h"
#include "render/pipeline/TransformUtil.h"
#include "render/pipeline/passes/FarViewItem.h"
#include "render/pipeline/passes/SetupForwardRenderingPass.h"
#include "render/pipeline/setups/HVUIRendererSetup.h"
#include "render/post/core/PostProcessLayer.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/base/support/AllocationCounter.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;
using namespace Halvar::SRP;
using test::LooksLike;
using testing::ElementsAre;

std::vector<std::string> s_trace;

class TracingHook : public Component, public IBeforeCameraRender {
    BRASK_CLASS(TracingHook, Component)

public:
    // Queues next from inside the hook run, on the same camera, to show that a hook added
    // meanwhile still runs in that frame. A hook whose next is unset ends the chain.
    void ExecuteBeforeCameraRender(HVPipeline&, RenderContext&, Camera& camera) override {
        s_trace.push_back("hook " + Name());
        if (next) {
            HVPipeline::AddBeforeRenderEvent(&camera, next);
        }
    }

    Handle<TracingHook> next;
};

void TracingHook::Describe(ClassBuilder<TracingHook>&) {}

struct TracingPass : ScriptableRenderEventPass {
    explicit TracingPass(std::string text) : name(std::move(text)) {}

    // Throws before it touches the trace when it is named faulty. Otherwise it queues next while
    // the renderer is already executing passes. As next stays null unless a test sets it,
    // EnqueuePass is expected to accept null.
    void Execute(ScriptableRenderer& renderer, RenderContext&, CullResults&, RenderingData&) override {
        if (name == "faulty") {
            throw Error("The pass failed.");
        }
        s_trace.push_back(name);
        renderer.EnqueuePass(next);
    }
    void FrameCleanup(CommandBuffer&) override { ++cleanups; }

    std::string name;
    // Not owned: the pass has to outlive the frame, as queuedMeanwhile does, being a local of its
    // test.
    ScriptableRenderPass* next = nullptr;
    int cleanups = 0;
};

struct ListedSetup : IRendererSetup {
    // The camera pass goes first and the listed ones follow in their order. The clearing test
    // relies on that, since whether a target is newly bound depends on the pass before.
    void Setup(ScriptableRenderer& renderer, RenderingData&) override {
        renderer.EnqueuePass(&cameraPass);
        for (ScriptableRenderPass* pass : passes) {
            renderer.EnqueuePass(pass);
        }
    }

    SetupForwardRenderingPass cameraPass;
    std::vector<ScriptableRenderPass*> passes;
};

class FrameTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    static Camera& AddCamera(const std::string& name, float depth) {
        Camera& camera = *GameObject::Create(name)->AddComponent<Camera>();
        camera.SetDepth(depth);
        return camera;
    }

    // Swaps the trace for an empty vector, so a second call returns just what its own frame added.
    static std::vector<std::string> TraceOfFrame() {
        RunFrame();
        return std::exchange(s_trace, {});
    }
};

TEST_F(FrameTest, CamerasDrawByDepthBetweenTheFrameEvents) {
    // A culling mask of 0 takes the main camera out of the frame, so the trace names just the four
    // cameras added here.
    GetCamera().SetCullingMask(0);
    // The depths are not added in order, yet must come out sorted as -1, 0.3, 0.7, 0.7. c and d
    // tie at 0.7 and keep the order in which they were added.
    AddCamera("c", 0.7f);
    AddCamera("b", 0.3f);
    AddCamera("d", 0.7f);
    AddCamera("a", -1);
    HVPipeline::HVBeginFrameRendering += [](RenderContext&, HVPipeline::Cameras) { s_trace.push_back("begin"); };
    RenderPipeline::beginCameraRendering += [](Handle<Camera> camera) { s_trace.push_back(camera->Name()); };
    HVPipeline::HVEndFrameRendering += [](RenderContext&, HVPipeline::Cameras) { s_trace.push_back("end"); };
    HVPipeline::EndFrameRendering += [] { s_trace.push_back("once"); };
    EXPECT_THAT(TraceOfFrame(), ElementsAre("begin", "a", "b", "c", "d", "end", "once"));
    // The EndFrameRendering handler is dropped after one frame, so "once" is missing from the
    // second trace, while the HVEndFrameRendering handler stays subscribed.
    EXPECT_EQ(TraceOfFrame().back(), "end");
}

TEST_F(FrameTest, ACameraThatCanSeeNothingIsSkippedSilently) {
    AddQuad({0, 0, 64, 64}, Solid(Color::Green()));
    RunFrame();
    const struct {
        const char* name;
        void (*blind)(Camera&);
    } kCases[] = {
        {"an orthographic size of 0", [](Camera& camera) { camera.SetOrthographicSize(0); }},
        {"no pixels", [](Camera& camera) { camera.SetRect({0, 0, 0, 1}); }},
        {"a culling mask of 0", [](Camera& camera) { camera.SetCullingMask(0); }},
    };
    for (const auto& blinded : kCases) {
        // Above the main camera, it would clear the picture to blue.
        Camera& camera = AddCamera(blinded.name, 1);
        camera.CopyFrom(GetCamera());
        camera.SetClearFlags(CameraClearFlags::SolidColor);
        camera.SetBackgroundColor(Color::Blue());
        // Comes after CopyFrom, which could otherwise overwrite the setting under test with the
        // main camera's.
        blinded.blind(camera);
        // Made anew for each case and after the camera is set up, so that a message can be pinned
        // to this one frame.
        const test::GameLog gameLog;
        const test::LogCapture engineLog;
        RunFrame();
        EXPECT_EQ(CountPixels(Color::Green()), 64 * 64) << blinded.name;
        EXPECT_EQ(gameLog.Text(), "") << blinded.name;
        EXPECT_EQ(engineLog.Text(), "") << blinded.name;
        // Removed at once, so that the next case again has the main camera and one blinded camera.
        DestroyImmediate(camera.GetGameObject());
    }
}

TEST_F(FrameTest, HooksAndInjectedPassesRunOnceInTheFrameThatTheyWereAddedIn) {
    const auto addHook = [this](const std::string& name) {
        const Handle<TracingHook> hook = GameObject::Create(name)->AddComponent<TracingHook>();
        // Registered twice, yet the trace must show the hook once.
        HVPipeline::AddBeforeRenderEvent(&GetCamera(), hook);
        HVPipeline::AddBeforeRenderEvent(&GetCamera(), hook);
        return hook;
    };
    // This next hook is not registered with the camera here. The first hook does so while the
    // pipeline is already running hooks.
    addHook("first")->next = GameObject::Create("added meanwhile")->AddComponent<TracingHook>();
    // Destroyed while still registered: the pipeline meets a dead handle and must pass over it, so
    // the name is absent from the trace.
    DestroyImmediate(addHook("destroyed"));

    TracingPass queuedMeanwhile("queued meanwhile");
    // Each pass is named after the number of its event, so the trace shows the sorting, 250 before
    // 300, whatever the order of adding. Each is added twice but runs once. Of the three passes
    // one leaves no entry in this frame.
    for (const RenderPassEvent event : {RenderPassEvent::AfterRenderingOpaques, RenderPassEvent::AfterRenderingSkybox,
                                        RenderPassEvent::BeforeRenderingOpaques}) {
        const auto pass = std::make_shared<TracingPass>(std::to_string(static_cast<int>(event)));
        pass->next = event == RenderPassEvent::BeforeRenderingOpaques ? &queuedMeanwhile : nullptr;
        HVPipeline::AddRenderEventPass(&GetCamera(), event, pass);
        HVPipeline::AddRenderEventPass(&GetCamera(), event, pass);
    }
    EXPECT_THAT(TraceOfFrame(), ElementsAre("hook first", "hook added meanwhile", "250", "300", "queued meanwhile"));
    // Hooks and injected passes last for one frame, so a second frame without new ones leaves the
    // trace empty.
    EXPECT_THAT(TraceOfFrame(), ElementsAre());
}

TEST_F(FrameTest, ACameraKeepsItsFirstSetupUntilThatIsDisabled) {
    AddQuad({0, 0, 64, 64}, Solid(Color::Red()));
    // The first setup to claim the camera wins. The two that follow, one added directly and one by
    // a component that is disabled straight away, must neither replace it nor release the camera.
    const Handle<HVRendererSetup> drawsNothing = GetCamera().GetGameObject()->AddComponent<HVRendererSetup>();
    HVPipeline::AddRenderSetup(&GetCamera(), &HVPipeline::ReflectionSetup());
    GetCamera().GetGameObject()->AddComponent<HVUIRendererSetup>()->SetEnabled(false);
    RunFrame();
    EXPECT_EQ(CountPixels(Color::Red()), 0);
    drawsNothing->SetEnabled(false);
    RunFrame();
    EXPECT_EQ(CountPixels(Color::Red()), 64 * 64);
}

TEST_F(FrameTest, ACameraKeepsItsFirstPostLayerWhenASecondOneIsDisabled) {
    GameObject& object = *GetCamera().GetGameObject();
    const Handle<PostProcessing::PostProcessLayer> first = object.AddComponent<PostProcessing::PostProcessLayer>();
    const Handle<PostProcessing::PostProcessLayer> second = object.AddComponent<PostProcessing::PostProcessLayer>();
    // Disabling a layer that is not the registered one must leave the registration alone. Once
    // first is disabled too, no enabled layer remains and the lookup gives null.
    second->SetEnabled(false);
    EXPECT_EQ(HVPipeline::GetPostProcessLayer(&GetCamera()), first);
    first->SetEnabled(false);
    EXPECT_FALSE(HVPipeline::GetPostProcessLayer(&GetCamera()));
}

TEST_F(FrameTest, AFailingPassIsCleanedUpAndCostsOnlyItsOwnCamera) {
    const auto faulty = std::make_shared<TracingPass>("faulty");
    // A depth of -1 puts the failing camera ahead of the main one, so the red picture shows that
    // the frame went on after the exception.
    HVPipeline::AddRenderEventPass(&AddCamera("first", -1), RenderPassEvent::AfterRenderingOpaques, faulty);
    AddQuad({0, 0, 64, 64}, Solid(Color::Red()));
    const test::LogCapture log;
    RunFrame();
    EXPECT_TRUE(log.Contains("The pass failed."));
    EXPECT_EQ(faulty->cleanups, 1);
    EXPECT_EQ(CountPixels(Color::Red()), 64 * 64);
}

TEST_F(FrameTest, APassClearsOnlyTargetsThatAreNewlyBound) {
    RenderTexture& texture = *CreateObject<RenderTexture>(4, 4, 0);
    // These passes draw nothing themselves, so the final pixels come from clears. The first one
    // clears the texture to green; the next finds the same texture already bound, so its red clear
    // is left out.
    TracingPass first("");
    TracingPass same("");
    TracingPass keepsWindow("");
    first.ConfigureTarget(&texture);
    first.ConfigureClear(ClearFlag::All, Color::Green());
    same.ConfigureTarget(&texture);
    same.ConfigureClear(ClearFlag::All, Color::Red());
    keepsWindow.hasCameraTarget = true;
    keepsWindow.dontClearCameraTarget = true;

    GetCamera().SetBackgroundColor(Color::Blue());
    RunFrame();
    // The window still holds blue from the frame before. If keepsWindow cleared it after all, this
    // white would show in the pixel.
    GetCamera().SetBackgroundColor(Color::White());
    ListedSetup setup;
    setup.passes = {&first, &same, &keepsWindow};
    HVPipeline::AddRenderSetup(&GetCamera(), &setup);
    RunFrame();
    EXPECT_THAT(texture.ReadPixels(0, 0, 1, 1).GetPixel(0, 0), LooksLike(Color::Green()));
    EXPECT_THAT(Pixel(0, 0), LooksLike(Color::Blue()));
}

// The game's log: the engine's own is off once the game has started.
TEST_F(FrameTest, WithoutItsShadersThePipelineSaysSoAndStillDraws) {
    EditAsset().resources = nullptr;
    EditAsset().supportHDR = true;
    AddQuad({0, 0, 64, 64}, Solid(Color::Gray()));
    const test::GameLog log;
    RunFrame();
    EXPECT_THAT(Pixel(0, 0), LooksLike(Color::Gray()));
    // Both counts are 10, so up to here the missing shaders are the sole cause of errors.
    EXPECT_EQ(log.Count("Cannot create required material because shader is null"), 10);
    EXPECT_EQ(log.Count("Error\t"), 10);
    // Asking for this handle must give null and log one more error, which takes the total from 10
    // to 11.
    EXPECT_FALSE(HVPipeline::_inst->renderer().GetMaterial(MaterialHandles::Count));
    EXPECT_TRUE(log.Contains("Material Count is not registered."));
    EXPECT_EQ(log.Count("Error\t"), 11);
}

TEST_F(FrameTest, WhatCannotBeDrawnIsAnErrorInTheGamesLog) {
    CullResults cullResults;
    RenderContext context;
    const struct {
        const char* text;
        std::function<void()> cause;
    } kCases[] = {
        {"Trying to render a camera with an invalid render pipeline instance.",
         [&] { HVPipeline::RenderSingleCamera(nullptr, context, GetCamera(), cullResults); }},
        {"Cannot create required material because shader Hidden/NoSuchShader could not be found",
         [] { EXPECT_FALSE(CoreUtils::CreateEngineMaterial("Hidden/NoSuchShader")); }},
    };
    for (const auto& problem : kCases) {
        const test::GameLog log;
        problem.cause();
        EXPECT_TRUE(log.Contains(problem.text)) << problem.text;
        // Exactly one error: the problem is neither swallowed nor reported twice.
        EXPECT_EQ(log.Count("Error\t"), 1) << log.Text();
    }
}

TEST_F(FrameTest, ASteadyFrameAllocatesNothing) {
    HVPipelineAsset& asset = EditAsset();
    asset.supportHDR = asset.supportCameraDepthTexture = asset.supportCameraTransparentTexture = true;
    CustomGraphicsSettings::SetEnableGrabPass(true);
    LookAt({0, 5, -10}, {});
    AddSun({1, -1, 1}, LightShadows::Soft);
    GameObject::Create("Lamp")->AddComponent<Light>();
    AddGround(Lit(Color::White())).GetGameObject()->AddComponent<FarViewItemCompnent>();
    AddShape(PrimitiveType::Cube, {}, Vector3::One(), Lit(Color::Red()));
    AddShape(PrimitiveType::Plane, {0, 0.2f, 0}, Vector3::One(), NewMaterial("scene/Water.shader"));
    // What the first frames allocate while things are set up is not measured; the fourth frame is.
    for (int frame = 0; frame < 3; ++frame) {
        RunFrame();
    }
    // Taken before the allocation counter starts, so that this call does not count towards it.
    const GpuObjectCounts objects = GraphicsDevice::ObjectCounts();
    const test::AllocationCounter allocations;
    RunFrame();
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(GraphicsDevice::ObjectCounts(), objects);
}

TEST(ObjectPool, NeverLendsAnElementTwice) {
    const test::FreshScene fresh;
    ObjectPool<int> pool(nullptr, [](int& element) { element = 0; });
    int& element = pool.Get();
    element = 7;
    const test::GameLog log;
    pool.Release(element);
    // Refused with an error. Had the pool taken the element back twice, the next two calls of Get
    // would return the same address. The count stays right as well: one lent, one returned and two
    // lent leaves 2.
    pool.Release(element);
    EXPECT_TRUE(log.Contains("Internal error. Trying to destroy object that is already released to pool."));
    EXPECT_TRUE(log.Contains("Error\t"));
    EXPECT_EQ(element, 0);
    EXPECT_NE(&pool.Get(), &pool.Get());
    EXPECT_EQ(pool.countActive(), 2);
}

TEST(RenderTextureUtils, ShrinksOnlyWhatExceedsBothLimits) {
    const test::FreshScene fresh;
    // The expected sizes fit limits of 1500 by 900 and a single scale, the larger of the two
    // ratios. For 1920x1080 that is 900 / 1080, giving 1600x900; for 2400x1800 it is 1500 / 2400,
    // giving 1500x1125. 3000x600 is within the height limit and stays as it is.
    for (const auto& [given, expected] : {std::pair<Vector2Int, Vector2Int>{{1920, 1080}, {1600, 900}},
                                          {{3000, 1800}, {1500, 900}},
                                          {{2400, 1800}, {1500, 1125}},
                                          {{3000, 600}, {3000, 600}}}) {
        EXPECT_EQ(RenderTextureUtils::GetRenderTextureSize(given.x, given.y), expected) << given.x << "x" << given.y;
    }
}

TEST(TransformUtil, FindsTheShallowestActiveObject) {
    const test::FreshScene fresh;
    const auto add = [](const std::string& name, Transform* parent) {
        Transform* transform = GameObject::Create(name)->GetTransform();
        transform->SetParent(parent);
        return transform;
    };
    // This one lies two levels down under the first root, so a depth-first walk would meet it
    // before the shallower one under Second. Switching off Second hides its child too, which
    // leaves this one to be found. The last check shows that case matters.
    Transform* deep = add("Wanted", add("Middle", add("First", nullptr)));
    Transform* second = add("Second", nullptr);
    Transform* shallow = add("Wanted", second);
    EXPECT_EQ(TransformUtil::RecvFindActiveTransform("Wanted"), shallow);
    second->GetGameObject()->SetActive(false);
    EXPECT_EQ(TransformUtil::RecvFindActiveTransform("Wanted"), deep);
    EXPECT_FALSE(TransformUtil::RecvFindActiveTransform("wanted"));
}

TEST(LightCookie, SpansTheCookieSizeOrTheCone) {
    const test::FreshScene fresh;
    VisibleLight visible = {.light = GameObject::Create()->AddComponent<Light>(),
                            .lightType = LightType::Directional,
                            .localToWorld = Matrix4x4::Translate({1, 2, 3}),
                            .range = 10,
                            .spotAngle = 90};
    // Relative to the light the point is (5, 0, 4). With a span of 10, x becomes 5 / 10 + 0.5 = 1
    // and y becomes 0.5, while z passes through.
    EXPECT_THAT(HVPipeline::GetLightCookieMatrix(visible).MultiplyPoint({6, 2, 7}), IsNear(Vector3(1, 0.5f, 4)));
    visible.lightType = LightType::Spot;
    // Relative to the light the point is (4, 0, 4), on the edge of a cone of 90 degrees. The edge
    // maps to 0.5 and the axis to 0, so no half is added here as it is for a directional light.
    EXPECT_THAT(HVPipeline::GetLightCookieMatrix(visible).MultiplyPoint({5, 2, 7}), IsNear(Vector3(0.5f, 0, 0.5f)));
}

}  // namespace
