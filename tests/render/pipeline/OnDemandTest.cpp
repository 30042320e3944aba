/*
 * Checks that rendering one camera by hand stays apart from the frame. Two hooks, one on the main
 * camera and one on an extra camera, and a counter of frame events tell which parts of the
 * pipeline ran, first after Render on the extra camera and then after a full frame.
 */
#include "engine/graphics/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "render/pipeline/HVPipeline.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;
using namespace Halvar::SRP;

/// Counts the hooks that the pipeline runs for it.
class CountingHook : public Behaviour, public IBeforeCameraRender {
    BRASK_CLASS(CountingHook, Behaviour)

public:
    void ExecuteBeforeCameraRender(HVPipeline&, RenderContext&, Camera&) override { ++runs; }
    int runs = 0;
};

void CountingHook::Describe(ClassBuilder<CountingHook>&) {}

class OnDemandTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    OnDemandTest() { Register<CountingHook>(); }
};

TEST_F(OnDemandTest, ACameraRenderedOnDemandIsDrawnAloneAndLeavesTheFramesHooks) {
    RunFrame();
    AddQuad({0, 0, 64, 64}, Solid(Color::Red()));
    Camera& extra = *GameObject::Create("Extra camera")->AddComponent<Camera>();
    extra.CopyFrom(GetCamera());
    // Disabled, so that a full frame passes it by and the Render call below is what draws it.
    extra.SetEnabled(false);
    const Handle<RenderTexture> target = CreateObject<RenderTexture>(16, 16, 24);
    extra.SetTargetTexture(target);

    int frameEvents = 0;
    const Handle<CountingHook> hook = GameObject::Create("Hook")->AddComponent<CountingHook>();
    const Handle<CountingHook> extraHook = GameObject::Create("Extra hook")->AddComponent<CountingHook>();
    // Both handlers raise the same counter, so one full frame adds 2 and a render on demand must
    // add 0.
    HVPipeline::HVBeginFrameRendering += Bind(hook, [&](RenderContext&, HVPipeline::Cameras) { ++frameEvents; });
    HVPipeline::HVEndFrameRendering += Bind(hook, [&](RenderContext&, HVPipeline::Cameras) { ++frameEvents; });
    HVPipeline::AddBeforeRenderEvent(&GetCamera(), hook);
    HVPipeline::AddBeforeRenderEvent(&extra, extraHook);

    extra.Render();
    EXPECT_EQ(frameEvents, 0);
    EXPECT_EQ(extraHook->runs, 1) << "its own hooks run";
    EXPECT_TRUE(HVPipeline::GetBeforeRenderEvent(&GetCamera())) << "the frame's hooks stay";
    EXPECT_THAT(target->ReadPixels(8, 8, 1, 1).GetPixel(0, 0), test::LooksLike(Color::Red()));

    RunFrame();
    EXPECT_EQ(frameEvents, 2);
    // One run, from the full frame. Had the render on demand also run the main camera's hooks,
    // this would be 2.
    EXPECT_EQ(hook->runs, 1);
    EXPECT_FALSE(HVPipeline::GetBeforeRenderEvent(&GetCamera())) << "cleared at the frame's end";
}

}  // namespace
