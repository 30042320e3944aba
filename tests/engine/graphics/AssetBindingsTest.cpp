/*
 * Lets a Lua script build a texture, two materials, a property block and a mesh, then draws them
 * from C++ into a bare framebuffer and reads one pixel. The script leaves `material`, `block` and
 * `mesh` as Lua globals, which is how the C++ side fetches them. The shader must be made before
 * the script runs, since the script finds it by its name.
 */
#include "tests/engine/graphics/BareTarget.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace engine {
namespace {

using AssetBindings = test::LuaFixture;

TEST_F(AssetBindings, LetAScriptBuildWhatIsDrawn) {
    Shader::FromText(test::ShaderText(R"(#pragma shader "Test/Sum"
                                         uniform sampler2D _MainTex;
                                         uniform float _Own, _Global, _Block;)",
                                      "texture(_MainTex, v_uv) + vec4(0, _Own, _Global, _Block)"));
    Run(R"(
        local Shader, Vector3 = Engine.Shader, Engine.Vector3
        local texture = Engine.Texture2D.New(1, 1)
        texture:SetPixel(0, 0, Engine.Color.New(1, 0, 0, 0))
        local decoded = Engine.Texture2D.New(4, 4, Engine.TextureFormat.RGB24, false)
        assert(decoded:LoadImage(texture:EncodeToPNG()) and decoded.width == 1)

        local original = Engine.Material.New(Shader.Find("Test/Sum"))
        original.mainTexture = decoded
        original:SetFloat("_Own", 0.2)
        material = Engine.Material.New(original)
        assert(material:GetFloat(Shader.PropertyToID("_Own")) > 0 and not material:HasProperty("_Other"))
        Shader.SetGlobalFloat(Shader.PropertyToID("_Global"), 0.4)
        block = Engine.MaterialPropertyBlock.New()
        block:SetFloat("_Block", 0.6)

        mesh = Engine.Mesh.New()
        mesh.vertices = {Vector3.New(-1, -1, 0), Vector3.New(0, 1, 0), Vector3.New(1, -1, 0)}
        mesh.triangles = {0, 1, 2}
        assert(mesh.bounds.size.x == 2 and #mesh.vertices == 3)
    )");
    test::BareTarget target;
    const auto block = Eval<std::shared_ptr<MaterialPropertyBlock>>("block");
    target.Draw({.material = Eval<Handle<Material>>("material"), .block = block.get()}, {},
                *Eval<Handle<Mesh>>("mesh"));
    // Red comes from the texture, the rest from the material copy, the global and the block. Alpha
    // is 0 + 0.6, which holds only if the decoded picture took over the PNG's alpha of 0 instead
    // of staying RGB24.
    EXPECT_THAT(target.Pixel(), test::Shows({1, 0.2f, 0.4f, 0.6f}));
    EXPECT_THAT(ErrorOf("mesh.triangles = {0, 1, 7}"), testing::HasSubstr("indices from 0 to 2"));
}

}  // namespace
}  // namespace engine
