/*
 * Checks command buffers against real pixels: clears, draws, blits, temporary targets, globals and
 * keywords. A test records into m_commands, Execute plays the recording through a context set up
 * for the stage's camera, and the result is read from the window or from a texture. Recorded
 * commands take effect only at Execute, which Show calls too. Temporaries taken by name last from
 * one Execute to the next, until the frame ends.
 */
#include "engine/base/Error.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/pipeline/RenderContext.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace engine;
using test::LooksLike;
using test::Stage;

const Color kRed = Color::Red();
const Color kGreen = Color::Green();
const Color kBlue = Color::Blue();
const Color kBlack = Color::Black();

/// A material for blits that outputs a GLSL expression of `v_uv`.
Material& Effect(std::string_view color, std::string_view header = "#pragma ztest Always") {
    return Stage::MaterialOf(fmt::format(R"(
        #pragma shader "Effect"
        #include "engine/Object.glsl"
        #pragma pass
        #pragma zwrite Off
        {}
        VARYING vec2 v_uv;
        #ifdef VERTEX
        void main() {{ v_uv = a_uv0.xy; gl_Position = WorldToClip(WorldPosition(ObjectToWorld())); }}
        #else
        uniform sampler2D _MainTex, _Depth;
        out vec4 o_color;
        void main() {{ o_color = {}; }}
        #endif)",
                                         header, color));
}

class Commands : public test::FreshSceneTest {
protected:
    Commands() { m_context.SetupCameraProperties(m_stage.GetCamera()); }

    // Clears the recording so that the next batch does not replay it. If execution throws, the
    // clearing is skipped and the commands stay recorded.
    void Execute() {
        m_context.ExecuteCommandBuffer(m_commands);
        m_commands.Clear();
    }
    // The unit quad is centred on its origin, so {0, 0, 10, 10} becomes a move to (5, 5) and a
    // scale of 10. A smaller z is nearer to the camera.
    void DrawQuad(const Rect& area, Material& material, float z = 0) {
        m_commands.DrawMesh(&Mesh::Primitive(PrimitiveType::Quad),
                            Matrix4x4::TRS(Vector3(area.Center(), z), {}, Vector3(area.Size(), 1)), &material);
    }
    void TakeTemporary(ShaderName name, int samples, RenderTextureFormat format = RenderTextureFormat::Default) {
        const int depthBits = format == RenderTextureFormat::Depth ? 24 : 0;
        m_commands.GetTemporaryRT(name, {64, 64, format, depthBits, samples});
    }
    void Show(RenderTarget source) {
        m_commands.Blit(source, RenderTarget::CameraTarget());
        Execute();
    }

    // These names are also the shader globals under which the temporaries are sampled, and
    // `_Depth` is a sampler that Effect declares.
    const ShaderName m_color = "_Color0";
    const ShaderName m_other = "_Color1";
    const ShaderName m_depth = "_Depth";
    Stage m_stage;
    RenderContext m_context;
    CommandBuffer m_commands;
};

TEST_F(Commands, EveryColourFormatKeepsTheBrightnessOnItsWayToTheWindow) {
    using enum RenderTextureFormat;
    const Color color(0.8f, 0.5f, 0.6f);
    for (const RenderTextureFormat format : {ARGB32, ARGBHalf, RGB565, ARGB2101010, R8, RGB111110Float}) {
        for (const int samples : {1, 4}) {
            ASSERT_TRUE(RenderTexture::SupportsFormat(format));
            TakeTemporary(m_color, samples, format);
            m_commands.SetRenderTarget(m_color);
            // Clear colours are given in linear light, while the window is compared with the
            // encoded colour. R8 keeps only red, hence its own expectation.
            m_commands.ClearRenderTarget(true, true, color.Linear());
            Show(m_color);
            EXPECT_THAT(Stage::Pixel(9, 9), LooksLike(format == R8 ? Color(color.r, 0, 0) : color, 4))
                << EnumName(format) << " x" << samples;
        }
    }
}

TEST_F(Commands, AnSrgbTargetStoresWhatIsDrawnEncodedAndALinearOneAsItIs) {
    for (const bool sRGB : {true, false}) {
        const Handle<RenderTexture> target =
            CreateObject<RenderTexture>(RenderTextureDescriptor{.width = 4, .height = 4, .sRGB = sRGB});
        m_commands.SetRenderTarget(target);
        m_commands.ClearRenderTarget(true, true, Color::Gray().Linear());
        Show(target);
        // Either way the window shows the colour that was meant.
        EXPECT_THAT(Stage::Pixel(1, 1), LooksLike(Color::Gray()));
        // Gray is 0.5 encoded and about 0.214 linear, so the stored bytes differ, about 128
        // against 55, though the window looks the same.
        const Color stored = target->ReadPixels(0, 0, 1, 1).GetPixel(0, 0);
        EXPECT_THAT(stored, LooksLike(sRGB ? Color::Gray() : Color::Gray().Linear())) << "sRGB " << sRGB;
    }
}

TEST_F(Commands, TheWindowCanBeCopiedAndReadBack) {
    const Color color(0.8f, 0.5f, 0.2f);
    m_commands.ClearRenderTarget(true, true, kBlack);
    DrawQuad({60, 60, 4, 4}, Stage::Solid(color));
    TakeTemporary(m_color, 1, RenderTextureFormat::ARGBHalf);
    m_commands.Blit(RenderTarget::CameraTarget(), m_color);
    Execute();

    const Handle<Texture2D> picture = CreateObject<Texture2D>(8, 8, TextureFormat::RGB24, false);
    // The area reaches past the window's edge at 64. Window pixel (60, 60) lands at 60 - 58 + 1 =
    // 3 across and 60 - 58 - 1 = 1 up, and the last one, (63, 63), at (6, 4).
    picture->ReadPixels({58, 58, 20, 20}, 1, -1);
    EXPECT_THAT(picture->GetPixel(3, 1), LooksLike(color));
    EXPECT_THAT(picture->GetPixel(6, 4), LooksLike(color));
    EXPECT_THAT(picture->GetPixel(2, 1), LooksLike(kBlack));
    EXPECT_THAT(picture->GetPixel(7, 5), LooksLike(kBlack));
}

TEST_F(Commands, MultisamplingHalfCoversAnEdgeAndIsResolvedAtEachSampling) {
    TakeTemporary(m_color, 4);
    for (const Color& color : {kRed, kGreen}) {
        m_commands.SetRenderTarget(m_color);
        m_commands.ClearRenderTarget(true, true, kBlack);
        DrawQuad({0, 0, 10.5f, 64}, Stage::Solid(color));
        Show(m_color);
        // Half of pixel 10 is covered, so its samples average to half the colour in linear light,
        // which the window shows encoded. The second colour fails if the first resolved picture is
        // used again.
        EXPECT_THAT(Stage::Pixel(10, 9), LooksLike((color / 2).Gamma()));
    }
}

TEST_F(Commands, ViewportScissorAndMatricesHoldUntilTheCameraIsSetUpAgain) {
    m_commands.ClearRenderTarget(true, true, kBlack);
    m_commands.SetViewProjectionMatrices({}, {});
    m_commands.SetViewport({32, 32, 16, 16});
    m_commands.EnableScissorRect({36, 0, 64, 64});
    DrawQuad({-1, -1, 2, 2}, Stage::Solid(kRed));
    // Must run before the camera is set up again, or the recorded draws would come after that
    // call.
    Execute();
    m_context.SetupCameraProperties(m_stage.GetCamera());
    DrawQuad({0, 0, 3, 3}, Stage::Solid(kGreen));
    Execute();
    // The viewport runs from 32 to 48 and the scissor cuts off what is left of 36, so 12 columns
    // of 16 rows remain. The green quad at the origin lies outside both, so it shows only if both
    // were reset.
    EXPECT_EQ(Stage::CountPixels(kRed), 12 * 16);
    EXPECT_EQ(Stage::CountPixels(kGreen), 9);
}

TEST_F(Commands, GlobalsAndKeywordsApplyInOrderWithTheValuesRecorded) {
    Material& material = Effect("COLOR", R"(#pragma ztest Always
        #pragma keywords _SECOND
        uniform vec4 _Tints[2];
        #ifdef _SECOND
        #define COLOR _Tints[1]
        #else
        #define COLOR _Tints[0]
        #endif)");
    std::vector<Vector4> tints = {kRed.ToVector4(), kGreen.ToVector4()};
    m_commands.BeginSample("Tints");
    m_commands.SetGlobalVectorArray("_Tints", tints);
    // Overwritten after recording, so the draws show red and green only if the buffer copied the
    // array.
    tints.assign(2, {});
    DrawQuad({0, 0, 10, 10}, material);
    m_commands.EnableShaderKeyword("_SECOND");
    DrawQuad({10, 0, 10, 10}, material);
    m_commands.EndSample();
    // One end more than was begun, and the buffer must still execute.
    m_commands.EndSample();
    Execute();
    EXPECT_THAT(Stage::Pixel(5, 5), LooksLike(kRed));
    EXPECT_THAT(Stage::Pixel(15, 5), LooksLike(kGreen));
}

TEST_F(Commands, ATemporaryIsAGlobalAndKeepsItsContentUntilTheFrameEnds) {
    const Handle<Texture> before = &Texture2D::WhiteTexture();
    Shader::Globals().SetTexture(m_depth, before);
    // Releasing a name that was not taken, or releasing one twice as below, must do no harm.
    m_commands.ReleaseTemporaryRT(m_other);
    TakeTemporary(m_depth, 1);
    m_commands.SetRenderTarget(m_depth);
    m_commands.ClearRenderTarget(false, true, kRed);
    m_commands.ReleaseTemporaryRT(m_depth);
    m_commands.ReleaseTemporaryRT(m_depth);
    // Has the same description as the temporary just released. If the pool handed that texture out
    // again within the frame, the green clear would overwrite the red that the blit below still
    // samples.
    TakeTemporary(m_other, 1);
    m_commands.SetRenderTarget(m_other);
    m_commands.ClearRenderTarget(false, true, kGreen);
    m_commands.Blit({}, RenderTarget::CameraTarget(), &Effect("texture(_Depth, v_uv)"));
    Execute();
    EXPECT_THAT(Stage::Pixel(5, 5), LooksLike(kRed));

    Stage::RunFrame();
    // The end of the frame gives `_Depth` back its earlier texture and forgets the temporaries'
    // names, so using `m_other` now throws.
    EXPECT_EQ(Shader::Globals().GetTexture(m_depth), before);
    m_commands.SetRenderTarget(m_other);
    EXPECT_THROW(Execute(), Error);
}

TEST_F(Commands, ThePoolKeepsWhatIsTakenAndFreesWhatLiesIdle) {
    const auto wait = [] {
        for (int frame = 0; frame < 20; ++frame) {
            Stage::RunFrame();
        }
    };
    // What earlier tests in the process gave back goes first, so that only this test's temporary comes and goes.
    wait();
    const GpuObjectCounts before = GraphicsDevice::ObjectCounts();
    const Handle<RenderTexture> taken = RenderTexture::GetTemporary({16, 16, RenderTextureFormat::Default, 24, 4});
    RenderTexture::SetActive(taken);
    Graphics::Clear(true, true, kRed);
    // The pool must not free the texture while it is taken, though the same wait after its release
    // is long enough to free it.
    wait();
    EXPECT_THAT(taken->ReadPixels(0, 0, 1, 1).GetPixel(0, 0), LooksLike(kRed));
    RenderTexture::ReleaseTemporary(taken);
    EXPECT_EQ(RenderTexture::GetTemporary(taken->Descriptor()), taken);
    RenderTexture::ReleaseTemporary(taken);
    wait();
    EXPECT_FALSE(taken);
    EXPECT_EQ(GraphicsDevice::ObjectCounts(), before);
}

TEST_F(Commands, DepthIsSampledWhileAttachedWhateverTheSampling) {
    Material& showDepth =
        Effect("LinearEyeDepth(texture(_Depth, v_uv).r) < 60.0 ? vec4(1, 0, 0, 1) : vec4(0, 0, 1, 1)");
    for (const auto& [colorSamples, depthSamples] : {std::pair(1, 1), {4, 4}, {1, 4}, {4, 1}}) {
        TakeTemporary(m_color, colorSamples);
        TakeTemporary(m_depth, depthSamples, RenderTextureFormat::Depth);
        m_commands.SetRenderTarget(m_color, m_depth);
        m_commands.ClearRenderTarget(true, true, kBlack);
        // The second blit must see both quads: a depth copy left over from the first would show
        // 100 red pixels and not 200. Effect leaves depth writing off, so the blit does not change
        // what it samples.
        for (const int y : {0, 20}) {
            DrawQuad(Rect(0, y, 10, 10), Stage::Solid(kGreen), -50);
            m_commands.Blit({}, RenderTarget::CurrentActive(), &showDepth);
        }
        Show(m_color);
        EXPECT_EQ(Stage::CountPixels(kRed), 200) << colorSamples << " with " << depthSamples;
    }
}

TEST_F(Commands, ABlitToTheBoundTargetKeepsItsStencilAndTheGlobalMainTexture) {
    TakeTemporary(m_color, 4);
    TakeTemporary(m_other, 1);
    TakeTemporary(m_depth, 4, RenderTextureFormat::Depth);
    m_commands.SetRenderTarget(m_color, m_depth);
    m_commands.ClearRenderTarget(true, true, kBlue);
    DrawQuad({0, 0, 10, 10}, Effect("vec4(0, 1, 0, 1)", "#pragma stencil ref 5 pass Replace"));

    // The blit's shader must read this global and not the window that Blit is given as its source,
    // or the stencilled area would not be green.
    m_commands.SetGlobalTexture("_MainTex", m_color);
    m_commands.SetRenderTarget(m_other, LoadAction::DontCare, StoreAction::Store, m_depth, LoadAction::DontCare,
                               StoreAction::Store);
    // Clears only the colour. The stencil of 5 must survive this and the change of target, as it
    // marks the 100 pixels where the blit may draw.
    m_commands.ClearRenderTarget(false, true, kRed);
    m_commands.Blit(RenderTarget::CameraTarget(), RenderTarget::CurrentActive(),
                    &Effect("texture(_MainTex, v_uv)", "#pragma stencil ref 5 comp Equal"));
    Show(m_other);
    EXPECT_EQ(Stage::CountPixels(kGreen), 100);
    EXPECT_EQ(Stage::CountPixels(kRed), 64 * 64 - 100);
}

TEST_F(Commands, ADepthFormatAsColourTakesDepthOnlyAndTheCameraTargetAsDepthMeansItsOwn) {
    TakeTemporary(m_color, 1);
    TakeTemporary(m_depth, 1, RenderTextureFormat::Depth);
    m_commands.SetRenderTarget(m_depth, m_depth);
    m_commands.ClearRenderTarget(true, true, kBlack);
    // Writes depth but no colour. At z = -50 it later hides the left half of the red quad, leaving
    // 20 * 10 - 100 = 100 pixels.
    DrawQuad({0, 0, 10, 10}, Stage::Solid(kBlue), -50);
    m_commands.SetRenderTarget(m_color, m_depth);
    m_commands.ClearRenderTarget(false, true, kBlack);
    DrawQuad({0, 0, 20, 10}, Stage::Solid(kRed));
    // Takes `m_depth` away, so the green quad shows at a place where the blue one's depth would
    // have hidden it.
    m_commands.SetRenderTarget(m_color, RenderTarget::CameraTarget());
    DrawQuad({0, 0, 2, 2}, Stage::Solid(kGreen));
    Show(m_color);
    EXPECT_EQ(Stage::CountPixels(kRed), 100);
    EXPECT_EQ(Stage::CountPixels(kGreen), 4);
}

TEST_F(Commands, FacesAndSlicesAreDrawnApartAndMipsFollow) {
    const struct {
        RenderTextureDescriptor descriptor;
        CubemapFace face;
        int slice;
        const char* sampler;
        const char* sample;
    } cases[] = {
        {{.dimension = TextureDimension::Cube}, CubemapFace::NegativeY, 0, "samplerCube", "vec3(0, -1, 0), 0.0"},
        {{.dimension = TextureDimension::Tex2DArray, .volumeDepth = 3},
         CubemapFace::Unknown,
         2,
         "sampler2DArray",
         "vec3(v_uv, 2), 0.0"},
        {{.width = 8, .height = 8, .useMipMap = true}, CubemapFace::Unknown, 0, "sampler2D", "v_uv, 3.0"},
    };
    for (const auto& [descriptor, face, slice, sampler, sample] : cases) {
        m_commands.GetTemporaryRT(m_color, descriptor);
        m_commands.SetRenderTarget(m_color, RenderTarget::CameraTarget(), 0, face, slice);
        // Clears the chosen face or slice at level 0. In the 8 by 8 case the sampled level 3 is a
        // single pixel (8, 4, 2, 1), so green there shows that the smaller levels were filled from
        // the largest.
        m_commands.ClearRenderTarget(false, true, kGreen);
        m_commands.Blit({}, RenderTarget::CameraTarget(),
                        &Effect(fmt::format("textureLod(_Color0, {})", sample),
                                fmt::format("#pragma ztest Always\nuniform {} _Color0;", sampler)));
        Execute();
        EXPECT_THAT(Stage::Pixel(5, 5), LooksLike(kGreen)) << sampler;
    }
    EXPECT_THROW(RenderTexture::GetTemporary(0, 4), Error);
}

}  // namespace
