/*
 * Draws with small materials into a BareTarget and compares the pixel, to pin down where a
 * Material gets its uniforms, textures, buffers, keywords and render state. MaterialShowing takes
 * declarations and the expression that becomes the colour, so a uniform's value can be read
 * straight off the target. Many tests draw again without the block, override or texture they used
 * before, to show that nothing from one draw leaks into the next. The later tests cover which
 * passes are drawn, what a clone takes over, and how a MaterialPropertyBlock stores its arrays.
 */
#include <fmt/core.h>

#include "engine/graphics/GraphicsBuffer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/graphics/BareTarget.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace engine {
namespace {

using test::BareTarget;
using test::MaterialShowing;
using test::Shows;

TEST(Material, TakesAValueFromTheBlockThenItselfThenTheDefaultThenTheGlobals) {
    const test::FreshScene fresh;
    BareTarget target;
    Material& material = MaterialShowing("#pragma property float _Declared 0.2\nuniform float _Declared, _Free;",
                                         "vec4(_Declared, _Free, 0, 1)");
    // _Free has neither a default nor a value anywhere yet and reads as 0.
    EXPECT_THAT(target.Shade(material), Shows({0.2f, 0, 0}));

    // A declared default stands before the globals, so this value never reaches the pixel, while
    // _Free, which declares none, takes its global.
    Shader::Globals().SetFloat("_Declared", 0.4f);
    Shader::Globals().SetFloat("_Free", 0.4f);
    EXPECT_THAT(target.Shade(material), Shows({0.2f, 0.4f, 0}));

    // Works on a copy so that the original can show later that it kept its own values.
    Material& copy = material.Copy();
    copy.SetFloat("_Declared", 0.6f);
    copy.SetFloat("_Free", 0.6f);
    MaterialPropertyBlock block;
    block.SetFloat("_Free", 0.8f);
    EXPECT_THAT(target.Shade(copy, &block), Shows({0.6f, 0.8f, 0}));
    EXPECT_THAT(target.Shade(copy), Shows({0.6f, 0.6f, 0})) << "the block's value lingers";
    EXPECT_THAT(target.Shade(material), Shows({0.2f, 0.4f, 0})) << "the copy's values linger";

    // Takes over the copy's own values, which from now on hide both the default and the global.
    material.CopyPropertiesFromMaterial(copy);
    EXPECT_THAT(target.Shade(material), Shows({0.6f, 0.6f, 0}));
}

TEST(Material, GivesEachTypeOfUniformItsValue) {
    const test::FreshScene fresh;
    BareTarget target;
    // A property declared as a colour is converted to linear light, 0.5 becoming 0.214, while its
    // alpha stays 0.5.
    Material& colors =
        MaterialShowing("#pragma property color _Color 0.5 0 0 0.5\nuniform vec4 _Color;\nuniform vec2 _Plain;",
                        "vec4(_Color.r, _Plain.y, 0, _Color.a)");
    // _Plain is not declared as a colour, so its 0.5 arrives unconverted, and a vec2 takes just
    // the first two components.
    colors.SetColor("_Plain", Color::Gray());
    EXPECT_THAT(target.Shade(colors), Shows({0.214f, 0.5f, 0, 0.5f}));

    Material& others =
        MaterialShowing("uniform int _Count;\nuniform bool _Flag;\nuniform vec4 _List[3];\nuniform mat4 _M;",
                        "vec4(float(_Count) / 10.0, _Flag, _List[2].y, _M[3].x)");
    // GLSL indexes a matrix by column, so _M[3].x is the x of the translation, 0.2. The bool is
    // set through a float, where 1 reads as true.
    others.SetInt("_Count", 4);
    others.SetFloat("_Flag", 1);
    others.SetMatrix("_M", Matrix4x4::Translate({0.2f, 0, 0}));
    // Five values for an array of three: the surplus is dropped and the third element is 0.6.
    const std::vector<Vector4> tooMany(5, {0, 0.6f, 0, 0});
    others.SetVectorArray("_List", tooMany);
    EXPECT_THAT(target.Shade(others), Shows({0.4f, 1, 0.6f, 0.2f}));
    // Two values for three elements: the last one must read 0 and not keep the 0.6 of the draw
    // before.
    others.SetVectorArray("_List", std::span(tooMany).first(2));
    EXPECT_THAT(target.Shade(others), Shows({0.4f, 1, 0, 0.2f}));
}

TEST(Material, ChoosesTheVariantByItsOwnTheGlobalTheBlocksAndTheEnginesKeywords) {
    const test::FreshScene fresh;
    BareTarget target;
    std::string declarations = "#pragma keywords R G B\n";
    for (const char* keyword : {"R", "G", "B"}) {
        // A keyword that is not on is undefined, which would not compile in the expression, so it
        // falls back to 0 here.
        declarations += fmt::format("#ifndef {0}\n#define {0} 0\n#endif\n", keyword);
    }
    Material& material = MaterialShowing(declarations, "vec4(R, G, B, 1)");
    EXPECT_THAT(target.Shade(material), Shows(Color::Black()));
    material.EnableKeyword("R");
    EXPECT_THAT(target.Shade(material), Shows(Color::Red()));
    Shader::EnableKeyword("G");
    // Clears the material's own keywords only; the global G goes on choosing the variant.
    material.SetShaderKeywords({});
    EXPECT_THAT(target.Shade(material), Shows(Color::Green()));
    // The engine's keywords add to the global ones: G and B together give cyan.
    const KeywordSet engineKeywords = {"B"};
    target.Draw({.material = &material, .engineKeywords = &engineKeywords});
    EXPECT_THAT(target.Pixel(), Shows(Color::Cyan()));

    MaterialPropertyBlock block;
    block.SetKeyword("R", true);
    EXPECT_THAT(target.Shade(material, &block), Shows(Color(1, 1, 0)));
    EXPECT_THAT(target.Shade(material), Shows(Color::Green())) << "the block's keyword lingers";
    // The block is the same object as before with other keywords, so a variant remembered for the
    // block itself would be out of date.
    block.SetKeyword("R", false);
    block.SetKeyword("B", true);
    EXPECT_THAT(target.Shade(material, &block), Shows(Color::Cyan())) << "the block's change is not seen";
    block.Clear();
    EXPECT_THAT(target.Shade(material, &block), Shows(Color::Green())) << "a cleared block keeps a keyword";
}

TEST(Material, DrawsWithTheStateThatItsPassDeclares) {
    const test::FreshScene fresh;
    const Color behind(0.2f, 0.4f, 0.6f, 1);
    const Color own(0.4f, 0.2f, 0.2f, 0.5f);
    // The backdrop is at depth 0: -0.5 is in front of it and 0.5 behind. At equal depth the draw
    // passes, unless an offset pushes it back. _Zero is set nowhere and reads as 0, which as a
    // cull mode hides nothing.
    const struct {
        const char* state;
        float depth;
        // With SrcAlpha blending red is 0.5 * 0.4 + 0.5 * 0.2 = 0.3, while Zero One keeps the
        // backdrop's alpha of 1. Adding both gives 0.6, 0.6, 0.8 and an alpha held at 1. A mask of
        // GA takes green and alpha from the draw and the rest from the backdrop.
        Color expected;
    } cases[] = {
        {"", -0.5f, own},
        {"", 0.5f, behind},
        {"#pragma ztest Greater", 0.5f, own},
        {"#pragma offset 0 64", 0, behind},
        {"#pragma cull Front", 0, behind},
        {"#pragma cull [_Zero]", 0, own},
        {"#pragma colormask GA", 0, {0.2f, 0.2f, 0.6f, 0.5f}},
        {"#pragma blend SrcAlpha OneMinusSrcAlpha Zero One", 0, {0.3f, 0.3f, 0.4f, 1}},
        {"#pragma property float _Dst 1\n#pragma blend One [_Dst]", 0, {0.6f, 0.6f, 0.8f, 1}},
        {"#pragma blend [_Zero] One\n#pragma blend Off", 0, own},
        {"#pragma blendop Max", 0, {0.4f, 0.4f, 0.6f, 1}},
        {"#pragma stencil ref 5 comp Equal", 0, own},
        {"#pragma stencil ref 4 comp Equal", 0, behind},
        {"#pragma stencil ref 4 comp Equal readmask 4", 0, own},
    };
    BareTarget target;
    // Leaves 5 in the stencil. A reference of 4 then fails, but a read mask of 4 reduces both
    // sides to 4, and they match.
    Material& backdrop = MaterialShowing("#pragma stencil ref 5 pass Replace", "vec4(0.2, 0.4, 0.6, 1)");
    for (const auto& [state, depth, expected] : cases) {
        // Colour, depth and stencil left by one case would decide the next.
        target.Clear();
        target.Draw({&backdrop});
        target.Draw({&MaterialShowing(state, "vec4(0.4, 0.2, 0.2, 0.5)")}, Matrix4x4::Translate({0, 0, depth}));
        EXPECT_THAT(target.Pixel(), Shows(expected)) << state << " at " << depth;
    }
}

TEST(Material, LetsTheCallerOverrideStateAndRestoresItAfterAClear) {
    const test::FreshScene fresh;
    BareTarget target;
    Material& material = MaterialShowing("#pragma colormask R", "vec4(1)");
    // Nothing has written 1 to the stencil, so the caller's test turns the draw away. The override
    // lasts for this draw only, as the next line shows.
    target.Draw({.material = &material, .state = {.stencil = StencilState{CompareFunction::Equal, 1}}});
    EXPECT_THAT(target.Pixel(), Shows(Color::Clear()));
    EXPECT_THAT(target.Shade(material), Shows({1, 0, 0, 0}));
    // The draw before left writing limited to red. The clear has to cope with that mask, and the
    // draw after it must have the mask in force again.
    target.Clear();
    EXPECT_THAT(target.Shade(material), Shows({1, 0, 0, 0}));
}

TEST(Material, FallsBackToTheDeclaredTextureAndNeverToAGlobalOne) {
    const test::FreshScene fresh;
    BareTarget target;
    // The bump default is a flat normal, (0.5, 0.5, 1). The shadow sampler has no texture at all
    // and compares as fully lit, which gives the alpha of 1.
    Material& material = MaterialShowing(
        "#pragma property texture _MainTex bump\nuniform sampler2D _MainTex;\nuniform sampler2DShadow _Unset;",
        "vec4(texture(_MainTex, v_uv).rgb, texture(_Unset, vec3(v_uv, 0.9)))");
    // Unlike a plain uniform without a default, the texture does not look to the globals, or the
    // result would be white.
    Shader::Globals().SetTexture("_MainTex", &Texture2D::WhiteTexture());
    EXPECT_THAT(target.Shade(material), Shows({0.5f, 0.5f, 1, 1}));

    const Handle<Texture2D> texture = CreateObject<Texture2D>();
    material.SetMainTexture(texture);
    EXPECT_THAT(target.Shade(material), Shows(Color::Black()));
    // The material still refers to the destroyed texture; it has to count as none, so that the
    // declared default returns.
    DestroyImmediate(texture);
    EXPECT_THAT(target.Shade(material), Shows({0.5f, 0.5f, 1, 1}));
}

TEST(Material, SuppliesATexturesScaleOffsetAndTexelSize) {
    const test::FreshScene fresh;
    BareTarget target;
    // _MainTex_ST holds the scale in xy and the offset in zw, so .xw is the x scale and the y
    // offset. The blank texture adds 0 to the sum.
    Material& material = MaterialShowing("uniform sampler2D _MainTex;\nuniform vec4 _MainTex_ST, _MainTex_TexelSize;",
                                         "vec4(_MainTex_ST.xw, _MainTex_TexelSize.xy) + texture(_MainTex, v_uv)");
    material.SetMainTexture(CreateObject<Texture2D>(2, 5));
    // The texel size is one over the texture's size: 1/2 and 1/5.
    EXPECT_THAT(target.Shade(material), Shows({1, 0, 0.5f, 0.2f}));
    material.SetMainTextureOffset({0, 0.4f});
    material.SetMainTextureScale({0.6f, 1});
    EXPECT_THAT(target.Shade(material), Shows({0.6f, 0.4f, 0.5f, 0.2f}));
}

TEST(Material, ReadsAStorageBufferAndIsSkippedWithoutIt) {
    const test::FreshScene fresh;
    BareTarget target;
    Material& material =
        MaterialShowing("layout(std430, binding = 2) readonly buffer _data { vec4 colors[]; };", "colors[1]");
    // Draw reports false when a buffer that the shader reads is absent, and skips the draw.
    EXPECT_FALSE(target.Draw({&material}));

    const auto buffer = std::make_shared<GraphicsBuffer>(2, sizeof(Color));
    // The offset counts elements, so green lands in colors[1], the one that the shader reads.
    buffer->SetData(std::array{Color::Green()}, 1);
    material.SetBuffer("_data", buffer);
    EXPECT_THAT(target.Shade(material), Shows(Color::Green()));
    // The material still holds the buffer, but released it counts as absent again.
    buffer->Release();
    EXPECT_FALSE(target.Draw({&material}));
}

TEST(Material, LeavesOutDisabledPassesAndThoseOfAnotherPipeline) {
    const test::FreshScene fresh;
    // The pipeline tag comes ahead of the passes and holds for both: until a pipeline named Ours
    // is set, not even pass 0 draws.
    Shader& shader = Shader::FromText(
        "#pragma tag RenderPipeline Ours\n#pragma queue Transparent-1\n"
        "#pragma pass XRay\n#pragma pass\n#pragma tag LightMode ShadowCaster");
    Material& material = *CreateObject<Material>(&shader);
    EXPECT_FALSE(material.DrawsPass(0));
    Shader::SetGlobalRenderPipeline("Ours");
    // A pass can be switched off by its LightMode, as here, or by its name, as XRay is further
    // down.
    material.SetShaderPassEnabled("ShadowCaster", false);
    material.SetRenderQueue(3100);

    const Handle<Material> clone = Instantiate(&material);
    EXPECT_TRUE(clone->DrawsPass(0));
    EXPECT_FALSE(clone->DrawsPass(1));
    EXPECT_EQ(clone->GetRenderQueue(), 3100);
    clone->SetShaderPassEnabled("XRay", false);
    // -1 drops the material's own queue and goes back to the shader's, Transparent - 1 = 2999.
    clone->SetRenderQueue(-1);
    EXPECT_FALSE(clone->DrawsPass(0));
    EXPECT_EQ(clone->GetRenderQueue(), 2999);
}

TEST(MaterialPropertyBlock, KeepsItsOtherValuesWhenOneGrowsFromItself) {
    const test::FreshScene fresh;
    MaterialPropertyBlock block;
    block.SetFloat("_A", 1);
    block.SetFloatArray("_B", std::vector<float>(100, 2));
    // The source is a value in the same block. Growing _A from one float to a hundred must not
    // spoil _B while it is being copied.
    block.SetFloatArray("_A", block.GetFloatArray("_B"));
    block.SetFloatArray("_C", block.GetFloatArray("_A"));
    // Shrinks _B to a single float; _C, which got its values by way of _A, must still have all
    // hundred.
    block.SetFloat("_B", 3);
    EXPECT_THAT(block.GetFloatArray("_C"), testing::AllOf(testing::SizeIs(100), testing::Each(2)));
    // A single float read as a vector is filled up with zeros, and a name never set reads as 0.
    EXPECT_EQ(block.GetVector("_B"), Vector4(3, 0, 0, 0));
    EXPECT_EQ(block.GetFloat("_Never"), 0);
}

}  // namespace
}  // namespace engine
