/*
 * Checks three screen effects by their pixels and by the data they hand back: colour gradients on
 * vertices, pooled tap effects and a fog that clears around a walking player. The gradient tests
 * also call ModifyVertices directly on small vertex lists, where each colour can be worked out by
 * hand. The tap effect registers itself in a static Instance, and the fog keeps its cleared tiles
 * as a text of indices that can be saved and loaded again. Fields such as the container, the
 * sample or the materials are set before Init or InitFow uses them.
 */
#include "engine/canvas/graphics/RawImage.h"
#include "engine/graphics/Material.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/controls/LuaButton.h"
#include "ui/effects/GradientColor.h"
#include "ui/effects/ScreenTapEffect.h"
#include "ui/effects/UIFowPainter.h"

using namespace engine;
using namespace test;

namespace {

using EffectsTest = UiFixture;

TEST_F(EffectsTest, AGradientSpansTheOriginAndChangesAScriptsOwnList) {
    auto& gradient = Expose("gradient", Attach<UiEffect::GradientColor>(AddImage({0, 0, 100, 100}, Color::White())));
    lua.Run("gradient.direction = UiEffect.GradientColor.DIRECTION.Horizontal; gradient:Refresh()");
    RunFrame();
    EXPECT_THAT(Stage::Pixel(0, 50), LooksLike(Color::Red(), 20));
    EXPECT_THAT(Stage::Pixel(99, 50), LooksLike(Color::Blue(), 20));

    gradient.colorRight = Color::Clear();
    lua.SetGlobal("list", std::vector<UIVertex>{{{10, 1, 0}}, {{50, 1, 0}}});
    lua.Run("gradient:ModifyVertices(list)");
    // The span runs from the origin to 50, not from 10, so the first vertex lies at 10 / 50 = 0.2
    // and keeps 0.8 * 255 = 204 of the red. Alpha stays the vertex's own although colorRight is
    // clear. Reading the global again shows that the script's list itself was changed.
    EXPECT_EQ(lua.Eval<std::vector<UIVertex>>("list")[0].color, Color32(204, 0, 0, 255));
}

TEST_F(EffectsTest, AGlyphGradientPaintsItsEdgesOrWhitensInTheOtherDirection) {
    using Gradient = UiEffect::GradientColor;
    auto& gradient = Attach<Gradient>(AddImage({0, 0, 100, 100}, Color::White()));
    gradient.colorTop = Color::Red();
    gradient.colorBottom = Color::Green();
    gradient.colorLeft = Color::Blue();
    gradient.colorRight = Color::Clear();
    // Letters for the colours of one glyph's six stream vertices.
    const auto paint = [&](Gradient::SHOWTYPE showtype, Gradient::DIRECTION direction) {
        gradient.showtype = showtype;
        gradient.direction = direction;
        // The starting colour matches none of the letters, so a vertex that is left alone shows up
        // as '?'.
        Gradient::Stream glyph(6, UIVertex{.color = Color32(9, 9, 9, 9)});
        gradient.ModifyVertices(glyph);
        std::string letters;
        for (const UIVertex& vertex : glyph) {
            const Color32 c = vertex.color;
            letters += c == Color32(255, 0, 0, 255)       ? 'r'
                       : c == Color32(0, 255, 0, 255)     ? 'g'
                       : c == Color32(0, 0, 255, 255)     ? 'b'
                       : c == Color32(0, 0, 0, 0)         ? 'k'
                       : c == Color32(255, 255, 255, 255) ? 'w'
                                                          : '?';
        }
        return letters;
    };
    using enum Gradient::SHOWTYPE;
    using enum Gradient::DIRECTION;
    // SingleRow paints only with Vertical and SingleColum only with Horizontal; the other
    // directions tried here turn the glyph white. Painted vertices take the whole colour, alpha
    // included, which is why the clear edge reads as 'k'.
    EXPECT_EQ(paint(SingleRow, Vertical), "rrgggr") << "the top edge is 0, 1 and 5";
    EXPECT_EQ(paint(SingleRow, Horizontal), "wwwwww");
    EXPECT_EQ(paint(SingleColum, Horizontal), "bkkkbb") << "the left edge is 0, 4 and 5";
    EXPECT_EQ(paint(SingleColum, Both), "wwwwww");
}

TEST_F(EffectsTest, AGradientOverAFlatGraphicLogsItsDivisorAndTakesOne) {
    auto& gradient = Attach<UiEffect::GradientColor>(AddImage({0, 0, 100, 100}, Color::White()));
    gradient.colorBottom = Color::Black();
    const GameLog log;
    // All on the origin's row, so the height is 0 and the vertical fraction comes out as 0.
    UiEffect::GradientColor::Stream flat = {{{0, 0, 0}}, {{10, 0, 0}}, {{20, 0, 0}}};
    gradient.ModifyVertices(flat);
    // One message for three vertices: the divisor is checked once a call, not once a vertex.
    EXPECT_EQ(log.Count("Error 0 is used as a divisor !!!"), 1);
    EXPECT_EQ(flat[2].color, Color32(0, 0, 0, 255)) << "the bottom colour, with the vertex's own alpha";
}

TEST_F(EffectsTest, TapsPlayPooledCopiesExceptOnNamedButtons) {
    ScreenTapEffect& effect = Add<ScreenTapEffect>({0, 0, 100, 100});
    effect.fxContainer = effect.GetComponent<RectTransform>();
    Image& sample = AddImage({0, 0, 10, 10}, Color::Red());
    sample.GetRectTransform()->SetAnchorMin({0.5f, 0.5f});
    sample.GetRectTransform()->SetAnchorMax({0.5f, 0.5f});
    effect.fxSample = sample.GetGameObject();
    effect.Init();
    AddControl<BraskEngine::LuaButton>({80, 80, 20, 20}).SetName("Btn_Skill");
    RunFrame();

    // This tap lands on the button and must not play. If it did, its copy would still be in use at
    // the next tap and a second copy would be needed.
    Tap({90, 90});
    Tap({30, 30});
    EXPECT_EQ(Look({{30, 30}}), "r");
    // Long enough for the first copy to finish and go back to the pool, from where the tap at (60,
    // 30) takes it. That is why the container ends with a single child after three taps.
    RunFramesFor(1.1);
    Tap({60, 30});
    EXPECT_EQ(Look({{30, 30}, {60, 30}}), "kr");
    EXPECT_EQ(effect.fxContainer->ChildCount(), 1);
}

TEST_F(EffectsTest, ASecondTapEffectLeavesTheFirstRegistered) {
    const Handle<ScreenTapEffect> first = GameObject::Create()->AddComponent<ScreenTapEffect>();
    // Destroyed at once, so the check below already sees the state after its removal. Only the
    // registered effect may clear Instance when it goes.
    DestroyImmediate(GameObject::Create()->AddComponent<ScreenTapEffect>()->GetGameObject());
    EXPECT_EQ(ScreenTapEffect::Instance, first);
    DestroyImmediate(first->GetGameObject());
    EXPECT_FALSE(ScreenTapEffect::Instance);
}

class TapEffectLoadTest : public UiFixture {
protected:
    // Gives the fixture one prefab to load, under the name that Init looks for when no sample is
    // set.
    TapEffectLoadTest() : UiFixture({{"UI/ef_ui_common_dianji_01.prefab", "{}"}}) {}
};

TEST_F(TapEffectLoadTest, TheDefaultEffectLoadsByNameAndAMissingOneLeavesNothingToPlay) {
    ScreenTapEffect& found = *GameObject::Create()->AddComponent<ScreenTapEffect>();
    found.Init();
    ScreenTapEffect& missing = *GameObject::Create()->AddComponent<ScreenTapEffect>();
    missing.SetEffect("NoSuchEffect");
    // Loading ends later than the calls that start it, so both samples are looked at only after
    // this.
    RunningAssets::Settle();
    ASSERT_TRUE(found.fxSample);
    EXPECT_NE(found.fxSample->Name().find("ef_ui_common_dianji_01"), std::string::npos);
    EXPECT_FALSE(missing.fxSample);
    // Nothing is checked after this tap; it only has to pass without failing while one effect has
    // no sample.
    Tap({50, 50});
}

class FogOfWarTest : public UiFixture {
protected:
    FogOfWarTest() {
        fog.fowViewMat = &UiMaterial("FogOfWarView.shader");
        fog.fowMaskMat = &UiMaterial("FogOfWarMask.shader");
    }

    /// A tile is 8 world units.
    void WalkTo(float column, float row) {
        // Whole numbers are tile edges and halves are tile centres: column 10.5 becomes x = 84.
        // The frames that follow give the painter time to notice the move.
        fog.player->GetTransform()->SetPosition({column * 8, 0, row * 8});
        RunFramesFor(0.3);
    }

    UIFowPainter& fog = Expose("fog", *GameObject::Create()->AddComponent<UIFowPainter>());
};

TEST_F(FogOfWarTest, ClearsAlongAWalkAndIsRestoredFromItsText) {
    fog.player = GameObject::Create("Player");
    lua.Run("fog.playerRange = 120; fog:InitFow()");
    AddImage({0, 0, 100, 100}, Color::Green());
    // The fog is blue over a green ground, so green means cleared. The map is 48 tiles wide, which
    // makes a tile 2 pixels: the walk's start (10.5, 10.5) is seen at (21, 21) and its end (20.5,
    // 14.5) at (41, 29). The third point is never visited.
    AddImage({0, 0, 96, 54}, Color::Blue()).SetMaterial(fog.fowViewMat);
    const auto lookAtMap = [] { return Look({{21, 21}, {41, 29}, {81, 45}}); };
    for (int step = 0; step <= 5; ++step) {
        WalkTo(10.5f + 2 * step, 10.5f + 0.8f * step);
    }
    EXPECT_EQ(lookAtMap(), "ggb");
    Stage::Screenshot("fog");

    // With no player left to clear the fog again, the last picture can come only from the saved
    // text.
    fog.player = nullptr;
    lua.Run("saved = fog:GetFowIndices(); fog:ResetFow()");
    EXPECT_EQ(lookAtMap(), "bbb");
    lua.Run("fog:InitFow(); fog:ReComputeFow(saved)");
    EXPECT_EQ(lookAtMap(), "ggb");
}

TEST_F(FogOfWarTest, BadInputChangesNothing) {
    const LogCapture log;
    // The first two calls come before any InitFow and have to pass quietly. Only the tile size of
    // 0 is reported.
    lua.Run("fog:ResetFow(); fog:ReComputeFow('5'); fog.mapTileSize = 0; fog:InitFow()");
    EXPECT_TRUE(log.Contains("cannot be cut into tiles"));

    lua.Run("fog.mapTileSize = 40; fog:InitFow(); fog:ReComputeFow('53,9999,-1,5')");
    EXPECT_NE(lua.ErrorOf("fog:ReComputeFow('6,x,7')"), "");
    // 9999 and -1 lie outside the map and are dropped. The second text fails at 'x' after its 6
    // was taken, and the 7 is never reached. Indices keep the order of clearing and are not
    // sorted.
    EXPECT_EQ(fog.GetFowIndices(), "53,5,6");

    const int objects = LiveObjectCount();
    fog.InitFow();
    // A repeated InitFow must not pile up objects. It also forgets the cleared tiles, as the next
    // list shows.
    EXPECT_EQ(LiveObjectCount(), objects);
    fog.player = GameObject::Create("Player");
    WalkTo(0.5f, 1.5f);
    // Column 0, row 1 is tile 48, with 0 below, 96 above and 49 to the right. There is no left
    // neighbour; 47 would be the far end of row 0.
    EXPECT_EQ(fog.GetFowIndices(), "0,48,96,49");
}

}  // namespace
