/*
 * Runs a Lua script against a volume and a profile handed over as globals, then checks from C++
 * that what the script wrote has reached the native objects and the static settings. The asserts
 * inside the script cover what Lua itself reads back, and the expectations after it cover the C++
 * side. The fixture holds the snippets for the length of a test and lets them go in its
 * destructor.
 */
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/post/core/PostProcessVolume.h"
#include "render/post/effects/MWStroke.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace {

using namespace engine;
using namespace PostProcessing;

/// A Lua state is closed at the end of a frame, so each test runs one after its snippets.
class ScriptedPostTest : public test::FreshSceneTest {
protected:
    ~ScriptedPostTest() override {
        // The snippets go first, so that nothing of them is left when the frame ends and the state
        // is closed.
        m_lua.reset();
        FrameLoop::RunFrame(0.02);
    }

    void SetGlobal(std::string_view name, const LuaArgument& value) const { m_lua->SetGlobal(name, value); }
    void Run(std::string_view code) const { m_lua->Run(code); }

private:
    std::unique_ptr<test::LuaSnippets> m_lua = std::make_unique<test::LuaSnippets>();
};

TEST_F(ScriptedPostTest, ScriptsSetUpVolumesAndSwitchTheStrokeAndTheSkin) {
    PostProcessVolume& volume = *GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
    PostProcessProfile& shared = *CreateObject<PostProcessProfile>();
    SetGlobal("volume", &volume);
    SetGlobal("shared", &shared);
    Run(R"(
        volume.isGlobal = true
        volume.weight = 0.5
        volume.priority = 3
        volume.blendDistance = 2
        volume.sharedProfile = shared
        assert(not volume.HasInstantiatedProfile)
        assert(volume.profile ~= shared)
        assert(volume.HasInstantiatedProfile)
        PostProcessing.MWStrokeRenderer.SetStrokeColor(Engine.Color.New(0, 1, 0, 1))
        PostProcessing.MWStrokeRenderer.EnablePPStroke()
        assert(PostProcessing.MWStrokeRenderer.IsStrokeOn())
        Halvar.SRP.CustomGraphicsSettings.SetEnableSSSSPass(true)
    )");
    EXPECT_TRUE(volume.isGlobal);
    EXPECT_FLOAT_EQ(volume.weight, 0.5f);
    EXPECT_FLOAT_EQ(volume.priority, 3);
    EXPECT_FLOAT_EQ(volume.blendDistance, 2);
    // Reading volume.profile in the script made an instance of its own, yet the shared profile
    // must remain the one assigned.
    EXPECT_EQ(volume.sharedProfile, &shared);
    EXPECT_EQ(MWStrokeRenderer::m_StrokeColor, Color::Green());
    EXPECT_TRUE(Halvar::SRP::CustomGraphicsSettings::enableSSSS);
}

}  // namespace
