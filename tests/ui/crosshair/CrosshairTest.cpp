/*
 * Checks the crosshair manager and its shapes from the script call down to the drawn pixel. The
 * fixture builds a rifle crosshair out of circles and bars, adds a shotgun and a manager, and puts
 * a fake player behind ICrosshairPlayer::Find. Tests call the manager from Lua, change the fake
 * player's fields directly, run frames and then read sizes, colours, active flags or pixels. The
 * order of construction matters: the manager is handed both crosshairs before it wakes, and a test
 * must call Change before a crosshair reacts to shots or aim.
 */
#include "character/Character.h"
#include "engine/graphics/Material.h"
#include "engine/scene/GameObject.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/crosshair/CrosshairManager.h"
#include "ui/crosshair/CrosshairPlayer.h"
#include "ui/crosshair/CrosshairShapes.h"
#include "ui/crosshair/UICrosshairBase.h"

using namespace engine;
using namespace test;
using testing::ElementsAre;
using State = CrosshairManager::CrosshairState;

namespace {

/// Adds a component to an object that is woken only afterwards, so that its fields are set when it wakes.
template <class T, class Setup>
T& AddAsleep(Component& beside, Setup setup) {
    GameObject& object = *beside.GetGameObject();
    const bool wasActive = object.ActiveSelf();
    object.SetActive(false);
    T& component = *object.AddComponent<T>();
    setup(component);
    // Puts back the object's own flag instead of always switching it on, so an object that was
    // inactive stays inactive.
    object.SetActive(wasActive);
    return component;
}

// Stands in for the player with plain fields that tests write directly. isOriginSize starts as
// true, so finding it false proves that the manager has called the setter.
class FakePlayer : public ICrosshairPlayer {
public:
    Handle<Character> GetAimTarget() const override { return aimTarget; }
    bool GetInvalidAim() const override { return invalidAim; }
    bool GetIsCrosshairOriginSize() const override { return isOriginSize; }
    void SetIsCrosshairOriginSize(bool isOrigin) override { isOriginSize = isOrigin; }

    Handle<Character> aimTarget;
    bool invalidAim = false;
    bool isOriginSize = true;
};

// Owns the fake player and keeps plain pointers to components that live in the scene. Tests reach
// the manager both through the pointer and as the Lua global "crosshair".
class CrosshairTest : public UiFixture {
protected:
    CrosshairTest() {
        // The step counts below rest on this value: the spread shrinks by 0.6 times the decrement
        // in each step of 0.02 seconds.
        Time::SetFixedDeltaTime(0.02f);
        rifle = &AddAsleep<UICrosshairRifle>(AddRect({0, 0, 100, 100}), [this](UICrosshairRifle& it) {
            it.ScaleGroup = AddRect({0, 0, 100, 100}, &it).GetGameObject();
            it.ThumbGroup = AddRect({0, 0, 100, 100}, &it).GetGameObject();
            it.DisableGroup = AddRect({0, 0, 100, 100}, &it).GetGameObject();
            it.LineGroup = AddRect({0, 0, 100, 100}, &it).GetGameObject();
            it.InnerCircle = &Circle(*it.ScaleGroup->GetTransform(), 16, 0);
            it.OuterCircle = &Circle(*it.ScaleGroup->GetTransform(), 30, 0);
            it.Cross = &Bars(*it.ScaleGroup->GetTransform(), 20);
            it.Lines = &Bars(*it.LineGroup->GetTransform(), 10);
            it.Thumb = &Circle(*it.ThumbGroup->GetTransform(), 3, 1);
        });
        shotgun = &AddAsleep<UICrosshairShotgun>(AddRect({0, 0, 100, 100}), [](UICrosshairShotgun&) {});
        manager = &Expose("crosshair", AddAsleep<CrosshairManager>(AddRect({0, 0, 1, 1}), [this](CrosshairManager& it) {
                              it.CrosshairRifle = rifle;
                              it.CrosshairShotgun = shotgun;
                          }));
        // The lambda reads hasPlayer at each call, so a test can take the player away in the
        // middle of its run.
        ICrosshairPlayer::Find = [this] { return hasPlayer ? &player : nullptr; };
        // The bands run from 10 to 20 and from 20 to 30. Increment1 and Decrement1 apply in the
        // lower one, Increment2 and Decrement2 in the upper one. A delay of 100 seconds keeps
        // DecrementFree out of play unless a test shortens it.
        lua.Run(R"(data = CrosshairManager.CrosshairData.New()
            data.InitSize, data.Size1, data.Size2 = 10, 20, 30
            data.Increment1, data.Increment2 = 6, 5
            data.Decrement1, data.Decrement2, data.DecrementFree = 0.5, 1, 2
            data.ExitDelayTime, data.LineTweenDuration = 100, 0.2)");
    }

    // Find holds a lambda that captures this fixture, so it has to be cleared before the fixture
    // is gone; a later call would otherwise reach a dead object.
    ~CrosshairTest() override { ICrosshairPlayer::Find = nullptr; }

    // A 64 pixel image placed at 18 has its middle at 18 + 32 = 50, the centre of the 100 pixel
    // parent. Radii up to 32 fit inside it. All values are set before waking, which lets a test
    // check that they still reach the material.
    CrosshairCircle& Circle(Transform& parent, float radius, float fill) {
        Image& image =
            AddImage({18, 18, 64, 64}, Color::White(), parent.GetGameObject()->GetComponent<RectTransform>().Get());
        return AddAsleep<CrosshairCircle>(image, [&](CrosshairCircle& it) {
            it.Image = &image;
            it.Shader = UiMaterial("CrosshairCircles.shader").GetShader();
            it.SetRadius(radius);
            it.SetFill(fill);
            it.SetElements(0);
            it.SetThickness(4);
        });
    }

    CrosshairRectangle& Bars(Transform& parent, float gap) {
        Image& image =
            AddImage({18, 18, 64, 64}, Color::White(), parent.GetGameObject()->GetComponent<RectTransform>().Get());
        CrosshairRectangle& bars = AddAsleep<CrosshairRectangle>(image, [&](CrosshairRectangle& it) {
            it.Image = &image;
            it.Shader = UiMaterial("CrosshairRectangles.shader").GetShader();
        });
        // Unlike the circle's values, gap and size are set after the setup step, when the object
        // has its own active flag back.
        bars.SetGap(gap);
        bars.SetSize({4, 8});
        return bars;
    }

    /// Runs frames until the spread reaches `size`, and gives the number of physics steps that took.
    int StepsUntil(float size) {
        const float start = Time::FixedTime();
        // The spread has to hit the size exactly, which works because shrinking stops on the
        // band's bound. The limit of 200 frames turns a size that is never reached into a failed
        // check instead of an endless loop.
        for (int frame = 0; frame < 200 && Size() != size; ++frame) {
            RunFrame();
        }
        EXPECT_EQ(Size(), size);
        // Steps are counted by fixed time because a frame need not hold exactly one physics step.
        // Rounding removes the float error of the division.
        return static_cast<int>(std::lround((Time::FixedTime() - start) / Time::FixedDeltaTime()));
    }

    float Size() const { return rifle->GetSize(); }

    UICrosshairRifle* rifle = nullptr;
    UICrosshairShotgun* shotgun = nullptr;
    CrosshairManager* manager = nullptr;
    FakePlayer player;
    bool hasPlayer = true;
};

TEST_F(CrosshairTest, ShotsWidenTheSpreadBandByBand) {
    lua.Run("crosshair:Change(1, data)");
    std::vector<float> sizes;
    for (int shot = 0; shot < 5; ++shot) {
        lua.Run("crosshair:OnFire()");
        sizes.push_back(manager->CurrentSize);
    }
    // From 10 two shots add 6 each, giving 16 and 22. Above 20 a shot adds 5, giving 27, and the
    // next, 32, is held at the upper bound of 30.
    EXPECT_THAT(sizes, ElementsAre(16, 22, 27, 30, 30));
    EXPECT_FALSE(player.isOriginSize);
}

TEST_F(CrosshairTest, TheSpreadShrinksBandByBandToExactlyItsBounds) {
    lua.Run("data.Increment1 = 16; crosshair:Change(1, data); crosshair:OnFire()");
    EXPECT_EQ(Size(), 26);
    EXPECT_EQ(StepsUntil(20), 10) << "0.6 a step";
    // 10 / 0.3 is 33.3, so the 34th step would pass 10 and is cut short there.
    EXPECT_EQ(StepsUntil(10), 34) << "0.3 a step, the last one landing on 10";
    RunFrame();
    EXPECT_TRUE(player.isOriginSize);
    EXPECT_EQ(Size(), 10);

    // The shots give 10 + 16 = 26 and then 31, held at 30. In the delay of 0.1 seconds five steps
    // take off 3, and the remaining 7 need six steps of 1.2.
    lua.Run("crosshair.CurrentData.ExitDelayTime = 0.1; crosshair:OnFire(); crosshair:OnFire(); crosshair:StopShoot()");
    EXPECT_EQ(Size(), 30);
    EXPECT_EQ(StepsUntil(20), 5 + 6) << "five steps of 0.6 in the delay, then the free rate of 1.2";
    lua.Run("crosshair.CurrentData.InitSize = 15");
    // The free rate goes on: 5 / 1.2 is 4.2, so five steps.
    EXPECT_EQ(StepsUntil(15), 5);
    lua.Run("crosshair.CurrentData.InitSize = 40");
    RunFrame();
    EXPECT_EQ(Size(), 15) << "below its resting size it stays";
}

TEST_F(CrosshairTest, ShapesMirrorTheirValuesIntoTheirMaterialAndDrawThem) {
    CrosshairCircle& ring = *rifle->InnerCircle;
    ring.SetImageSize({40, 40});
    EXPECT_EQ(ring.GetMaterial()->GetVector(CrosshairKey::ImageSize), Vector4(40, 40, 0, 0));
    EXPECT_EQ(ring.Image->GetRectTransform()->GetRect().Size(), Vector2(40, 40));
    ring.SetImageSize({64, 64});
    EXPECT_EQ(ring.GetMaterial()->GetFloat(CrosshairKey::Radius), 16) << "set before it woke";

    lua.Run("crosshair:Change(1, data); crosshair:ShowCrosshair()");
    // The outer ring's radius of 30 runs through (50, 80), a point that is expected to be black
    // below.
    rifle->OuterCircle->Image->GetGameObject()->SetActive(false);
    rifle->InnerCircle->SetRadius(16);
    rifle->InnerCircle->SetElements(0);
    rifle->InnerCircle->SetColor(Color::Green());
    rifle->Cross->SetColor(Color::Red());
    RunFramesFor(0.5);
    // Set once more after the frames, so that the pixels depend on these values and not on what
    // half a second of updates left behind.
    rifle->InnerCircle->SetRadius(16);
    rifle->InnerCircle->SetImageSize({64, 64});
    rifle->Cross->SetGap(20);
    rifle->Cross->SetImageSize({64, 64});
    // The middle is at (50, 50): the ring at 16 pixels, the bars from 20 to 28 on the axes.
    EXPECT_EQ(Look({{50, 50}, {66, 50}, {50, 34}, {61, 61}, {74, 50}, {50, 26}, {50, 80}, {74, 74}}), "kgggrrkk");
    Stage::Screenshot("crosshair");
    rifle->Cross->SetElementRotation(45);
    // Turned by 45 degrees, the bars leave (74, 50). The point (67, 67) is 17 * 1.41 = 24 from the
    // middle, inside their 20 to 28.
    EXPECT_EQ(Look({{74, 50}, {67, 67}}), "kr");
}

TEST_F(CrosshairTest, TheDisabledMarkRemembersWhatToShowAfterIt) {
    lua.Run("crosshair:Change(1, data); crosshair:ShowThumb()");
    EXPECT_TRUE(rifle->ThumbGroup->ActiveSelf());
    EXPECT_FALSE(rifle->ScaleGroup->ActiveSelf());
    player.invalidAim = true;
    RunFrame();
    EXPECT_EQ(manager->CurrentState, State::Disable);
    EXPECT_TRUE(rifle->DisableGroup->ActiveSelf());
    // While the mark is up, a request changes neither the state nor the groups but is remembered.
    // When aim is valid again the crosshair appears, not the thumb that was showing before.
    lua.Run("crosshair:ShowCrosshair()");
    EXPECT_EQ(manager->CurrentState, State::Disable);
    EXPECT_FALSE(rifle->ScaleGroup->ActiveSelf());
    player.invalidAim = false;
    RunFrame();
    EXPECT_EQ(manager->CurrentState, State::Crosshair);
    EXPECT_TRUE(rifle->ScaleGroup->ActiveSelf());
    EXPECT_FALSE(rifle->DisableGroup->ActiveSelf());
    RunFramesFor(0.3);
    EXPECT_FALSE(rifle->ThumbGroup->ActiveSelf()) << "after its fade";
    lua.Run("crosshair:Hide()");
    EXPECT_FALSE(rifle->ScaleGroup->ActiveSelf());
    EXPECT_EQ(lua.Eval<int>("crosshair.CurrentState"), 1);
}

TEST_F(CrosshairTest, AnUnknownKindIsRefusedAndTheOldCrosshairStaysHidden) {
    lua.Run("crosshair:Change(2, data)");
    EXPECT_EQ(manager->CurrentCrosshair.Get(), shotgun);
    EXPECT_FALSE(rifle->GetGameObject()->ActiveSelf());
    // The refusal reaches Lua as an error. The manager keeps pointing at the shotgun, whose object
    // is inactive afterwards.
    EXPECT_ANY_THROW(lua.Run("crosshair:Change(3, data)"));
    EXPECT_EQ(manager->CurrentCrosshair.Get(), shotgun);
    EXPECT_FALSE(shotgun->GetGameObject()->ActiveSelf());
}

TEST_F(CrosshairTest, AnEnemyTintsTheCrosshairAndHitsFlashInTheirColour) {
    lua.Run("crosshair:Change(1, data)");
    const Handle<GameObject> enemy = GameObject::Create("Enemy");
    player.aimTarget = enemy->AddComponent<Character>();
    player.aimTarget->IsEnemy = true;
    RunFrame();
    EXPECT_EQ(rifle->InnerCircle->GetColor(), Color::Red());
    EXPECT_EQ(rifle->Cross->GetColor(), Color::Red());
    player.aimTarget = nullptr;
    RunFrame();
    EXPECT_EQ(rifle->Cross->GetColor(), Color::White());

    lua.Run("crosshair:OnFire(); crosshair:PlayLineTween(false)");
    EXPECT_TRUE(rifle->Lines->GetGameObject()->ActiveSelf());
    EXPECT_EQ(rifle->Lines->GetColor(), Color::White());
    RunFramesFor(0.1);
    // Played again halfway through its 0.2 seconds, the tween starts over with the new colour and
    // the full image size. The 0.25 seconds that follow are enough for a whole run.
    lua.Run("crosshair:PlayLineTween(true)");
    EXPECT_EQ(rifle->Lines->GetColor(), Color::Red());
    EXPECT_EQ(rifle->Lines->GetImageSize(), Vector2(64, 64)) << "back to where it began";
    RunFramesFor(0.25);
    EXPECT_FALSE(rifle->Lines->GetGameObject()->ActiveSelf());

    // The target is an enemy again, so only the absent player can keep the crosshair white.
    hasPlayer = false;
    player.aimTarget = enemy->GetComponent<Character>();
    RunFrame();
    EXPECT_EQ(rifle->Cross->GetColor(), Color::White()) << "no player, no tint";
}

TEST_F(CrosshairTest, AReloadRingFillsAndGoes) {
    lua.Run("crosshair:Change(1, data); crosshair:Reload(0.4)");
    EXPECT_TRUE(rifle->OuterCircle->Image->GetGameObject()->ActiveSelf());
    EXPECT_EQ(rifle->InnerCircle->GetColor().a, 0.5f);
    RunFramesFor(0.2);
    // Halfway through the 0.4 seconds the fill may lie anywhere from 0.5 to 0.9, which leaves room
    // for an uneven pace.
    EXPECT_NEAR(rifle->OuterCircle->GetFillAmount(), 0.7f, 0.2f);
    RunFramesFor(0.3);
    EXPECT_FALSE(rifle->OuterCircle->Image->GetGameObject()->ActiveSelf());
    EXPECT_EQ(rifle->Cross->GetColor().a, 1);

    lua.Run("crosshair:ShowCrosshair()");
    RunFramesFor(0.5);
    rifle->OuterCircle->Image->GetGameObject()->SetActive(true);
    rifle->OuterCircle->SetRadius(30);
    rifle->OuterCircle->SetImageSize({64, 64});
    rifle->OuterCircle->SetColor(Color::Blue());
    rifle->OuterCircle->SetFillAmount(0.5f);
    // Half a fill covers the right side. Top and bottom are the two ends of the arc, and the left
    // is empty.
    EXPECT_EQ(Look({{80, 50}, {50, 20}, {20, 50}, {50, 80}}), "bbkb") << "clockwise from the top";
}

TEST_F(CrosshairTest, ARestingSizeOfZeroIsRepairedWithAnError) {
    const GameLog log;
    // Fresh data has a resting size of 0. Change writes 1 into it and logs the error, so the log
    // has to exist before the call.
    lua.Run("crosshair:Change(1, CrosshairManager.CrosshairData.New())");
    EXPECT_EQ(manager->CurrentData->InitSize, 1);
    EXPECT_TRUE(log.Contains("Error 0 is used as a divisor !!!"));
}

}  // namespace
