/*
 * Builds HUD plates from style assets, moves and shows them, and reads the result back as records,
 * pixels, draw counts or Lua values. A plate takes blocks of records for its styles; a manager for
 * each kind of style keeps them in one collection per texture, and a shared pool holds the
 * managers. A frame then draws from those records. Pool and settings are reached through statics,
 * so the fixture installs its settings before a plate exists and clears both afterwards. A plate's
 * new position reaches its records through RefreshPosition, and pixels are read after
 * Stage::RunFrame.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "core/GameState.h"
#include "engine/base/Files.h"
#include "engine/canvas/sprites/Sprite.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsBuffer.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/text/DistanceFieldFont.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"
#include "tests/render/support/PipelineStage.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"
#include "ui/hud/GpuHudAsset.h"
#include "ui/hud/GpuHudDataAccessor.h"
#include "ui/hud/GpuHudManagerPool.h"
#include "ui/hud/GpuHudSettings.h"
#include "ui/hud/GpuHudStyleDataAccessor.h"
#include "ui/hud/GpuHudStyleDataCollection.h"
#include "ui/hud/GpuHudStyles.h"
#include "ui/hud/test_for_ImgHeathBar.h"
#include "ui/world/UIFollowTarget.h"

using namespace engine;
using namespace GpuHud;
using namespace test;
using BraskClient::GameState;

namespace {

// Set as MaxTextLength, so a name takes a block of four records however short its text is.
constexpr int kSlots = 4;
const Color kIconRed(1, 0, 0, 1);
const Color kBackGrey(0.25f, 0.25f, 0.25f, 1);
const Color kBarGreen(0, 1, 0, 1);

/// A screen of 640 x 480 world units, drawn by the game's pipeline, with the HUD's settings, one texture of three
/// sprites (icon, bar background, bar) and a distance-field font. Plates have an icon, a name and a health bar.
class GpuHudTest : public test::FreshSceneTest {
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
        // Must be in place before the first plate is made, because the HUD takes its mesh,
        // materials and text length from this static.
        GpuHudSettings::m_Instance = settings;

        // Columns 0 to 3 are the icon, 4 to 7 the bar's background and 8 to 11 the bar. The UV
        // rectangles in AddBar count on this layout.
        for (int x = 0; x < 12; ++x) {
            for (int y = 0; y < 4; ++y) {
                atlas->SetPixel(x, y, x < 4 ? kIconRed : x < 8 ? kBackGrey : kBarGreen);
            }
        }
        // Point filtering keeps neighbouring colours from blending at the edges of the parts,
        // which the pixel checks rely on.
        atlas->SetFilterMode(FilterMode::Point);
        atlas->Apply();
        lua.SetGlobal("asset", asset);
    }

    // Both statics outlive a test. The pool exists only if the test made use of it, hence the
    // check; its object is destroyed while the fixture's settings, textures and font are still
    // alive.
    ~GpuHudTest() override {
        if (const Handle<GpuHudManagerPool> pool = GpuHudManagerPool::m_Instance) {
            DestroyImmediate(pool->GetGameObject());
        }
        GpuHudSettings::m_Instance = {};
    }

    // The icon is 8 x 8 and sits 9 below the plate's position: a plate at 100, 100 shows red at
    // pixel 100, 91. The style is returned so that a test can change it before making a plate.
    std::shared_ptr<GpuHudImageStyleAsset> AddIcon(const std::string& name = "icon") {
        auto style = std::make_shared<GpuHudImageStyleAsset>();
        style->m_Name = name;
        style->m_ShaderOriginData = {{.Position = {0, -9, 0}, .Size = {8, 8}}};
        style->m_Sprites = {icon};
        asset->m_ImageAssetList.push_back(style);
        return style;
    }

    // The height is the font size, and the width stays 0 because the layout works out each glyph's
    // own. The layout test has the default of 40 written into its scale, so change the two
    // together.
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
        // Fractions of the atlas width of 16: the background starts at 4/16 = 0.25, the bar at
        // 8/16 = 0.5, and both are 4/16 wide.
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

    // Collections are found by texture, so the way there leads through the sprite of the plate's
    // "icon" element. The plate must have a style of that name, and plates whose icons share a
    // texture get the same collection.
    static GpuHudStyleDataCollection<ImageStyleShaderData>& IconCollection(
        const std::shared_ptr<GpuHudDataAccessor>& plate) {
        return *GpuHudManagerPool::Instance()->Get<GpuHudManagerPool::ImageManager>()->GetDataCollection(
            plate->GetStyle<GpuHudImageStyleAccessor>("icon")->sprite()->GetTexture());
    }

    PipelineStage stage{640, 600};
    PackedContent fonts;
    // The order of these members matters: they are initialised from top to bottom, the font is
    // loaded out of `fonts`, and `icon` is cut out of `atlas`. They are destroyed in reverse, so
    // the Lua host goes first.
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
        // The x position doubles as the plate's number, which lets the records be told apart
        // later.
        plates.back()->Position({static_cast<float>(i), 0, 0});
        plates.back()->RefreshPosition();
    }
    auto& collection = IconCollection(plates[0]);
    // Writes the plates in the order of their records, then the length of the on-screen part:
    // "210/2" means that plates 2 and 1 are on screen and plate 0 is behind them.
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
        // The second call must change nothing; counting a block twice would push the length past
        // 3.
        plate->SetOnScreen();
    }
    EXPECT_EQ(order(), "012/3");
    plates[0]->SetOffScreen();
    plates[0]->SetOffScreen();
    // Plate 0 changes places with the last block on screen, plate 2, and the on-screen part
    // shrinks to two.
    EXPECT_EQ(order(), "210/2");
    plates[1]->SetOnScreen();
    EXPECT_EQ(order(), "210/2");
    plates[2]->Dispose();
    // Plate 2 stands first and is on screen, so two swaps take it out: with plate 1, the last on
    // screen, giving "120/1", then with plate 0 at the very end, giving "102", from which the last
    // block is dropped.
    EXPECT_EQ(order(), "10/1");
    plates[2]->Dispose();
    EXPECT_EQ(order(), "10/1");
    // The elements must have followed their blocks through the swaps: plate 1 now stands at 0 and
    // plate 0 at 1.
    EXPECT_TRUE(plates[1]->GetStyle("icon")->IsOnScreen());
    EXPECT_FALSE(plates[0]->GetStyle("icon")->IsOnScreen());
}

// Both 0 and a negative size must throw, with the size in the message. Getting past the
// constructor counts as a failure.
TEST(GpuHudCollection, RefusesABlockOfNoRecords) {
    const test::FreshScene fresh;
    for (const int blockCount : {0, -1}) {
        try {
            GpuHudStyleDataCollection<ImageStyleShaderData> collection{blockCount};
            ADD_FAILURE() << "block size " << blockCount << " was taken";
        } catch (const engine::Error& error) {
            EXPECT_STREQ(
                error.what(),
                ("A HUD collection needs a block size of at least 1, not " + std::to_string(blockCount) + ".").c_str());
        }
    }
}

TEST_F(GpuHudTest, TextsAreLaidOutFromTheGlyphsAndCentredOnTheAnchor) {
    const auto style = AddName();
    style->m_CharacterSpacing = 2;
    const auto plate = GpuHudDataAccessor::New(asset);
    const auto name = plate->GetStyle<GpuHudTextStyleAccessor>("name");
    const DistanceFieldGlyph a = *font.FindGlyph(U'■');
    // The scale is the font size over the mean of the glyph's height and 256, so it differs from
    // glyph to glyph. A glyph 24 high would get 40 / 140, about 0.29.
    const auto scaleOf = [&](const DistanceFieldGlyph& glyph) {
        return 40.0f / ((static_cast<float>(glyph.rect.height) + 256) * 0.5f);
    };
    const float k = scaleOf(a);
    // Looked up anew at each use, so it shows the records as they are after a change of text. The
    // one plate's block starts at 0, which makes the slot the record's index.
    const auto record = [&](int slot) {
        return GpuHudManagerPool::Instance()
            ->Get<GpuHudManagerPool::TextManager>()
            ->GetDataCollection(font.AtlasTexture())
            ->GetStyle(slot);
    };
    // The glyph starts at k * bearingX and the pen ends at k * advance + 2, the spacing included.
    // Centring takes the middle of the two away from the start: a start of 1 and an end of 11 give
    // 1 - 6 = -5.
    EXPECT_NEAR(record(0).Position.w, (k * a.bearingX - k * a.advance - 2) / 2, 1e-4);
    EXPECT_NEAR(record(0).Size.y, k * static_cast<float>(a.rect.height), 1e-4);
    // The atlas padding of 4 moves the rectangle's left edge outwards and is added to its width;
    // 256 is the atlas width.
    EXPECT_NEAR(record(0).UVRect.x, static_cast<float>(a.rect.x - 4) / 256, 1e-6);
    EXPECT_NEAR(record(0).UVRect.z, static_cast<float>(a.rect.width + 4) / 256, 1e-6);

    name->Text("■□xyz");
    const DistanceFieldGlyph b = *font.FindGlyph(U'□');
    const float kb = scaleOf(b);
    // Centring shifts all glyphs alike, so their distance is the one before it. The text is cut to four slots.
    const float apart = k * a.advance - k * a.bearingX + 2 + kb * b.bearingX;
    EXPECT_NEAR(record(1).Position.w - record(0).Position.w, apart, 1e-3);
    // Slot 3 holds the "y"; the "z" has no slot left.
    EXPECT_GT(record(3).Size.x, 0);

    // The block keeps its four records when the text is empty, so leftover glyphs must be blanked
    // by a width of 0 or they would stay visible.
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
    // The record does not hold the script's value: a full bar, 1 after clamping, is stored as 0.5.
    EXPECT_NEAR(lua.Eval<float>("bar:GetShaderData().Percent"), 0.5f, 1e-6);
    Stage::RunFrame();
    // The bar is 24 wide around x = 100 and so covers 88 to 112. Green at 110 shows that it is
    // full, and that it is drawn although the plate was set off screen.
    EXPECT_THAT(Stage::Pixel(110, 100), LooksLike(kBarGreen));

    // A quarter of 24 is 6, so the fill ends at 94: 90 is green, while 96 and 110 show the
    // background.
    lua.Run("bar.Percent = 0.25; plate:RebuildShaderData()");
    Stage::RunFrame();
    EXPECT_THAT(Stage::Pixel(90, 100), LooksLike(kBarGreen));
    EXPECT_THAT(Stage::Pixel(96, 100), LooksLike(kBackGrey, 6));
    EXPECT_THAT(Stage::Pixel(110, 100), LooksLike(kBackGrey, 6));

    lua.Run("bar.Percent = 0; plate:RebuildShaderData()");
    // An empty bar has an infinite UV width in its record, and the shader must still draw plain
    // background right up to the left end.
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
    // The icon's block has a single record, so 0 is its one valid offset.
    EXPECT_THAT(lua.ErrorOf("icon:SetShaderData(icon:GetShaderData(), 1)"), testing::HasSubstr("Offset 1"));
    // Assigning a state that does not exist is accepted; the error comes with the rebuild. The
    // state is put back to 0 so that the later checks are not disturbed.
    EXPECT_THAT(lua.ErrorOf("plate.StateIdx = 3; plate:RebuildShaderData()"), testing::HasSubstr("no state 3"));
    lua.Run("plate.StateIdx = 0");
    EXPECT_THAT(lua.ErrorOf("icon.m_Idx = 5; icon:SetOnScreen()"), testing::HasSubstr("m_Idx 5 does not name"));
    // The second plate's icon takes index 1. Pointing the first icon there names a block that
    // exists but belongs to another element, and disposing must refuse it rather than remove the
    // wrong plate's record.
    EXPECT_THAT(lua.ErrorOf("icon.m_Idx = 0; other = GpuHudDataAccessor.New(asset); icon.m_Idx = 1; icon:Dispose()"),
                testing::HasSubstr("does not name this element"));
    // With the right index back, disposing works, a second time does nothing, and the disposed
    // icon ignores SetOnScreen instead of raising an error.
    lua.Run("icon.m_Idx = 0; plate:Dispose(); plate:Dispose(); icon:SetOnScreen(); other:Dispose()");
    EXPECT_EQ(lua.Eval<int>("icon.m_Idx"), -1);
    // An element that a script spoilt is still taken out when it is let go.
    lua.Run("spoilt = GpuHudDataAccessor.New(asset); spoilt:GetStyle('icon').m_Idx = -1");
    EXPECT_EQ(IconCollection(lua.Eval<std::shared_ptr<GpuHudDataAccessor>>("spoilt")).TotalCount(), 1);
    // The index is -1 as on the disposed icon above, but this element still owns a block, so the
    // call is an error and not ignored.
    EXPECT_THAT(lua.ErrorOf("spoilt:SetOnScreen()"), testing::HasSubstr("m_Idx -1 does not name"));
    // Lua runs an object's finalizer in one collection and frees its memory in a later one, hence
    // two.
    lua.Run("spoilt = nil; collectgarbage(); collectgarbage()");
    EXPECT_THAT(lua.ErrorOf("GpuHudStyleDataAccessor_GpuHud_CustomStyleShaderData.New(nil, plate)"),
                testing::HasSubstr("no display manager"));
    // The temporary plate lives until the count has been read, so the 1 is its own block and
    // nothing else is left over.
    EXPECT_EQ(IconCollection(GpuHudDataAccessor::New(asset)).TotalCount(), 1);
}

TEST_F(GpuHudTest, ScriptsReachTheKindsSpritesAndRecords) {
    AddIcon();
    lua.SetGlobal("icon", icon);
    // Cut from the same 16 x 4 atlas: x = 8 / 16 = 0.5 and height 2 / 4 = 0.5, the two values
    // expected below.
    lua.SetGlobal("other", Sprite::Create(*atlas, {8, 0, 4, 2}));
    lua.Run(R"(
        local Utils = GpuHud.GpuHudUtils
        textKind = Utils.GetAccessorType(GpuHud.GpuHudStyle.Text) == GpuHud.GpuHudTextStyleAccessor
        uv = Utils.GetUVRect(other)
        plate = GpuHudDataAccessor.New(asset)
        element = plate:GetStyle("icon")
        element.sprite = other
        cached = element.ShaderCacheData[1].UVRect.x)");
    EXPECT_TRUE(lua.Eval<bool>("textKind"));
    // `Utils` was local to the chunk above and is gone, so the full name is used. An unknown kind
    // gives nil rather than an error.
    EXPECT_TRUE(lua.Eval<bool>("Utils == nil and GpuHud.GpuHudUtils.GetAccessorType(7) == nil"));
    EXPECT_EQ(lua.Eval<float>("uv.x"), 0.5f);
    EXPECT_EQ(lua.Eval<float>("uv.w"), 0.5f);
    EXPECT_EQ(lua.Eval<float>("element:GetShaderData().UVRect.x"), 0.5f);
    EXPECT_EQ(lua.Eval<float>("cached"), 0.5f);
    EXPECT_EQ(lua.Eval<bool>("element.BlockCount == 1 and element.m_dataAccessor ~= nil"), true);
}

TEST_F(GpuHudTest, AFailedPlateOrADuplicateNameLeavesNoBlockBehind) {
    AddIcon();
    AddIcon();
    const auto first = GpuHudDataAccessor::New(asset);
    auto& collection = IconCollection(first);
    // Two styles are both called "icon", yet the plate holds one block.
    EXPECT_EQ(collection.TotalCount(), 1);

    // A style without a font makes the next plate fail while it is being built. The count checked
    // afterwards shows that no icon block stays behind from that attempt.
    AddName()->m_FontAssets = {nullptr};
    EXPECT_THAT([&] { GpuHudDataAccessor::New(asset); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr("no font")));
    EXPECT_EQ(collection.TotalCount(), 1);
}

TEST_F(GpuHudTest, EachTexturesDrawKeepsItsOwnRecords) {
    const Handle<Texture2D> blue = CreateObject<Texture2D>(4, 4, TextureFormat::RGBA32, false);
    blue->SetPixels(std::vector<Color>(16, Color::Blue()));
    blue->Apply();
    AddIcon("red");
    AddIcon("blue")->m_Sprites = {Sprite::Create(*blue, {0, 0, 4, 4})};
    // Moves the second icon up, so that a plate shows red 9 below its position and blue 20 above
    // it.
    asset->m_ImageAssetList[1]->m_ShaderOriginData[0].Position = {0, 20, 0};
    std::vector<std::shared_ptr<GpuHudDataAccessor>> plates;
    for (int i = 0; i < 5; ++i) {
        plates.push_back(GpuHudDataAccessor::New(asset));
        plates.back()->Position({static_cast<float>(40 + 40 * i), 100, 0});
        plates.back()->RefreshPosition();
        plates.back()->SetOnScreen();
    }
    // In both collections the last plate's record moves to the front and plate 0's to the back. A
    // draw that used the wrong range would show up at one of the pixels below.
    plates[0]->SetOffScreen();
    Stage::RunFrame();
    // Eight records of two textures are on screen: the buffer of four doubles, and each texture draws its own range.
    EXPECT_EQ(GpuHudManagerPool::Instance()->Get<GpuHudManagerPool::ImageManager>()->RecordBuffer()->Count(), 8);
    EXPECT_THAT(Stage::Pixel(40, 91), LooksLike(Color::Black()));
    EXPECT_THAT(Stage::Pixel(40, 120), LooksLike(Color::Black()));
    for (int i = 1; i < 5; ++i) {
        EXPECT_THAT(Stage::Pixel(40 + 40 * i, 91), LooksLike(kIconRed));
        EXPECT_THAT(Stage::Pixel(40 + 40 * i, 120), LooksLike(Color::Blue()));
    }
}

TEST_F(GpuHudTest, AfterThePoolIsGoneOldElementsAreInertAndANewPoolServes) {
    AddIcon();
    AddBar();
    const auto old = GpuHudDataAccessor::New(asset);
    {
        const LogCapture log;
        // Making a manager of a kind that the pool already has is reported in the log and does not
        // throw.
        GpuHudManagerPool::Instance()->Generate<GpuHudManagerPool::TextManager>();
        EXPECT_TRUE(log.Contains("GpuHud::GpuHudDisplayManager<GpuHud::TextStyleShaderData> has been added Before"));
    }
    DestroyImmediate(GpuHudManagerPool::Instance()->GetGameObject());
    // The plate's blocks went with the pool, so these calls must do nothing, neither raising an
    // error nor creating blocks in a new pool.
    old->SetOnScreen();
    old->RefreshPosition();
    old->Dispose();
    EXPECT_FALSE(old->GetStyle("icon")->IsOnScreen());

    const auto plate = GpuHudDataAccessor::New(asset);
    plate->Position({100, 100, 0});
    plate->RefreshPosition();
    plate->SetOnScreen();
    Stage::RunFrame();
    EXPECT_THAT(Stage::Pixel(100, 91), LooksLike(kIconRed));
    // The new collection starts from nothing: the old plate's icon is not counted.
    EXPECT_EQ(IconCollection(plate).TotalCount(), 1);
}

TEST_F(GpuHudTest, StatesAreSharedBySelectingThemAtEachRebuild) {
    const auto style = AddIcon();
    style->StateCount(2);
    style->m_ShaderOriginData[1] = {.Position = {0, 30, 0}, .Size = {8, 8}};
    // Raising the state count must have lengthened the sprite list too, or the assignment below
    // would write past its end.
    ASSERT_EQ(style->m_Sprites.size(), 2u);
    style->m_Sprites[1] = icon;
    lua.Run(R"(
        first = GpuHudDataAccessor.New(asset, 1.7)
        second = GpuHudDataAccessor.New(asset)
        first:RebuildShaderData()
        second:RebuildShaderData())");
    EXPECT_EQ(lua.Eval<int>("first.StateIdx"), 1);
    // Both plates share one style object, and the second was rebuilt last with state 0. The first
    // still has its 30, so a rebuild selects the plate's own state and leaves other plates'
    // records alone.
    EXPECT_NEAR(lua.Eval<float>("first:GetStyle('icon'):GetShaderData().Position.y"), 30, 1e-5);
    EXPECT_NEAR(lua.Eval<float>("second:GetStyle('icon'):GetShaderData().Position.y"), -9, 1e-5);

    // Removing state 0 moves the later one down, so the offset of 30 is now found at index 0.
    style->RemoveStateAt(0);
    EXPECT_EQ(style->StateCount(), 1);
    EXPECT_NEAR(style->m_ShaderOriginData[0].Position.y, 30, 1e-5);
    style->StateCount(0);
    // Removing from an empty style does nothing, and the selected state stays 0 instead of
    // becoming negative.
    style->RemoveStateAt(0);
    EXPECT_EQ(style->m_StateIdx, 0);
    EXPECT_THAT(lua.ErrorOf("second:RebuildShaderData()"), testing::HasSubstr("no state 0 among its 0"));
}

TEST_F(GpuHudTest, TheHealthBarTestFeedsOneRecordToTheBarShader) {
    const Handle<Texture2D> texture = CreateObject<Texture2D>(8, 1, TextureFormat::RGBA32, false);
    for (int x = 0; x < 8; ++x) {
        texture->SetPixel(x, 0, x < 4 ? Color::Blue() : Color::Green());
    }
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    const Handle<GameObject> holder = GameObject::Create("Bar");
    MeshRenderer& renderer = *holder->AddComponent<MeshRenderer>();
    holder->AddComponent<MeshFilter>()->SetSharedMesh(&Mesh::Primitive(PrimitiveType::Quad));
    Material& material = stage.NewMaterial("ui/GpuHudHealthBar.shader");
    material.SetVector("_Size", {60, 10, 0, 0});
    renderer.SetSharedMaterial(&material);
    test_for_ImgHeathBar& bar = *holder->AddComponent<test_for_ImgHeathBar>();
    bar.HealthBar_Bg = Sprite::Create(*texture, {0, 0, 4, 1});
    bar.HealthBar_Bar = Sprite::Create(*texture, {4, 0, 4, 1});
    bar.value = 0.5f;
    bar.position = {50, 50, 0};
    Stage::RunFrame();
    // The bar is 60 wide around x = 50 and covers 20 to 80. At a value of 0.5 the fill ends at 50,
    // so 30 is green and 70 blue.
    EXPECT_THAT(Stage::Pixel(30, 50), LooksLike(Color::Green()));
    EXPECT_THAT(Stage::Pixel(70, 50), LooksLike(Color::Blue()));

    bar.HealthBar_Bar = icon;
    // A full bar would no longer show blue at 70, so blue there means that the earlier record is
    // still in use.
    bar.value = 1;
    Stage::RunFrame();
    EXPECT_THAT(Stage::Pixel(70, 50), LooksLike(Color::Blue()));  // Sprites of two textures: nothing is uploaded.
}

// Does without the fixture, which would install settings of its own and hide the loading. The
// content has to be opened before Instance() is asked, and "./Hud/Text.mat" is resolved from the
// folder of the settings asset.
TEST(GpuHudSettings, AreTheBuiltInResourceOfThatName) {
    const test::FreshScene fresh;
    PackedContent content;
    content.Add("Shaders/GpuHudText.shader", Files::ReadText(SourcePath("shaders/game/ui/GpuHudText.shader")))
        .Add("include/GpuHud.glsl", Files::ReadText(SourcePath("shaders/game/include/GpuHud.glsl")))
        .Add("Resources/Hud/Text.mat", R"({"shader": "Shaders/GpuHudText.shader", "floats": {"_Padding": 8}})")
        .Add("Resources/GpuHudSettings.asset", R"({"class": "GpuHudSettings", "mesh": "builtin:Quad",
                                                   "TextStyleMaterial": "./Hud/Text.mat", "MaxTextLength": 12})");
    content.Open();
    const Handle<GpuHudSettings> settings = GpuHudSettings::Instance();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->MaxTextLength, 12);
    EXPECT_EQ(settings->mesh.Get(), &Mesh::Primitive(PrimitiveType::Quad));
    EXPECT_EQ(settings->TextStyleMaterial->GetFloat("_Padding"), 8);
    EXPECT_EQ(GpuHudSettings::DefaultResourcePath(), "Assets/GpuHud/Resources/GpuHudSettings.Asset");
    // Clears the static, so that later tests do not meet settings loaded from this content.
    GpuHudSettings::m_Instance = {};
}

TEST_F(GpuHudTest, ThreeHundredMovingCharactersCarryTheirPlatesInThreeDraws) {
    AddIcon();
    AddName(80);
    AddBar();
    std::vector<Handle<GameObject>> characters;
    // Twenty columns 32 apart and fifteen rows 40 apart: character 0 stands at 16, 20 and
    // character 299 at 624, 580.
    for (int i = 0; i < 300; ++i) {
        characters.push_back(GameObject::Create("Character"));
        characters.back()->GetTransform()->SetPosition(
            {static_cast<float>(16 + 32 * (i % 20)), static_cast<float>(20 + 40 * (i / 20)), 0});
    }
    lua.SetGlobal("characters", characters);
    // One frame runs ahead of the measured one, so that work done just once does not count towards
    // the empty frame.
    Stage::RunFrame();
    const int64_t beforeEmpty = Graphics::DrawCallCount();
    Stage::RunFrame();
    const int64_t emptyFrame = Graphics::DrawCallCount() - beforeEmpty;
    // The followers are given the stage's camera as the game camera. It is a static function, so
    // it is reset at the end of the test.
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
        // One draw each for icons, names and bars, whatever the number of plates, and this must
        // hold while all of them move.
        EXPECT_EQ(Graphics::DrawCallCount() - before, emptyFrame + 3);
    }
    Stage::Screenshot("hud_plates");
    const DistanceFieldGlyph& square = *font.FindGlyph(U'■');
    const float k = 80.0f / ((static_cast<float>(square.rect.height) + 256) * 0.5f);
    // The first four cover all four fill levels and both squares; the others lie further into the
    // grid. Character 137 is in column 17 and row 6, so x = 560 and y = 265, with the 5 that it
    // climbed in five frames.
    for (const int i : {0, 1, 2, 3, 137, 279}) {
        SCOPED_TRACE(i);
        const int x = 16 + 32 * (i % 20);
        const int y = 20 + 40 * (i / 20) + 5;
        const float fill = static_cast<float>((i + 1) % 4 + 1) / 4;
        // The fill ends at x - 12 + 24 * fill, and the colours are read 2 to either side of it.
        // Character 0 has x = 16 and fill 0.5: the end is at 16, so 14 is green and 18 grey.
        EXPECT_THAT(Stage::Pixel(x - 12 + static_cast<int>(24 * fill) - 2, y), LooksLike(kBarGreen));
        // A full bar has no background showing, and 2 beyond its end would already be outside the
        // bar.
        if (fill < 1) {
            EXPECT_THAT(Stage::Pixel(x - 12 + static_cast<int>(24 * fill) + 2, y), LooksLike(kBackGrey, 6));
        }
        EXPECT_THAT(Stage::Pixel(x, y - 9), LooksLike(kIconRed));
        // The square's middle lies half its width under its top; its rectangle goes on down to the font's descent.
        const auto [gx, gy, width, height] = square.rect;
        const int glyphMiddle = y + 5 + static_cast<int>(k * static_cast<float>(height - width / 2));
        // Characters with an even index carry the filled square, white in the middle; the hollow
        // one lets the black background through.
        EXPECT_THAT(Stage::Pixel(x, glyphMiddle), LooksLike(i % 2 == 0 ? Color::White() : Color::Black()));
    }
    GameState::GetGameCamera = {};
}

}  // namespace
