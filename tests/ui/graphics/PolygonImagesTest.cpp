/*
 * Compares images drawn as polygons with plain images, and checks which points of them can be hit.
 * Sprites are tiny pixel grids stretched over a 100 by 100 square, so each looked-at point gives
 * one letter that can be worked out from the grid. Where a test needs a sprite with cut corners,
 * it writes the outline member through the class data before the image gets the sprite. The hit
 * tests place a PolygonCollider2D over half of the square and use raycasts or taps on both sides
 * of its slanted edge.
 */
#include "engine/canvas/PolygonCollider2D.h"
#include "engine/graphics/Texture2D.h"
#include "engine/object/Class.h"
#include "tests/core/support/GameLog.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/controls/LuaButton.h"
#include "ui/graphics/CircleRawImage.h"
#include "ui/graphics/PolygonImage.h"
#include "ui/graphics/UIPolygonImage.h"

using namespace engine;
using namespace test;

namespace {

class PolygonImagesTest : public UiFixture {
protected:
    /// A grid of pixels over the screen, off the axes and diagonals.
    static std::string LookAround() {
        // Fill edges run along the axes and diagonals. A point right on such an edge could fall to
        // either side in two different meshes, and equal fills would then look different.
        return Look({{8, 13},
                     {37, 7},
                     {62, 9},
                     {93, 16},
                     {14, 39},
                     {43, 36},
                     {58, 33},
                     {88, 41},
                     {6, 61},
                     {41, 66},
                     {64, 57},
                     {91, 63},
                     {16, 93},
                     {39, 88},
                     {61, 92},
                     {86, 94}});
    }
};

TEST_F(PolygonImagesTest, EveryFillCoversWhatAPlainImageCovers) {
    Image& plain = Add<Image>({0, 0, 100, 100});
    PolyImage& polygon = Add<PolyImage>({0, 0, 100, 100});
    // Four different colours, so a wrong texture coordinate shows as well as a wrong shape.
    Sprite& sprite = MakeSprite({"rg", "bw"});
    const auto look = [&](Image& image, const ImageFill& fill) {
        // Both images cover the same square, so exactly one is enabled for each look. This also
        // makes the order in which the check below evaluates its two looks unimportant.
        plain.SetEnabled(&image == &plain);
        polygon.SetEnabled(&image == &polygon);
        image.SetSprite(&sprite);
        image.SetType(Image::Type::Filled);
        image.SetFillMethod(fill.method);
        image.SetFillOrigin(fill.origin);
        image.SetFillAmount(fill.amount);
        image.SetFillClockwise(fill.clockwise);
        return LookAround();
    };
    using enum FillMethod;
    for (const FillMethod method : {Horizontal, Vertical, Radial90, Radial180, Radial360}) {
        // A plain image sweeps evenly in angle only at the corners and the middles of its sides.
        for (const float amount : {0.0005f, 0.5f, method == Radial360 ? 0.625f : 1.0f}) {
            // A variant holds the origin in its upper part and the direction in its lowest bit:
            // variant 5 is origin 2, clockwise. Horizontal and Vertical use origins 0 and 1, the
            // radial methods 0 to 3. The comparison relies on the order of the enum.
            for (int variant = 0; variant < (method < Radial90 ? 4 : 8); ++variant) {
                const ImageFill fill{method, variant / 2, amount, variant % 2 == 1};
                EXPECT_EQ(look(polygon, fill), look(plain, fill))
                    << EnumName(method) << " " << amount << " variant " << variant;
            }
        }
    }
}

TEST_F(PolygonImagesTest, AnOctagonalSpriteIsCutAlongItsFill) {
    PolyImage& image = Add<PolyImage>({0, 0, 100, 100});
    Sprite& sprite = MakeSprite({"wwww", "wwww", "wwww", "wwww"});
    // In sprite pixels of 25 screen pixels each, every corner loses a triangle with sides of 25.
    // (3, 3) lies inside the lost part because 3 + 3 is less than 25.
    const std::vector<Vector2> octagon = {{1, 0}, {0, 1}, {0, 3}, {1, 4}, {3, 4}, {4, 3}, {4, 1}, {3, 0}};
    ClassOf<Sprite>().FindMember("outline")->Set(&sprite, Value(octagon));
    image.SetSprite(&sprite);
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(FillMethod::Radial90);
    image.SetFillAmount(0.5f);
    // Below and above the diagonal, the cut-off corners, then two points near the ends of the diagonal.
    const auto look = [] { return Look({{70, 30}, {30, 70}, {3, 3}, {97, 97}, {30, 27}, {70, 73}}); };
    // Half of a 90 degree sweep ends on the diagonal. (30, 27) and (70, 73) are only 3 pixels off
    // it, so a cut that bends away from the diagonal is noticed, and the two directions light
    // opposite halves.
    const std::pair<bool, const char*> cases[] = {{false, "wkkkwk"}, {true, "kwkkkw"}};
    for (const auto& [clockwise, expected] : cases) {
        image.SetFillClockwise(clockwise);
        EXPECT_EQ(look(), expected) << "clockwise " << clockwise;
    }
}

TEST_F(PolygonImagesTest, AMeshModifierDrawsAPlainImageAsItsSpritesPolygon) {
    Image& image = Add<Image>({0, 0, 100, 100});
    Sprite& octagon = MakeSprite({"rrrr", "rrrr", "rrrr", "rrrr"});
    ClassOf<Sprite>().FindMember("outline")->Set(
        &octagon, Value(std::vector<Vector2>{{1, 0}, {0, 1}, {0, 3}, {1, 4}, {3, 4}, {4, 3}, {4, 1}, {3, 0}}));
    Attach<PolygonImage>(image);
    // The middle, then the four cut-off corners.
    const auto look = [] { return Look({{50, 50}, {3, 3}, {97, 3}, {3, 97}, {97, 97}}); };
    const std::pair<Sprite*, const char*> cases[] = {{&octagon, "rkkkk"}, {&MakeSprite({"rr", "rr"}), "rrrrr"}};
    for (const auto& [sprite, expected] : cases) {
        image.SetSprite(sprite);
        EXPECT_EQ(look(), expected) << "a polygon of " << sprite->Triangles().size() / 3 << " triangles";
    }
    // Back to the octagon, because with the square sprite a changed and an unchanged mesh would
    // look the same.
    image.SetSprite(&octagon);
    image.SetType(Image::Type::Sliced);
    EXPECT_EQ(look(), "rrrrr") << "only a simple image is changed";

    // A polygon without width.
    const Handle<Sprite> flat = Sprite::Create(*octagon.GetTexture(), {0, 0, 0, 4});
    ClassOf<Sprite>().FindMember("outline")->Set(flat.Get(),
                                                 Value(std::vector<Vector2>{{0, 0}, {0, 1}, {0, 2}, {0, 4}, {0, 3}}));
    image.SetSprite(flat);
    image.SetType(Image::Type::Simple);
    const GameLog log;
    EXPECT_EQ(look(), "rrrrr") << "the quad is kept";
    EXPECT_EQ(log.Count("sprite.bounds.size == 0"), 1);
}

TEST_F(PolygonImagesTest, SlicesKeepTheirBordersAndRotatedSpritesStandUpright) {
    PolyImage& image = Expose("image", Add<PolyImage>({0, 0, 100, 100}));
    image.SetSprite(&MakeSprite({"rrg", "ywg", "ybb"}, {1, 1, 1, 1}));
    image.SetType(Image::Type::Sliced);
    const auto lookAtSides = [] { return Look({{0, 50}, {50, 0}, {99, 50}, {50, 99}, {2, 2}}); };
    // Left, bottom, right, top, then a point near the lower left corner. Borders stay 1 pixel wide
    // on the screen, so (2, 2) already belongs to the white centre.
    EXPECT_EQ(lookAtSides(), "ybgrw");
    image.SetFillCenter(false);
    lua.Run("image.spriteRotation = PolyImage.SpriteRotation.CCW90");
    // A quarter turn counterclockwise moves the top's red to the left and the left's yellow to the
    // bottom. The centre is no longer filled, so (2, 2) is black.
    EXPECT_EQ(lookAtSides(), "rybgk");
    image.SetType(Image::Type::Simple);
    // A simple image stretches each sprite pixel to a third of the square, so (2, 2) now shows the
    // corner, the sprite's upper left red after the turn.
    EXPECT_EQ(lookAtSides(), "rybgr");

    image.SetSprite(Sprite::Create(*image.GetSprite()->GetTexture(), {0, 0, 2, 2}, {0.25f, 1}));
    lua.Run("image:AdjustPivot()");
    EXPECT_EQ(image.GetRectTransform()->Pivot(), Vector2(0.25f, 1));
}

TEST_F(PolygonImagesTest, OnlyTheColliderIsHit) {
    UIPolygonImage& image = Add<UIPolygonImage>({0, 0, 100, 100});
    // The lower left half of the square.
    PolygonCollider2D& collider = Attach<PolygonCollider2D>(image);
    // Points are relative to the middle of the square, so the slanted edge is the line x + y = 100
    // on the screen. (45, 45) gives 90 and is inside; (55, 55) gives 110 and is outside.
    collider.points = {{-50, -50}, {-50, 50}, {50, -50}};
    EXPECT_EQ(image.Polygon(), Handle<PolygonCollider2D>(&collider));
    Expose("button", Attach<BraskEngine::LuaButton>(image));
    lua.Run("button.m_LuaTable = owner; button.m_OnClickFunc = Noting('click')");
    RunFramesFor(1);
    EXPECT_EQ(eventSystem->RaycastAll({20, 20}).size(), 1u);
    EXPECT_EQ(eventSystem->RaycastAll({80, 80}).size(), 0u);
    Tap({80, 80});
    Tap({55, 55});
    EXPECT_THAT(Calls(), testing::IsEmpty()) << "taps in the square but outside the collider";
    RunFramesFor(1);
    Tap({45, 45});
    EXPECT_THAT(Calls(), testing::ElementsAre("click(button, owner)"));
}

TEST_F(PolygonImagesTest, APolygonImageIsAlsoHitOnlyInsideItsCollider) {
    UIPolygonImage_Poly& image = Add<UIPolygonImage_Poly>({0, 0, 100, 100});
    image.SetSprite(&MakeSprite({"ww", "ww"}));
    RunFramesFor(1);
    EXPECT_FALSE(image.Polygon());
    EXPECT_EQ(eventSystem->RaycastAll({20, 20}).size(), 0u) << "without a collider nothing is hit";
    // The upper right half of the square.
    PolygonCollider2D& collider = Attach<PolygonCollider2D>(image);
    collider.points = {{50, 50}, {50, -50}, {-50, 50}};
    // The collider came after the image had already been asked for one, so an earlier empty answer
    // must not be kept.
    EXPECT_EQ(image.Polygon(), Handle<PolygonCollider2D>(&collider));
    EXPECT_EQ(eventSystem->RaycastAll({80, 80}).size(), 1u);
    EXPECT_EQ(eventSystem->RaycastAll({20, 20}).size(), 0u);
}

TEST_F(PolygonImagesTest, ACircleIsADiscOrARingOverItsFill) {
    CircleRawImage& circle = Expose("circle", Add<CircleRawImage>({0, 0, 100, 100}));
    // Each change adds to those before it: the ring stays a ring until the end, and 0.5 is still
    // the fill when the segments go to 0. A fill of 1.5 looks like a full one.
    const std::pair<const char*, const char*> cases[] = {
        {"", "wwwk"},
        {"circle.Fill = false", "kwwk"},
        {"circle.FillAmount = 0.5", "kwkk"},
        {"circle.Segements = 0", "kkkk"},
        {"circle.Segements = 20; circle.FillAmount = 1.5", "kwwk"},
        // Clamped to the radius before the mesh is made: a ring that fills the disc.
        {"circle.FillAmount = 1; circle.Thickness = 500", "wwwk"},
    };
    for (const auto& [change, look] : cases) {
        lua.Run(change);
        // Asks for a new mesh after each change, so the look does not depend on whether the
        // assignment itself does.
        circle.SetVerticesDirty();
        // Near the middle, the top rim, the right rim, and a corner that lies outside the circle
        // in every case.
        EXPECT_EQ(Look({{55, 55}, {50, 97}, {96, 44}, {3, 3}}), look) << change;
    }
    // The clamp is written back to the field: 500 has become the radius, 100 / 2.
    EXPECT_EQ(lua.Eval<float>("circle.Thickness"), 50);
}

}  // namespace
