/*
 * Checks what images draw by reading pixels, and the sprite data behind them. Many tests set a
 * sprite and a drawing type on one white image that fills the canvas, then compare colour letters
 * from Look, where k means that nothing was drawn. Sprites come from letter grids, whose first row
 * is the top one, or from packed files with atlas and option texts. Probes count up from the lower
 * left.
 */
#include "engine/base/Error.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/canvas/sprites/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "tests/engine/canvas/support/CanvasFixture.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/math/support/Near.h"

using namespace engine;
using namespace test;

namespace {

class ImageTest : public CanvasFixture {
protected:
    static std::string Png(std::initializer_list<std::string_view> rows) {
        return MakeSprite(rows).GetTexture()->EncodeToPNG();
    }

    Image& image = AddImage({0, 0, 100, 100}, Color::White());
};

}  // namespace

TEST_F(ImageTest, ASimpleImageIsUprightAndCanKeepItsAspect) {
    image.SetSprite(&MakeSprite({"rrgg", "bbww"}));
    EXPECT_EQ(Look({{5, 95}, {95, 95}, {5, 5}, {95, 5}}), "rgbw");
    const std::span<const UIVertex> quad = image.GetCanvasRenderer().GetMesh().Vertices();
    EXPECT_EQ(quad[0].position, Vector3(-50, -50, 0));
    EXPECT_EQ(quad[2].position, Vector3(50, 50, 0));

    // A 4 x 2 sprite in a 100 x 100 rectangle shrinks to 100 x 50 and is centred, so it spans y 25
    // to 75.
    image.SetPreserveAspect(true);
    EXPECT_EQ(Look({{5, 76}, {5, 74}, {5, 26}, {5, 24}}), "krbk");
    image.SetNativeSize();
    EXPECT_EQ(image.GetRectTransform()->GetRect().Size(), Vector2(4, 2));
}

TEST_F(ImageTest, SlicedBordersKeepTheirSizeUntilTheyDoNotFit) {
    // At this setting one sprite pixel covers 10 units, so the one-pixel borders end at 10 and
    // begin again at 90, and two of them make the preferred width of 20.
    canvas->SetReferencePixelsPerUnit(1000);
    image.SetSprite(&MakeSprite({"rgr", "bwb", "rgr"}, Vector4::One()));
    image.SetType(Image::Type::Sliced);
    EXPECT_EQ(Look({{9, 9}, {10, 9}, {9, 10}, {10, 10}, {89, 89}, {90, 90}}), "rgbwwr");
    EXPECT_EQ(image.PreferredWidth(), 20);
    image.SetFillCenter(false);
    EXPECT_EQ(Look({{50, 50}, {50, 5}}), "kg");
    // Ten units cannot hold two borders of 10, so each shrinks to 5: x 4 is in the left one and x
    // 9 in the right one.
    image.GetRectTransform()->SetOffsetMax({10, 100});
    EXPECT_EQ(Look({{4, 50}, {9, 5}, {10, 5}}), "brk");
}

TEST_F(ImageTest, TilesRepeatFromTheLowerLeftAndTheLastIsCut) {
    // One sprite pixel covers 15 units here, which makes a tile 30 x 15. The fourth tile of a row
    // starts at 90, so the edge at 100 cuts it within its red half.
    canvas->SetReferencePixelsPerUnit(1500);
    image.SetSprite(&MakeSprite({"rg"}));
    image.SetType(Image::Type::Tiled);
    EXPECT_EQ(Look({{14, 1}, {15, 1}, {30, 20}, {89, 99}, {90, 99}, {99, 99}}), "rgrgrr");
    // One quad for each tile would be far too many at this size, so the mesh has to stay bounded
    // whatever the area.
    image.GetRectTransform()->SetSizeDelta({1e9f, 1e9f});
    RunFrame();
    EXPECT_LT(image.GetCanvasRenderer().GetMesh().VertexCount(), 300'000);
}

TEST_F(ImageTest, FillsStartAtTheirOriginAndTurnTheirWay) {
    // The probes run counter-clockwise round the edge, two on each side, from the low end of the right one.
    const struct {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        std::string_view expected;
    } cases[] = {
        {FillMethod::Horizontal, 0, true, 0.4f, "kkkwwwwk"},   {FillMethod::Horizontal, 1, true, 0.4f, "wwwkkkkw"},
        {FillMethod::Vertical, 0, true, 0.1f, "kkkkkkww"},     {FillMethod::Vertical, 1, true, 0.4f, "kwwwwkkk"},
        {FillMethod::Radial90, 0, false, 0.5f, "wwkkkkww"},    {FillMethod::Radial90, 0, true, 0.5f, "kkwwwwkk"},
        {FillMethod::Radial90, 1, false, 0.5f, "kkkkwwww"},    {FillMethod::Radial90, 2, false, 0.5f, "kkwwwwkk"},
        {FillMethod::Radial90, 3, false, 0.5f, "wwwwkkkk"},    {FillMethod::Radial180, 0, false, 0.25f, "wwkkkkkw"},
        {FillMethod::Radial180, 1, false, 0.25f, "kkkkkwww"},  {FillMethod::Radial180, 2, true, 0.75f, "wwwkkkww"},
        {FillMethod::Radial180, 3, true, 0.5f, "wkkkkwww"},    {FillMethod::Radial360, 0, false, 0.375f, "wwkkkkkw"},
        {FillMethod::Radial360, 1, false, 0.125f, "kwkkkkkk"}, {FillMethod::Radial360, 2, true, 0.625f, "wwwkkkww"},
        {FillMethod::Radial360, 3, true, 0.25f, "kkkwwkkk"},   {FillMethod::Radial360, 3, true, 0.0005f, "kkkkkkkk"},
        {FillMethod::Radial360, 0, true, 1, "wwwwwwww"},
    };
    image.SetType(Image::Type::Filled);
    // What an origin number means depends on the method. Radial360 from 1 starts at the middle of
    // the right side: an eighth of a turn counter-clockwise reaches the upper right corner, so
    // only the probe at (95, 75) turns white.
    for (const auto& [method, origin, clockwise, amount, expected] : cases) {
        image.SetFillMethod(method);
        image.SetFillOrigin(origin);
        image.SetFillClockwise(clockwise);
        image.SetFillAmount(amount);
        EXPECT_EQ(Look({{95, 25}, {95, 75}, {75, 95}, {25, 95}, {4, 75}, {4, 25}, {25, 4}, {75, 4}}), expected)
            << EnumName(method) << " from " << origin << " by " << amount;
    }
}

TEST_F(ImageTest, ARawImageShowsItsPartOfATexture) {
    RawImage& raw = Add<RawImage>({0, 0, 100, 100});
    raw.SetTexture(MakeSprite({"rg", "bc"}).GetTexture());
    raw.SetUvRect({0.5f, 0, 0.5f, 1});
    EXPECT_EQ(Look({{5, 5}, {95, 95}}), "cg");
}

TEST_F(ImageTest, ATrimmedAtlasSpriteDrawsWhereItsPictureWas) {
    PackedContent content({{"Icons/dot.png", Png({"    ", " rg ", "    ", "    "})},
                           {"Icons/full.png", Png({"bb", "bb"})},
                           {"Icons/Icons.atlas", R"({"trim": true, "filterMode": "Point",
                               "sprites": ["full.png", {"file": "dot.png", "pivot": [0.25, 1]}]})"}});
    // Trimming keeps the 2 x 1 coloured pixels, yet the sprite still reports the 4 x 4 picture.
    // Padding is left, bottom, right, top: two empty rows lie below the coloured one and one
    // above.
    Sprite& dot = content.Load<Sprite>("Icons/Icons.atlas#dot");
    EXPECT_EQ(dot.Name(), "dot");
    EXPECT_EQ(dot.Padding(), Vector4(1, 2, 1, 1));
    EXPECT_EQ(dot.GetRect().Size(), Vector2(4, 4));
    EXPECT_EQ(dot.Pivot(), Vector2(1, 4));
    EXPECT_EQ(dot.Triangles().size(), 6);
    image.SetSprite(&dot);
    EXPECT_EQ(Look({{24, 60}, {25, 50}, {74, 74}, {75, 60}, {50, 49}}), "krgkk");

    Sprite& full = content.Load<Sprite>("Icons/Icons.atlas#full");
    EXPECT_EQ(full.GetTexture(), dot.GetTexture());
    // Both sprites share this texture, so the blue one's corners must stay blue even when sampling
    // blends neighbouring texels.
    full.GetTexture()->SetFilterMode(FilterMode::Bilinear);
    image.SetSprite(&full);
    EXPECT_EQ(Look({{0, 0}, {99, 99}}), "bb");
}

TEST_F(ImageTest, APolygonSpriteCutsOffItsTransparentCorners) {
    PackedContent content({{"wedge.png", Png({"ww  ", "www ", "wwww", "wwww"})},
                           {"A.atlas", R"({"polygon": true, "pixelsPerUnit": 1, "sprites": ["wedge.png"]})"}});
    const Sprite& wedge = content.Load<Sprite>("A.atlas#wedge");
    // With one pixel per unit and a centred pivot the square runs from -2 to 2. The cut from (0,
    // 2) to (2, 0) just touches the stair at (1, 1). Five corners make three triangles, hence nine
    // indices.
    EXPECT_EQ(wedge.Vertices(), (std::vector<Vector2>{{-2, -2}, {-2, 2}, {0, 2}, {2, 0}, {2, -2}}));
    EXPECT_EQ(wedge.Triangles().size(), 9);
    EXPECT_THAT(wedge.UV().front(), IsNear(wedge.OuterUV().Min()));
}

TEST_F(ImageTest, APictureIsASpriteWhenItsOptionsSaySo) {
    PackedContent content(
        {{"frame.png", Png({"wwww", "wwww"})},
         {"frame.png.options", R"({"sprite": {"border": [1, 0, 2, 1]}})"},
         {"Panel.prefab", R"({"components": {"Image": {"sprite": "frame.png", "type": "Sliced"}}})"}});
    const Image& panel = *content.Load<GameObject>("Panel.prefab").GetComponent<Image>();
    // The border is left, bottom, right, top on a 4 x 2 picture, so the inner part is (4 - 1 - 2)
    // / 4 wide and (2 - 0 - 1) / 2 high.
    EXPECT_EQ(panel.GetSprite()->InnerUV(), Rect(0.25f, 0, 0.25f, 0.5f));
    EXPECT_THROW(Sprite::Create(*panel.GetSprite()->GetTexture(), {1, 0, 4, 2}), Error);
}
