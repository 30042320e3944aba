/*
 * Checks the way of a shader from its text to pixels on a target or numbers in a buffer: parsing
 * and its error messages, names, includes, keyword variants, definitions put off until first use,
 * and the GPU objects that remain at the end. Sources are given inline or packed as content,
 * loaded, and then judged by a drawn color, by the text of the log or by counts of device objects.
 * Each test declares its FreshScene first, so it is built before the other locals and destroyed
 * after them. A LogCapture is opened just before the part it judges, so that earlier messages do
 * not count.
 */
#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/device/Window.h"
#include "engine/graphics/GraphicsBuffer.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/shader/ComputeShader.h"
#include "engine/graphics/shader/EngineShaders.h"
#include "engine/graphics/shader/ShaderDefinition.h"
#include "engine/graphics/shader/ShaderParser.h"
#include "engine/graphics/shader/ShaderVariantCollection.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/device/support/OffscreenVideo.h"
#include "tests/engine/graphics/BareTarget.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/LogCapture.h"

#include <functional>

namespace engine {
namespace {

using test::BareTarget;
using test::PackedContent;
using test::ShaderText;
using test::Shows;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The buffer is declared above the first kernel and used by both, so text there belongs to every
// kernel. Scale handles two numbers per group, Clear one.
constexpr const char* kScaleKernel = R"(
layout(std430, binding = 0) buffer values { float numbers[]; };
#pragma kernel Clear
layout(local_size_x = 1) in;
void main() { numbers[gl_GlobalInvocationID.x] = 0.0; }
#pragma kernel Scale
layout(local_size_x = 2) in;
uniform float factor;
void main() { numbers[gl_GlobalInvocationID.x] *= factor; }
)";

TEST(Shader, NamesTheFileAndLineOfAFaultyDirective) {
    const test::FreshScene fresh;
    const std::pair<const char*, const char*> cases[] = {
        {"\n#pragma blnd One One", "a.shader:2: \"blnd\" is no directive"},
        {"#pragma pass\n\n#pragma ztest Sometimes", "a.shader:3: \"Sometimes\" is none of"},
        {"#pragma blend One", "a.shader:1: Expected 4"},
        {"#pragma stencil ref", "a.shader:1: \"ref\" does not start a pair"},
        {"#pragma property color _Color 1 1 1", "a.shader:1: The default of a color"},
        {"#pragma keywords A-B", "not an identifier"},
        {"#pragma queue Late", "no queue"},
        {"#include \"../Secret.glsl\"", "a.shader:1: There is no file"},
        {"/*\n#pragma pass\n*/", "There is no \"#pragma pass\""},
        {"a / b /* c */ d /* // */ /*\n#pragma pass\n*/", "There is no \"#pragma pass\""},
        {"/**/ x // /*\n#pragma blnd", "a.shader:2: \"blnd\" is no directive"},
        {"/*\n*/ /\n#pragma blnd", "a.shader:3: \"blnd\" is no directive"},
    };
    for (const auto& [text, message] : cases) {
        // Only a part of the message is compared, so a row without "a.shader:" leaves the place
        // unchecked.
        EXPECT_THAT([&] { Shader::FromText(text, "a.shader"); }, ThrowsMessage<Error>(HasSubstr(message)));
    }
}

TEST(Shader, ThatDoesNotCompileSaysWhereOnceAndDrawsMagenta) {
    const test::FreshScene fresh;
    // The first include stands in a dead "#if 0" block, and the second must still bring the text
    // in; a parser that took each file just once would lose it. The error sits behind BROKEN on
    // the third line of the included file, so the shader compiles until that keyword is on.
    PackedContent content({{"Fx/Bad.shader", ShaderText("#if 0\n#include \"Broken.glsl\"\n#endif\n"
                                                        "#pragma keywords BROKEN\n#include \"Broken.glsl\"",
                                                        "vec4(1)")},
                           {"Fx/Broken.glsl", "// Comment\n#ifdef BROKEN\nfloat x = nothing;\n#endif\n"}});
    Material& material = *CreateObject<Material>(&content.Load<Shader>("Fx/Bad.shader"));
    BareTarget target;
    // Without the keyword the faulty line is cut out by the preprocessor, which shows that the
    // later failure belongs to one variant and not to the shader.
    EXPECT_THAT(target.Shade(material), Shows(Color::White()));

    const test::LogCapture log;
    for (int round = 0; round < 2; ++round) {
        // Clearing makes the second magenta prove a second draw, rather than show what the first
        // one left.
        target.Clear();
        material.EnableKeyword("BROKEN");
        EXPECT_THAT(target.Shade(material), Shows(Color::Magenta()));
    }
    // Two draws but one message: the failed variant is remembered and not compiled and reported
    // again.
    EXPECT_EQ(log.Count("does not compile"), 1);
    EXPECT_THAT(log.Text(), HasSubstr("Fx/Broken.glsl:3:"));

    material.DisableKeyword("BROKEN");
    EXPECT_THAT(target.Shade(material), Shows(Color::White()));
    // The material was created by hand and not loaded, so it outlives its shader here and has to
    // draw magenta without one.
    content.Unload();
    EXPECT_THAT(target.Shade(material), Shows(Color::Magenta()));
}

TEST(Shader, TakesWholePassesFromIncludesThatIncludeEachOther) {
    const test::FreshScene fresh;
    PackedContent content(
        {{"Fx/Two.shader", R"(#pragma shader "Fx/Two Passes"
                                                #define GREEN vec4(0, 1, 0, 1)
                                                #include "../Lib/Pass.glsl"
                                                #include "Lib/Pass.glsl"
                                                #pragma tag LightMode Second)"},
         {"Lib/Pass.glsl", "#pragma pass\n#include \"Code.glsl\""},
         {"Lib/Code.glsl", Text::Replace(ShaderText("#include \"Pass.glsl\"", "GREEN"), "#pragma pass Main", "")}});
    Shader& shader = content.Load<Shader>("Fx/Two.shader");
    EXPECT_EQ(Shader::Find("Fx/Two Passes"), &shader);
    // The tag follows the second include and so lands on the second pass; the first keeps the
    // default light mode.
    EXPECT_THAT(shader.PassTags(), testing::ElementsAre(ShaderName("SRPDefaultUnlit"), ShaderName("Second")));

    BareTarget target;
    // Pass 1 is the second one. Green shows that a define made before the first pass reaches the
    // later passes too.
    target.Draw({.material = CreateObject<Material>(&shader), .pass = 1});
    EXPECT_THAT(target.Pixel(), Shows(Color::Green()));
    content.Unload();
    EXPECT_EQ(Shader::Find("Fx/Two Passes"), nullptr);
}

TEST(Shader, KnowsTheNameThatItsOwnFileDeclaresWithoutAParse) {
    const test::FreshScene fresh;
    // With several declarations the last one wins, those in comments do not count, and a file that
    // declares none is called by its file name without the extension, "a" for Fx/a.shader.
    const std::pair<const char*, const char*> cases[] = {
        {"#pragma shader Fx/Plain\n#pragma pass", "Fx/Plain"},
        {"#pragma shader \"Fx/With Space\"\n#pragma pass", "Fx/With Space"},
        {"#pragma pass\n#pragma shader First\n#pragma shader Second", "Second"},
        {"/*\n#pragma shader Hidden\n*/\n#pragma pass", "a"},
        {"// #pragma shader Hidden\n#pragma pass", "a"},
        {"#pragma shader \"\"\n#pragma pass", "a"},
        {"#pragma pass", "a"},
    };
    for (const auto& [text, name] : cases) {
        // The quick lookup and the full parse have to agree on each row, or a shader would be
        // registered under one name and parsed under another.
        EXPECT_EQ(ShaderNameOf(text, "Fx/a.shader"), name) << text;
        EXPECT_EQ(ParseShader(text, "Fx/a.shader").name, name) << text;
    }
}

TEST(Shader, RefusesToPackANameThatAnIncludeDeclares) {
    const test::FreshScene fresh;
    // A.shader declares no name itself; the only one comes in through Name.glsl, and packing must
    // throw instead of taking it.
    PackedContent content({{"Fx/A.shader", ShaderText("#include \"Name.glsl\"", "vec4(1)")},
                           {"Fx/Name.glsl", "#pragma shader Fx/Elsewhere\n"}});
    EXPECT_THAT([&] { content.Pack(); }, ThrowsMessage<Error>(HasSubstr("declared in an include")));
}

TEST(Shader, DefinedLaterParsesOnceWhenFirstAsked) {
    const test::FreshScene fresh;
    int parses = 0;
    Shader& shader = *CreateObject<Shader>();
    shader.DefineLater("Fx/Later",
                       [&] {
                           ++parses;
                           return ParseShader(ShaderText("#pragma tag Kind Late", "vec4(1)"), "Fx/Other.shader");
                       },
                       {.path = "Fx/Later.shader", .bundle = "fx.ab"});
    // The lookup by name is already the first use, so the parse happens here and the calls below
    // reuse its result.
    EXPECT_EQ(Shader::Find("Fx/Later"), &shader);
    EXPECT_EQ(parses, 1);
    EXPECT_EQ(shader.GetTag("Kind"), "Late");
    EXPECT_EQ(shader.PassCount(), 1);
    // The name passed to DefineLater stays, though the definition was parsed from text with
    // another path and no name.
    EXPECT_EQ(shader.Name(), "Fx/Later");
    EXPECT_EQ(parses, 1);
}

TEST(Shader, DefinedLaterThatCannotBeReadFailsAsItsLoadWouldHave) {
    const test::FreshScene fresh;
    // A shader can be needed first through its name or through a draw. Both ways must end in the
    // same state and the same single message.
    const std::function<void(Material&)> firstUses[] = {
        [](Material&) { EXPECT_EQ(Shader::Find("Fx/Broken"), nullptr); },
        [](Material& material) { EXPECT_THAT(BareTarget().Shade(material), Shows(Color::Magenta())); },
    };
    for (const auto& firstUse : firstUses) {
        const test::LogCapture log;
        Shader& broken = *CreateObject<Shader>();
        broken.DefineLater("Fx/Broken", []() -> ShaderDefinition { throw Error("no such pass"); },
                           {.path = "Fx/Broken.shader", .bundle = "fx.ab"});
        Material& material = *CreateObject<Material>(&broken);
        firstUse(material);
        // After the failure the material no longer yields a shader, so later draws fall back to
        // magenta without trying the definition again.
        EXPECT_FALSE(material.GetShader());
        EXPECT_EQ(Shader::Find("Fx/Broken"), nullptr);
        EXPECT_THAT(BareTarget().Shade(material), Shows(Color::Magenta()));
        EXPECT_EQ(log.Count("Cannot load 'Fx/Broken.shader' from 'fx.ab': no such pass"), 1);
        // Together with the exact count above, this rules out a second message in other words.
        EXPECT_EQ(log.Count("Cannot load"), 1);
    }
}

TEST(Shader, OfTheEngineCompilesWithEachKeyword) {
    const test::FreshScene fresh;
    for (const auto& [name, path] : EngineShaderPaths()) {
        Shader& shader = *Shader::Find(name);
        EXPECT_TRUE(shader.IsSupported()) << path;
        for (int pass = 0; pass < shader.PassCount(); ++pass) {
            for (const ShaderName keyword : shader.Definition().passes[pass].keywords) {
                // Each keyword is tried alone, so combinations of keywords are not covered here.
                EXPECT_TRUE(shader.WarmUp(pass, {keyword})) << path << " with " << keyword.Text();
            }
        }
    }
}

TEST(ShaderVariantCollection, CompilesWhatALaterDrawNeeds) {
    const test::FreshScene fresh;
    PackedContent content({{"A.shader", ShaderText("#pragma keywords FOG", "vec4(1)")},
                           {"A.mat", R"({"shader": "A.shader", "shaderKeywords": ["FOG", "UNUSED"]})"},
                           {"A.variants", R"({"variants": [{"shader": "A.shader", "pass": "Main", "keywords": ["FOG"]},
                                                           {"shader": "A.shader", "pass": "Absent"}]})"}});
    auto& variants = content.Load<ShaderVariantCollection>("A.variants");
    // Has to come before WarmUp, which starts the device.
    EXPECT_FALSE(GraphicsDevice::IsStarted()) << "packing and loading need no GPU";
    variants.WarmUp();
    // The collection lists two variants but only one program appears, as A.shader has no pass
    // "Absent"; such an entry is passed over without an error.
    EXPECT_EQ(GraphicsDevice::ObjectCounts().programs, 1);
    BareTarget().Shade(content.Load<Material>("A.mat"));
    // UNUSED is not declared by the shader, so it must not select another variant: the draw finds
    // the program that WarmUp made.
    EXPECT_EQ(GraphicsDevice::ObjectCounts().programs, 1);
}

TEST(ComputeShader, RunsANamedKernelOnABuffer) {
    const test::FreshScene fresh;
    ComputeShader& shader = ComputeShader::FromText(kScaleKernel);
    const int kernel = shader.FindKernel("Scale");
    EXPECT_THAT([&] { shader.Dispatch(kernel, 1, 1, 1); }, ThrowsMessage<Error>(HasSubstr("lacks one of its buffers")));

    std::vector<float> numbers = {1, 2, 3, 4, 5};
    const auto buffer = std::make_shared<GraphicsBuffer>(5, sizeof(float));
    buffer->SetData(numbers);
    shader.SetBuffer(kernel, "values", buffer);
    shader.SetFloat("factor", 3);
    // Two groups of two make four invocations, so the first four numbers are tripled and the fifth
    // stays 5.
    shader.Dispatch(kernel, 2, 1, 1);
    buffer->GetData(numbers);
    EXPECT_THAT(numbers, testing::ElementsAre(3, 6, 9, 12, 5));

    EXPECT_THROW(shader.FindKernel("Other"), Error);
    // Five numbers starting at index 1 would end at 6, past the buffer's five.
    EXPECT_THROW(buffer->SetData(numbers, 1), Error);
    EXPECT_THROW(buffer->GetData(numbers, -1), Error);
}

TEST(GraphicsDevice, HoldsNoMoreObjectsAfterContentCameAndWentAHundredTimes) {
    const test::FreshScene fresh;
    Bitmap white(4, 4);
    std::ranges::fill(white.Bytes(), 255);
    PackedContent content({{"A.shader", ShaderText("uniform sampler2D _MainTex;\nuniform vec4 _Tint;",
                                                   "texture(_MainTex, v_uv) * _Tint")},
                           {"A.png", EncodePng(white)},
                           {"A.mat", R"({"shader": "A.shader", "textures": {"_MainTex": "A.png"},
                                         "colors": {"_Tint": "#00ff00"}})"},
                           {"A.compute", kScaleKernel}});
    content.AddFile("Box.glb", "/usr/share/assimp/models/glTF2/BoxTextured-glTF-Binary/BoxTextured.glb");
    BareTarget target;
    // Taken after the target exists, so that its own objects belong to the baseline.
    const GpuObjectCounts before = GraphicsDevice::ObjectCounts();
    for (int round = 0; round < 100; ++round) {
        target.Clear();
        target.Draw({&content.Load<Material>("A.mat")}, {}, content.Load<Mesh>("Box.glb"));
        ASSERT_THAT(target.Pixel(), Shows(Color::Green()));
        auto& compute = content.Load<ComputeShader>("A.compute");
        // The test keeps no reference to the buffer, so it has to disappear along with the compute
        // shader.
        compute.SetBuffer(0, "values", std::make_shared<GraphicsBuffer>(1, 4));
        compute.Dispatch(0, 1, 1, 1);
        // Guards the check below: had loading created nothing, equal counts would prove nothing.
        ASSERT_NE(GraphicsDevice::ObjectCounts(), before);
        content.Unload();
        // Unloading only destroys the objects; their memory and GPU resources are given back here,
        // so the count must wait for it.
        FreeDestroyedObjects();
        ASSERT_EQ(GraphicsDevice::ObjectCounts(), before);
    }
}

TEST(GraphicsDevice, UsesTheWindowWhenOneIsOpenAndOutlivesIt) {
    const test::FreshScene fresh;
    // Must precede Window::Open, so that the window opens without a real display.
    test::UseOffscreenVideo();
    Window::Open("Test", 32, 32);
    BareTarget target;
    EXPECT_TRUE(gl::HasWindowSurface());
    EXPECT_THAT(target.Shade(test::MaterialShowing("", "vec4(0, 1, 0, 1)")), Shows(Color::Green()));
    // The target is still alive, so its destructor runs after the window has closed and needs a
    // device that still works.
    Window::Close();
}

TEST(GraphicsDevice, LogsTheDriversErrors) {
    const test::FreshScene fresh;
    // Starts the context before the capture, which keeps messages of the start-up out of the log.
    gl::EnsureContext();
    const test::LogCapture log;
    // A texture target is not valid for glBindBuffer, so GL raises GL_INVALID_ENUM. Nothing here
    // asks for the error; it has to reach the log by itself.
    glBindBuffer(GL_TEXTURE_2D, 0);
    EXPECT_THAT(log.Text(), HasSubstr("GL_INVALID_ENUM"));
}

}  // namespace
}  // namespace engine
