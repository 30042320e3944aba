/*
 * Checks that textures give the same colours in memory, on the GPU and through the image files and
 * importer that fill them. Sampling wraps a texture in a material whose shader reads it at a
 * chosen place, BareTarget draws that material, and Shows compares the drawn or read colour with
 * the expected one. Each test first sets up a fresh scene, which the objects it creates live in.
 */
#include "engine/base/Base64.h"
#include "engine/base/Error.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/texture/LayeredTextures.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/graphics/BareTarget.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace engine {
namespace {

using test::BareTarget;
using test::MaterialShowing;
using test::Shows;

/// Made by another program: 1 x 2 pixels, red above blue.
std::string RedOverBluePng() {
    return Base64::Decode(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAACCAIAAAAW4yFwAAAADUlEQVR4nGP4zwAC/wEIAAH/2ZC7NQAAAABJRU5ErkJggg==");
}

// Both strings are pasted into the shader source, so the place must be an expression of the size
// that the sampler takes: a vec2 for sampler2D, a vec3 for arrays, volumes and cubes.
Material& Sampling(Texture* texture, const std::string& type = "sampler2D", const std::string& place = "v_uv") {
    Material& material = MaterialShowing("uniform " + type + " _MainTex;", "texture(_MainTex, " + place + ")");
    material.SetMainTexture(texture);
    return material;
}

TEST(Texture2D, ShowsEachFormatAsItReadsBack) {
    const test::FreshScene fresh;
    const Color written(0.2f, 0.4f, 0.6f, 0.8f);
    // Each format keeps only its own channels of the written colour: Alpha8 reads as white with
    // that alpha, R8 has no green or blue, and RGB24 is opaque.
    const std::pair<TextureFormat, Color> cases[] = {
        {TextureFormat::Alpha8, {1, 1, 1, 0.8f}},     {TextureFormat::R8, {0.2f, 0, 0}},
        {TextureFormat::RGB24, written.WithAlpha(1)}, {TextureFormat::RGBA32, written},
        {TextureFormat::RGBAHalf, written},           {TextureFormat::RGBAFloat, written}};
    BareTarget target;
    for (const auto& [format, expected] : cases) {
        const Handle<Texture2D> texture = CreateObject<Texture2D>(3, 3, format, true, true);
        texture->SetPixels(std::vector(9, written));
        texture->Apply();
        // Level 1 of a 3 x 3 texture is a single pixel, and the average of nine equal pixels must
        // be that same colour.
        EXPECT_THAT(texture->GetPixels(1).at(0), Shows(expected)) << EnumName(format);
        EXPECT_THAT(target.Shade(Sampling(texture)), Shows(expected)) << EnumName(format);
    }
}

TEST(Texture2D, IsUprightFromAFileAndThroughBothEncoders) {
    const test::FreshScene fresh;
    const Handle<Texture2D> texture = CreateObject<Texture2D>();
    ASSERT_TRUE(texture->LoadImage(RedOverBluePng()));
    texture->SetFilterMode(FilterMode::Point);
    BareTarget target;
    target.Shade(Sampling(texture));
    // Rows count from the bottom, so row 7 is the top of the target and shows the picture's first
    // row, red.
    EXPECT_THAT(target.Pixel(0, 7), Shows(Color::Red()));
    EXPECT_THAT(target.Pixel(0, 0), Shows(Color::Blue()));

    texture->Resize(16, 32);
    // Fills rows 16 to 31, the upper half; 256 is 16 x 16 pixels. The rows probed below, 28 and 3,
    // lie well inside either half, and the tolerance leaves room for the losses of JPEG.
    texture->SetPixels(0, 16, 16, 16, std::vector(256, Color::Red()));
    for (const std::string& file : {texture->EncodeToPNG(), texture->EncodeToJPG(95)}) {
        const Bitmap decoded = DecodeImage(file);
        EXPECT_NEAR(decoded.GetPixel(8, 28).r, 1, 0.02);
        EXPECT_NEAR(decoded.GetPixel(8, 3).r, 0, 0.02);
        // Half a file must fail to load and leave the texture at its old size. Both files were
        // encoded before the loop began, so this cannot affect the second.
        EXPECT_FALSE(texture->LoadImage(file.substr(0, file.size() / 2)));
        EXPECT_EQ(texture->Height(), 32);
    }
}

TEST(Texture2D, AveragesItsMipLevelsAsLightAndObeysTheGlobalLimit) {
    const test::FreshScene fresh;
    const Handle<Texture2D> texture = CreateObject<Texture2D>(2, 1);
    texture->SetFilterMode(FilterMode::Point);
    texture->SetPixels(std::array{Color::Black(), Color::White()});
    texture->Apply();
    // Black and white average to 0.5 as light, which is about 0.735 once stored as sRGB. The
    // shader below reads light, hence its 0.5 for the same level.
    EXPECT_THAT(texture->GetPixels(1).at(0), Shows({0.735f, 0.735f, 0.735f}));

    BareTarget target;
    Material& material = Sampling(texture);
    // Limit 0 shows the white pixel of level 0. The texture has just two levels, so limit 9 ends
    // at the last one, like 1. The closing 0 checks that the full level returns and resets the
    // limit, which all textures share.
    for (const auto& [limit, grey] : {std::pair{0, 1.0f}, {1, 0.5f}, {9, 0.5f}, {0, 1.0f}}) {
        Texture::SetMasterTextureLimit(limit);
        EXPECT_THAT(target.Shade(material), Shows({grey, grey, grey})) << limit;
    }
}

TEST(Texture2D, WrapsAlikeOnTheGpuAndInMemory) {
    const test::FreshScene fresh;
    const Handle<Texture2D> texture = CreateObject<Texture2D>(4, 1, TextureFormat::RGBA32, false);
    texture->SetPixels(std::array{Color::Red(), Color::Green(), Color::Blue(), Color::White()});
    const std::pair<TextureWrapMode, Color> cases[] = {{TextureWrapMode::Repeat, {0.5f, 0.5f, 1}},
                                                       {TextureWrapMode::Clamp, Color::Red()},
                                                       {TextureWrapMode::Mirror, {0.5f, 0.5f, 0}}};
    BareTarget target;
    // On four pixels, u = -0.25 falls on the border between pixels -2 and -1, so both count half.
    // Repeat makes them blue and white, Mirror green and red, and Clamp takes red for both.
    Material& material = Sampling(texture, "sampler2D", "vec2(-0.25, 0.5)");
    for (const auto& [mode, expected] : cases) {
        texture->SetWrapMode(mode);
        EXPECT_THAT(target.Shade(material), Shows(expected)) << EnumName(mode);
        EXPECT_THAT(texture->GetPixelBilinear(-0.25f, 0.5f), Shows(expected)) << EnumName(mode);
    }
}

TEST(Texture2D, ShowsTheRowsThatWereApplied) {
    const test::FreshScene fresh;
    const Handle<Texture2D> texture = CreateObject<Texture2D>(1, 8, TextureFormat::RGBA32, false);
    BareTarget target;
    Material& material = Sampling(texture);
    // Drawing once while the texture is still clear means that the red rows seen later must have
    // come through ApplyRows.
    target.Shade(material);
    for (const int row : {5, 2}) {
        texture->SetPixel(0, row, Color::Red());
        texture->ApplyRows(row, 1);
    }
    target.Shade(material);
    for (int row = 0; row < 8; ++row) {
        EXPECT_THAT(target.Pixel(0, row), Shows(row == 2 || row == 5 ? Color::Red() : Color::Clear())) << row;
    }
}

TEST(Texture2D, RefusesWhatDoesNotFit) {
    const test::FreshScene fresh;
    const Handle<Texture2D> texture = CreateObject<Texture2D>(2, 2);
    EXPECT_THROW(CreateObject<Texture2D>(0, 4), Error);
    EXPECT_THROW(CreateObject<Texture2D>(4, 4, static_cast<TextureFormat>(99)), Error);
    EXPECT_THROW(texture->Resize(1 << 20, 1), Error);
    EXPECT_THROW(texture->SetPixels(std::vector<Color>(3)), Error);
    // Two pixels from x 1 would reach past the width of 2.
    EXPECT_THROW(texture->GetPixels(1, 1, 2, 1), Error);
    // A 2 x 2 texture has only levels 0 and 1.
    EXPECT_THROW(texture->GetPixels(2), Error);
    // Four pixels and the one of level 1 take 20 bytes at 4 each, so 19 are one too few.
    EXPECT_THROW(texture->LoadRawTextureData(std::string(19, 'x')), Error);
}

TEST(Texture2DArray, ShowsASliceCopiedFromATexture) {
    const test::FreshScene fresh;
    const Handle<Texture2DArray> array = CreateObject<Texture2DArray>(1, 1, 3, TextureFormat::RGB24);
    BareTarget target;
    // The third coordinate is the slice's index itself, not a fraction, so 2 is the last of three.
    Material& material = Sampling(array, "sampler2DArray", "vec3(v_uv, 2)");
    EXPECT_THAT(target.Shade(material), Shows(Color::Black()));
    array->CopyLayer(Texture2D::WhiteTexture(), 0, 2);
    EXPECT_THAT(target.Shade(material), Shows(Color::White()));
    EXPECT_THROW(array->CopyLayer(Texture2D::WhiteTexture(), 0, 3), Error);
    EXPECT_THROW(array->CopyLayer(*CreateObject<Texture2D>(2, 2), 0, 0), Error);
}

TEST(TextureImporter, CutsAPictureIntoLayersFromTheTop) {
    const test::FreshScene fresh;
    Bitmap faces(2, 12);
    for (int x = 0; x < 2; ++x) {
        // The six 2 x 2 faces are cut from the top while y counts from the bottom, so the fifth
        // covers y 2 and 3.
        faces.SetPixel(x, 3, Color::Green());  // The top row of the fifth face, +z.
    }
    test::PackedContent content({{"Array.png", RedOverBluePng()},
                                 {"Array.png.options", R"({"shape": "Array", "layers": 2})"},
                                 {"Volume.png", RedOverBluePng()},
                                 {"Volume.png.options", R"({"shape": "3D", "layers": 2, "wrapMode": "Clamp"})"},
                                 {"Sky.png", EncodePng(faces)},
                                 {"Sky.png.options", R"({"shape": "Cube", "filterMode": "Point"})"}});
    // The volume's layers have their centres at depths 0.25 and 0.75, so 0.5 mixes them evenly,
    // and Clamp keeps depth 0 from blending with the far layer. The sky directions are longest
    // along z and so hit the +z face, above or below its middle. A cube read through a sampler2D
    // shows clear.
    const struct {
        const char* file;
        const char* sampler;
        const char* place;
        Color expected;
    } cases[] = {{"Array.png", "sampler2DArray", "vec3(0, 0, 1)", Color::Blue()},
                 {"Volume.png", "sampler3D", "vec3(0)", Color::Red()},
                 {"Volume.png", "sampler3D", "vec3(0.5)", {0.5f, 0, 0.5f}},
                 {"Sky.png", "samplerCube", "vec3(0.1, 0.5, 1)", Color::Green()},
                 {"Sky.png", "samplerCube", "vec3(0.1, -0.5, 1)", Color::Clear()},
                 {"Sky.png", "sampler2D", "v_uv", Color::Clear()}};
    BareTarget target;
    for (const auto& [file, sampler, place, expected] : cases) {
        EXPECT_THAT(target.Shade(Sampling(&content.Load<Texture>(file), sampler, place)), Shows(expected))
            << file << " at " << place;
    }
}

}  // namespace
}  // namespace engine
