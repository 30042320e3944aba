#include <gmock/gmock.h>

#include <cmath>

#include "core/GameState.h"
#include "engine/canvas/sprites/Sprite.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/text/DistanceFieldFont.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/lua/support/LuaHost.h"
#include "tests/render/support/PipelineStage.h"
#include "tests/support/LogCapture.h"
#include "ui/hud/GpuHudAsset.h"
#include "ui/hud/GpuHudDataAccessor.h"
#include "ui/hud/GpuHudManagerPool.h"
#include "ui/hud/GpuHudSettings.h"
#include "ui/hud/GpuHudStyleDataAccessor.h"
#include "ui/hud/GpuHudStyleDataCollection.h"
#include "ui/hud/GpuHudStyles.h"
#include "ui/world/UIFollowTarget.h"

using namespace engine;
using namespace GpuHud;
using namespace test;
using BraskClient::GameState;

namespace {

constexpr int kSlots = 4;
const Color kIconRed(1, 0, 0, 1);
const Color kBackGrey(0.25f, 0.25f, 0.25f, 1);
const Color kBarGreen(0, 1, 0, 1);

/// A screen of 640 x 480 world units, drawn by the game's pipeline, with the HUD's settings, one texture of three
/// sprites (icon, bar background, bar) and a distance-field font. Plates have an icon, a name and a health bar.
class GpuHudTest : public testing::Test {
protected:
    GpuHudTest() {
        settings->mesh = &Mesh::Primitive(PrimitiveType::Quad);
        settings->ImageStyleMaterial = &stage.NewMaterial("ui/GpuHudImage.shader");
        settings->TextStyleMaterial = &stage.NewMaterial("ui/GpuHudText.shader");
        settings->TextStyleMaterial->SetFloat("_Padding", static_cast<float>(font.AtlasPadding()));
        settings->HealthBarStyleMaterial = &stage.NewMaterial("ui/GpuHudHealthBar.shader");
        settings->HealthBarStyleMaterial->SetTexture("_MainTex", atlas);
        settings->HealthBarStyleMaterial->SetVector("_Size", {24, 4, 0, 0});
        settings->MaxTextLength = kSlots;
        GpuHudSettings::m_Instance = settings;

        for (int x = 0; x < 12; ++x) {
            for (int y = 0; y < 4; ++y) {
                atlas->SetPixel(x, y, x < 4 ? kIconRed : x < 8 ? kBackGrey : kBarGreen);
            }
        }
        atlas->SetFilterMode(FilterMode::Point);
        atlas->Apply();
        lua.SetGlobal("asset", asset);
    }

    ~GpuHudTest() override {
        if (const Handle<GpuHudManagerPool> pool = GpuHudManagerPool::m_Instance) {
            DestroyImmediate(pool->GetGameObject());
        }
        GpuHudSettings::m_Instance = {};
    }

    std::shared_ptr<GpuHudImageStyleAsset> AddIcon(const std::string& name = "icon") {
        auto style = std::make_shared<GpuHudImageStyleAsset>();
        style->m_Name = name;
        style->m_ShaderOriginData = {{.Position = {0, -9, 0}, .Size = {8, 8}}};
        style->m_Sprites = {icon};
        asset->m_ImageAssetList.push_back(style);
        return style;
    }

    std::shared_ptr<GpuHudTextStyleAsset> AddName(float height = 40) {
        auto style = std::make_shared<GpuHudTextStyleAsset>();
        style->m_Name = "name";
        style->m_ShaderOriginData = {{.Position = {0, 5, 0, 0}, .Size = {0, height}, .FaceColor = Color::White()}};
        style->m_Texts = {"■"};
        style->m_FontAssets = {&font};
        asset->m_TextAssetList.push_back(style);
        return style;
    }

    std::shared_ptr<GpuHudHealthBarStyleAsset> AddBar() {
        auto style = std::make_shared<GpuHudHealthBarStyleAsset>();
        style->m_Name = "hp";
        style->m_ShaderOriginData = {
            {.UVRectBg = {4 / 16.0f, 0, 4 / 16.0f, 1}, .UVRectBar = {8 / 16.0f, 0, 4 / 16.0f, 1}}};
        style->m_UVRect2Z = 4 / 16.0f;
        asset->m_HealthBarAssetList.push_back(style);
        return style;
    }

    void AddAllStyles() {
        AddIcon();
        AddName();
        AddBar();
    }

    static GpuHudStyleDataCollection<ImageStyleShaderData>& IconCollection(
        const std::shared_ptr<GpuHudDataAccessor>& plate) {
        return *GpuHudManagerPool::Instance()->Get<GpuHudManagerPool::ImageManager>()->GetDataCollection(
            plate->GetStyle<GpuHudImageStyleAccessor>("icon")->sprite()->GetTexture());
    }

    PipelineStage stage{640, 600};
    PackedContent fonts;
    DistanceFieldFont& font = fonts
                                  .Add("Hud.asset", R"({"class": "DistanceFieldFont", "pointSize": 32,
                                       "atlasPadding": 4, "atlasWidth": 256, "atlasHeight": 256})",
                                       "hud_font")
                                  .Load<DistanceFieldFont>("Hud.asset");
    Handle<Texture2D> atlas = CreateObject<Texture2D>(16, 4, TextureFormat::RGBA32, false);
    Handle<Sprite> icon = Sprite::Create(*atlas, {0, 0, 4, 4});
    Handle<GpuHudSettings> settings = CreateObject<GpuHudSettings>();
    Handle<GpuHudAsset> asset = CreateObject<GpuHudAsset>();
    LuaHost lua;
};

TEST_F(GpuHudTest, BlocksMoveOnlyBySwapsAndKeepTheOnScreenPartInFront) {
    AddIcon();
    std::vector<std::shared_ptr<GpuHudDataAccessor>> plates;
    for (int i = 0; i < 3; ++i) {
        plates.push_back(GpuHudDataAccessor::New(asset));
        plates.back()->Position({static_cast<float>(i), 0, 0});
        plates.back()->RefreshPosition();
    }
    auto& collection = IconCollection(plates[0]);
    const auto order = [&] {
        std::string text;
        for (const ImageStyleShaderData& record : collection.ShaderData()) {
            text += std::to_string(static_cast<int>(record.Position.x));
        }
        return text + "/" + std::to_string(collection.OnScreenArrayLength());
    };
    EXPECT_EQ(order(), "012/0");
    for (const auto& plate : plates) {
        plate->SetOnScreen();
        plate->SetOnScreen();
    }
    EXPECT_EQ(order(), "012/3");
    plates[0]->SetOffScreen();
    plates[0]->SetOffScreen();
    EXPECT_EQ(order(), "210/2");
    plates[1]->SetOnScreen();
    EXPECT_EQ(order(), "210/2");
    plates[2]->Dispose();
    EXPECT_EQ(order(), "10/1");
    plates[2]->Dispose();
    EXPECT_EQ(order(), "10/1");
    EXPECT_TRUE(plates[1]->GetStyle("icon")->IsOnScreen());
    EXPECT_FALSE(plates[0]->GetStyle("icon")->IsOnScreen());
}

TEST_F(GpuHudTest, TextsAreLaidOutFromTheGlyphsAndCentredOnTheAnchor) {
    const auto style = AddName();
    style->m_CharacterSpacing = 2;
    const auto plate = GpuHudDataAccessor::New(asset);
    const auto name = plate->GetStyle<GpuHudTextStyleAccessor>("name");
    const DistanceFieldGlyph a = *font.FindGlyph(U'■');
    const auto scaleOf = [&](const DistanceFieldGlyph& glyph) {
        return 40.0f / ((static_cast<float>(glyph.rect.height) + 256) * 0.5f);
    };
    const float k = scaleOf(a);
    const auto record = [&](int slot) {
        return GpuHudManagerPool::Instance()
            ->Get<GpuHudManagerPool::TextManager>()
            ->GetDataCollection(font.AtlasTexture())
            ->GetStyle(slot);
    };
    EXPECT_NEAR(record(0).Position.w, (k * a.bearingX - k * a.advance - 2) / 2, 1e-4);
    EXPECT_NEAR(record(0).Size.y, k * static_cast<float>(a.rect.height), 1e-4);
    EXPECT_NEAR(record(0).UVRect.x, static_cast<float>(a.rect.x - 4) / 256, 1e-6);
    EXPECT_NEAR(record(0).UVRect.z, static_cast<float>(a.rect.width + 4) / 256, 1e-6);

    name->Text("■□xyz");
    const DistanceFieldGlyph b = *font.FindGlyph(U'□');
    const float kb = scaleOf(b);
    // Centring shifts all glyphs alike, so their distance is the one before it. The text is cut to four slots.
    const float apart = k * a.advance - k * a.bearingX + 2 + kb * b.bearingX;
    EXPECT_NEAR(record(1).Position.w - record(0).Position.w, apart, 1e-3);
    EXPECT_GT(record(3).Size.x, 0);

    name->Text("");
    for (int slot = 0; slot < kSlots; ++slot) {
        EXPECT_EQ(record(slot).Size.x, 0);
        EXPECT_EQ(record(slot).UVRect.z, 0);
    }
}

TEST_F(GpuHudTest, HealthBarsClampTheirFillAndAreDrawnEvenOffScreen) {
    AddBar();
    lua.Run(R"(
        plate = GpuHudDataAccessor.New(asset)
        plate.Position = Engine.Vector3.New(100, 100, 0)
        bar = plate:GetStyle("hp")
        bar.Percent = 2
        plate:RefreshPosition()
        plate:SetOffScreen())");
    EXPECT_EQ(lua.Eval<float>("bar.Percent"), 1);
    EXPECT_NEAR(lua.Eval<float>("bar:GetShaderData().Percent"), 0.5f, 1e-6);
    Stage::RunFrame();
    EXPECT_THAT(Stage::Pixel(110, 100), LooksLike(kBarGreen));

    lua.Run("bar.Percent = 0.25; plate:RebuildShaderData()");
    Stage::RunFrame();
    EXPECT_THAT(Stage::Pixel(90, 100), LooksLike(kBarGreen));
    EXPECT_THAT(Stage::Pixel(96, 100), LooksLike(kBackGrey, 6));
    EXPECT_THAT(Stage::Pixel(110, 100), LooksLike(kBackGrey, 6));

    lua.Run("bar.Percent = 0; plate:RebuildShaderData()");
    EXPECT_TRUE(std::isinf(lua.Eval<float>("bar:GetShaderData().UVRectBar.z")));
    Stage::RunFrame();
    EXPECT_THAT(Stage::Pixel(89, 100), LooksLike(kBackGrey, 6));
}

TEST_F(GpuHudTest, ScriptsGetErrorsForWhatTheyCannotDo) {
    AddAllStyles();
    lua.Run("plate = GpuHudDataAccessor.New(asset); icon = plate:GetStyle('icon')");
    EXPECT_EQ(lua.Eval<int>("plate.StateIdx"), 0);
    EXPECT_EQ(lua.Eval<bool>("plate:GetStyle('none') == nil"), true);
    EXPECT_THAT(lua.ErrorOf("GpuHudDataAccessor.New()"),
                testing::HasSubstr("invalid arguments to ctor method: GpuHudDataAccessor.New"));
    EXPECT_THAT(lua.ErrorOf("icon:SetShaderData(icon:GetShaderData(), 1)"), testing::HasSubstr("Offset 1"));
    EXPECT_THAT(lua.ErrorOf("plate.StateIdx = 3; plate:RebuildShaderData()"), testing::HasSubstr("no state 3"));
    lua.Run("plate.StateIdx = 0");
    EXPECT_THAT(lua.ErrorOf("icon.m_Idx = 5; icon:SetOnScreen()"), testing::HasSubstr("5 does not start"));
    EXPECT_THAT(lua.ErrorOf("icon.m_Idx = 0; other = GpuHudDataAccessor.New(asset); icon.m_Idx = 1; icon:Dispose()"),
                testing::HasSubstr("does not name this element"));
    lua.Run("icon.m_Idx = 0; plate:Dispose(); plate:Dispose(); icon:SetOnScreen(); other:Dispose()");
    EXPECT_EQ(lua.Eval<int>("icon.m_Idx"), -1);
    EXPECT_THAT(lua.ErrorOf("GpuHudStyleDataAccessor_GpuHud_CustomStyleShaderData.New(nil, plate)"),
                testing::HasSubstr("no display manager"));
    EXPECT_EQ(IconCollection(GpuHudDataAccessor::New(asset)).TotalCount(), 1);
}

TEST_F(GpuHudTest, AFailedPlateOrADuplicateNameLeavesNoBlockBehind) {
    AddIcon();
    AddIcon();
    const auto first = GpuHudDataAccessor::New(asset);
    auto& collection = IconCollection(first);
    EXPECT_EQ(collection.TotalCount(), 1);

    AddName()->m_FontAssets = {nullptr};
    EXPECT_THAT([&] { GpuHudDataAccessor::New(asset); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr("no font")));
    EXPECT_EQ(collection.TotalCount(), 1);
}

TEST_F(GpuHudTest, ThreeHundredMovingCharactersCarryTheirPlatesInThreeDraws) {
    AddIcon();
    AddName(80);
    AddBar();
    std::vector<Handle<GameObject>> characters;
    for (int i = 0; i < 300; ++i) {
        characters.push_back(GameObject::Create("Character"));
        characters.back()->GetTransform()->SetPosition(
            {static_cast<float>(16 + 32 * (i % 20)), static_cast<float>(20 + 40 * (i / 20)), 0});
    }
    lua.SetGlobal("characters", characters);
    Stage::RunFrame();
    const int64_t beforeEmpty = Graphics::DrawCallCount();
    Stage::RunFrame();
    const int64_t emptyFrame = Graphics::DrawCallCount() - beforeEmpty;
    GameState::GetGameCamera = [camera = Handle<Camera>(&stage.GetCamera())] { return camera; };
    lua.Run(R"(
        plates = {}
        for i, character in ipairs(characters) do
            local plate = GpuHudDataAccessor.New(asset, 0, "shown")
            plate:GetStyle("name").Text = i % 2 == 1 and "■" or "□"
            plate:GetStyle("hp").Percent = (i % 4 + 1) / 4
            plate:SetOnScreen()
            local follower = Engine.GameObject.New("Plate"):AddComponent(UIFollowTarget)
            follower:SetTarget(character.transform, 2)
            follower.mGpuHudDataAccessor = plate
            plates[i] = plate
        end)");
    for (int frame = 1; frame <= 5; ++frame) {
        for (const Handle<GameObject>& character : characters) {
            character->GetTransform()->SetPosition(character->GetTransform()->Position() + Vector3(0, 1, 0));
        }
        const int64_t before = Graphics::DrawCallCount();
        Stage::RunFrame();
        EXPECT_EQ(Graphics::DrawCallCount() - before, emptyFrame + 3);
    }
    Stage::Screenshot("hud_plates");
    const DistanceFieldGlyph& square = *font.FindGlyph(U'■');
    const float k = 80.0f / ((static_cast<float>(square.rect.height) + 256) * 0.5f);
    for (const int i : {0, 1, 2, 3, 137, 299}) {
        SCOPED_TRACE(i);
        const int x = 16 + 32 * (i % 20);
        const int y = 20 + 40 * (i / 20) + 5;
        const float fill = static_cast<float>((i + 1) % 4 + 1) / 4;
        EXPECT_THAT(Stage::Pixel(x - 12 + static_cast<int>(24 * fill) - 2, y), LooksLike(kBarGreen));
        if (fill < 1) {
            EXPECT_THAT(Stage::Pixel(x - 12 + static_cast<int>(24 * fill) + 2, y), LooksLike(kBackGrey, 6));
        }
        EXPECT_THAT(Stage::Pixel(x, y - 9), LooksLike(kIconRed));
        const int glyphMiddle = y + 5 + static_cast<int>(k * static_cast<float>(square.rect.height) / 2);
        EXPECT_THAT(Stage::Pixel(x, glyphMiddle), LooksLike(i % 2 == 0 ? Color::White() : Color::Black()));
    }
    GameState::GetGameCamera = {};
}

}  // namespace
