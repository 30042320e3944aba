/*
 * Runs the interface's motion components frame by frame and checks where positions, scales, alphas
 * and script calls stand at chosen moments. Most tests fill in a component's fields while its
 * object is off, so that switching the object on starts the motion; RunFramesFor then carries time
 * forward. Times add up within a test, so a check depends on the frames run before it. Calls hands
 * back the Lua notes made since it was last asked, so one reading covers one stage.
 */
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/controls/Button.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Shader.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "lua/LuaBehaviour.h"
#include "render/lighting/water/MWWaterWaves.h"
#include "tests/core/support/GameLog.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/tweens/ButtonEffect.h"
#include "ui/tweens/FrameTweens.h"
#include "ui/tweens/PanelGeneralTween.h"
#include "ui/tweens/PanelSequenceTween.h"
#include "ui/tweens/PanelTweenProxy.h"
#include "ui/tweens/TweenFont.h"
#include "ui/tweens/TweenPathController.h"
#include "ui/tweens/TweenPopQueue.h"

using namespace engine;
using namespace test;
using testing::ElementsAre;

namespace {

using TweenBehavioursTest = UiFixture;

/// Adds a component to an object that is woken only afterwards, so that its fields are set when it wakes.
template <class T, class Setup>
T& AddAsleep(Component& beside, Setup setup) {
    GameObject& object = *beside.GetGameObject();
    // The whole object goes off, so components already on it are switched off and on along with
    // the new one.
    object.SetActive(false);
    T& component = *object.AddComponent<T>();
    setup(component);
    object.SetActive(true);
    return component;
}

// Pop-ups.

class PopQueueTest : public UiFixture {
protected:
    PopQueueTest() {
        lua.Run("Item = {}");
        const Handle<GameObject> item = GameObject::CreateDetached("Item");
        item->AddComponent<RectTransform>();
        item->AddComponent<BraskClient::LuaBehaviour>()->SetLuaClassName("Item");
        Expose("queue", AddAsleep<TweenPopQueue>(AddRect({0, 0, 20, 20}), [&](TweenPopQueue& queue) {
                   queue.Prefab = item;
                   queue.Count = 3;
                   queue.Height = 10;
                   // A height of 10 and a spacing of 2 put the rows 12 apart, the figure that
                   // Shown divides by.
                   queue.Spacing = 2;
               }));
        lua.Run("function PopOne() local item = queue:Pop() Note('pop', item and item.component.name) end");
    }

    /// The rows of the shown items, from their anchored places.
    std::vector<float> Shown() const {
        std::vector<float> rows;
        for (Transform* child : lua.Eval<Handle<TweenPopQueue>>("queue")->GetTransform()->Children()) {
            if (child->GetGameObject()->ActiveSelf()) {
                // Rows run downwards from 0, so an item at y -24 counts as row 2.
                rows.push_back(-child->As<RectTransform>()->AnchoredPosition().y / 12);
            }
        }
        std::ranges::sort(rows);
        return rows;
    }
};

// Three pops fill the queue. The fourth gets nothing, yet it sets the oldest item fading; within
// 0.14 s that item is gone, the other two have moved up to rows 0 and 1, and row 2 is free for the
// next pop.
TEST_F(PopQueueTest, ItemsPopInRowsAndAFullQueueFadesTheOldestOut) {
    lua.Run("PopOne() PopOne() PopOne()");
    EXPECT_THAT(Calls(), ElementsAre("pop(Item(Clone))", "pop(Item(Clone))", "pop(Item(Clone))"));
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2));
    lua.Run("PopOne()");
    EXPECT_THAT(Calls(), ElementsAre("pop(nil)"));
    RunFramesFor(0.14);
    EXPECT_THAT(Shown(), ElementsAre(0, 1)) << "the two left moved up";
    lua.Run("PopOne()");
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2));
}

// An item's life is not counted from its own pop. The pops come at 0 and 1 s, yet both items are
// still there at 2.9 s; the first goes 2 s after the last pop, at 3 s, and the second 2 s after
// that, at 5 s.
TEST_F(PopQueueTest, ItemsExpireOneByOneAfterTheLastPopOrExpiry) {
    lua.Run("PopOne()");
    RunFramesFor(1);
    lua.Run("PopOne()");
    RunFramesFor(1.9);
    EXPECT_EQ(Shown().size(), 2u);
    RunFramesFor(0.2);
    EXPECT_EQ(Shown().size(), 1u) << "at 3 s";
    RunFramesFor(1.8);
    EXPECT_EQ(Shown().size(), 1u);
    RunFramesFor(0.2);
    EXPECT_TRUE(Shown().empty()) << "at 5 s";
}

TEST_F(PopQueueTest, AFadeThatEndsWithNothingShownRecyclesNothing) {
    TweenPopQueue& queue = *lua.Eval<Handle<TweenPopQueue>>("queue");
    queue.Count = 1;
    queue.LifeTime = 0.05f;
    // The queue woke in the fixture's constructor with a count of 3, so it is set up again after
    // the change.
    queue.Init();
    lua.Run("PopOne() PopOne() PopOne()");
    RunFramesFor(0.2);
    EXPECT_TRUE(Shown().empty());
    // The room must still be exactly one after the overlapping fades: an item, then nil.
    lua.Run("PopOne() PopOne()");
    EXPECT_THAT(Calls(), ElementsAre("pop(Item(Clone))", "pop(nil)", "pop(nil)", "pop(Item(Clone))", "pop(nil)"));
}

// Flying texts and paths.

TEST_F(TweenBehavioursTest, AFloatingTextPopsAndFliesOffToASide) {
    RectTransform& rect = AddRect({40, 40, 10, 10});
    rect.GetGameObject()->AddComponent<CanvasGroup>();
    TweenFont& font = Attach<TweenFont>(rect);
    RunFrame();
    // Read once for both runs: the second can't end at the same offset unless ReStart returns the
    // text to where it began. Carrying on from the first end would give a height of 200.
    const Vector3 start = rect.LocalPosition();
    for (int run = 0; run < 2; ++run) {
        font.ReStart();
        RunFramesFor(0.1);
        EXPECT_NEAR(rect.LocalScale().x, 3.5f, 0.4f);
        RunFramesFor(2);
        const Vector3 end = rect.LocalPosition() - start;
        EXPECT_NEAR(std::abs(end.x), 150, 0.5f);
        EXPECT_NEAR(end.y, 100, 0.5f);
        EXPECT_NEAR(rect.LocalScale().x, 1, 1e-3);
        EXPECT_EQ(rect.GetComponent<CanvasGroup>()->Alpha(), 0);
    }
}

TEST_F(TweenBehavioursTest, APathStartsPartWayAndASecondPlayEndsTheFirst) {
    const Handle<GameObject> mover = GameObject::Create("Mover");
    TweenPathController& path = *mover->AddComponent<TweenPathController>();
    const int before = Tweens::ActiveCount();
    // The mover's own place counts as the first point: 0, 10, 20 has its middle at x 10, whereas
    // the two given points alone would have theirs at 15. The second play works the same way along
    // y.
    path.Play({{10, 0, 0}, {20, 0, 0}}, 1, 0.5f);
    EXPECT_NEAR(mover->GetTransform()->Position().x, 10, 0.2);
    path.Play({{10, 10, 0}, {10, 20, 0}}, 1, 0.5f);
    EXPECT_EQ(Tweens::ActiveCount(), before + 1);
    EXPECT_NEAR(mover->GetTransform()->Position().y, 10, 0.2);
    path.Stop();
    EXPECT_EQ(Tweens::ActiveCount(), before);
    // A start at 1 is already the end, so the mover is placed there and no tween is left behind.
    path.Play({{0, 0, 0}}, 1, 1);
    EXPECT_EQ(mover->GetTransform()->Position(), Vector3::Zero()) << "at the end at once";
    EXPECT_EQ(Tweens::ActiveCount(), before);
}

TEST_F(TweenBehavioursTest, AnEffectReplaysOnClicksOfAnUsableButtonOnly) {
    Image& locked = AddImage({0, 0, 40, 40}, Color::White());
    Image& plain = AddImage({50, 0, 40, 40}, Color::White());
    const auto effectOf = [this](Image& image, bool withButton) -> GameObject& {
        if (withButton) {
            Attach<Button>(image).SetInteractable(false);
        }
        ButtonEffect& effect = AddAsleep<ButtonEffect>(image, [&](ButtonEffect& it) {
            it.EffectObject = AddRect({0, 0, 1, 1}, &image).GetGameObject();
            // On before the effect wakes, so that finding it off afterwards shows that waking
            // hides it.
            it.EffectObject->SetActive(true);
        });
        return *effect.EffectObject;
    };
    GameObject& lockedEffect = effectOf(locked, true);
    // An image with no button at all counts as usable, so its tap shows the effect.
    GameObject& plainEffect = effectOf(plain, false);
    EXPECT_FALSE(lockedEffect.ActiveSelf());
    Tap(locked);
    Tap(plain);
    EXPECT_FALSE(lockedEffect.ActiveSelf());
    EXPECT_TRUE(plainEffect.ActiveSelf());
}

// Panels.

TEST_F(TweenBehavioursTest, APanelSlidesInAndOutAndStopsAtTheStartOfItsLatestPlay) {
    RectTransform& panel = AddRect({50, 50, 20, 20});
    CanvasGroup& group = *panel.GetGameObject()->AddComponent<CanvasGroup>();
    const float shown = panel.LocalPosition().x;
    PanelSequenceTween& slide = AddAsleep<PanelSequenceTween>(panel, [&](PanelSequenceTween& it) {
        it.panel = &panel;
        it.panelCg = &group;
        it.xForward = true;
        it.xDistance = 100;
    });
    // Waking alone, before any frame, puts the panel at its hidden place.
    EXPECT_EQ(panel.LocalPosition().x, shown - 100);
    EXPECT_EQ(group.Alpha(), 0);
    RunFramesFor(0.32);
    EXPECT_EQ(panel.LocalPosition().x, shown);
    EXPECT_EQ(group.Alpha(), 1);
    slide.PlayClose();
    RunFramesFor(0.32);
    EXPECT_EQ(panel.LocalPosition().x, shown - 100);
    EXPECT_EQ(group.Alpha(), 0);
    // Counts what the finished close still holds. Another open and close must leave the number as
    // it is, or tweens would pile up with each play.
    const int kept = Tweens::ActiveCount();
    slide.PlayOpen();
    slide.PlayClose();
    EXPECT_EQ(Tweens::ActiveCount(), kept) << "earlier plays' tweens are let go";
    RunFrame();
    slide.Stop();
    // The latest play is a close, which starts from the shown place, so Stop goes there although
    // the panel was hidden before. Complete then still takes that close to its end.
    EXPECT_EQ(panel.LocalPosition().x, shown);
    EXPECT_EQ(group.Alpha(), 1);
    slide.Complete();
    EXPECT_EQ(panel.LocalPosition().x, shown - 100);
}

TEST_F(TweenBehavioursTest, GeneralPanelsSlideFromBothSidesOrPlayTheirAnimations) {
    RectTransform& left = AddRect({0, 0, 20, 20});
    RectTransform& right = AddRect({60, 0, 20, 20});
    const Vector3 leftShown = left.LocalPosition();
    const Vector3 rightShown = right.LocalPosition();
    PanelGeneralTween& slides = AddAsleep<PanelGeneralTween>(AddRect({0, 0, 1, 1}), [&](PanelGeneralTween& it) {
        it.leftPanel = &left;
        it.rightPanel = &right;
    });
    RunFrame();
    // One frame of 0.02 s is a tenth of the 0.2 s slide, so 84 of the 840 units are covered and
    // each panel is still 756 away from its place.
    EXPECT_NEAR(left.LocalPosition().x, leftShown.x - 840 + 840 * 0.02f / 0.2f, 1);
    EXPECT_NEAR(right.LocalPosition().x, rightShown.x + 840 - 840 * 0.02f / 0.2f, 1);
    RunFramesFor(0.2);
    EXPECT_EQ(left.LocalPosition(), leftShown);

    RectTransform& animated = AddRect({0, 40, 10, 10});
    TweenAnimation& fade = *animated.GetGameObject()->AddComponent<TweenAnimation>();
    fade.settings.kind = TweenSettings::Kind::LocalMove;
    fade.settings.endVector = {0, 0, 0};
    // A left panel is set together with a list of animated objects. The list decides the mode, so
    // opening leaves the left panel where it stands.
    PanelGeneralTween& played = AddAsleep<PanelGeneralTween>(AddRect({0, 0, 1, 1}), [&](PanelGeneralTween& it) {
        it.leftPanel = &left;
        it.objLs = {animated.GetGameObject()};
    });
    EXPECT_TRUE(played.IsAnimationMode());
    played.StartOpenPanel();
    RunFrame();
    EXPECT_EQ(left.LocalPosition(), leftShown);
    slides.StartClosePanel();
    RunFramesFor(0.22);
    EXPECT_EQ(left.LocalPosition().x, leftShown.x - 840);
}

// Builds a model with three short animations, which the proxy copies onto its own object; the
// tests play the copies and read the calls made back to Lua.
class PanelProxyTest : public UiFixture {
protected:
    PanelProxyTest() {
        model->AddComponent<RectTransform>();
        model->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
        for (const auto kind :
             {TweenSettings::Kind::LocalMove, TweenSettings::Kind::Scale, TweenSettings::Kind::Fade}) {
            TweenAnimation& animation = *model->AddComponent<TweenAnimation>();
            animation.settings.kind = kind;
            animation.settings.duration = 0.1f;
            animation.settings.endVector = Vector3::One();
            // A finished tween has to stay for the next Restart, as one test plays the same copies
            // more than once.
            animation.settings.autoKill = false;
        }
    }

    // Autoplay is off, so nothing moves until a test asks for it.
    PanelTweenProxy& Proxy(float delay, GameObject* hidden = nullptr) {
        return Expose("proxy", AddAsleep<PanelTweenProxy>(AddRect({0, 0, 10, 10}), [&](PanelTweenProxy& it) {
                          it.m_AniPrefab = model;
                          it.m_delayTime = delay;
                          it.m_delayVisibleObj = hidden;
                          it.m_autoPlay = false;
                      }));
    }

    // Member initialisers run before the constructor's body, so the model exists when the body
    // above adds to it.
    Handle<GameObject> model = GameObject::CreateDetached("Model");
};

TEST_F(PanelProxyTest, LuaHearsOnceWhenEveryCopiedAnimationHasFinished) {
    PanelTweenProxy& proxy = Proxy(0);
    EXPECT_EQ(proxy.m_aniList.size(), 3u);
    EXPECT_EQ(proxy.GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    // The second Restart replaces the first along with its callback, so one call comes back for
    // three animations, with the given table as its argument.
    lua.Run("proxy:Restart(Noting('replaced')); proxy:Restart(Noting('done'), {name = 'panel'})");
    RunFramesFor(0.3);
    EXPECT_THAT(Calls(), ElementsAre("done(panel)"));
    EXPECT_EQ(proxy.GetTransform()->LocalScale(), Vector3::One());
    // A PlayBack in the same frame as a Restart is dropped with its callback, while the restart
    // runs to its end. No table is passed this time, so the callback gets nil.
    lua.Run("proxy:Restart(Noting('again')); proxy:PlayBack(Noting('same frame'))");
    RunFramesFor(0.3);
    EXPECT_THAT(Calls(), ElementsAre("again(nil)"));
}

TEST_F(PanelProxyTest, APlayBackDuringTheDelayCancelsTheStart) {
    GameObject& hidden = *AddRect({0, 0, 1, 1}).GetGameObject();
    PanelTweenProxy& proxy = Proxy(0.5f, &hidden);
    RunFrame();
    proxy.Play();
    EXPECT_FALSE(hidden.ActiveSelf());
    lua.Run("proxy:PlayBack(Noting('back'))");
    // Twice the 0.5 s delay, so that a start still pending would have come through.
    RunFramesFor(1);
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_TRUE(Calls().empty());
}

// Frame-driven motions.

TEST_F(TweenBehavioursTest, AThrowRisesAsItsRiseTimeSaysAndKeepsItsLeastSpeed) {
    TweenAniCurves& curve = AddAsleep<TweenAniCurves>(AddRect({40, 40, 4, 4}), [](TweenAniCurves& it) {
        it.speedX = 40;
        // Equal bounds, here and in the pairs below, leave nothing to a random draw, so the path
        // can be worked out.
        it.minX = it.maxX = -100;
        it.minSpeedX = 20;
        it.speedY1 = it.speedY2 = 100;
        it.time1 = it.time2 = 2;
        it.time = 10;
    });
    const Vector3 start = curve.GetTransform()->LocalPosition();
    RunFramesFor(1);
    EXPECT_NEAR(curve.GetTransform()->LocalPosition().y - start.y, 75, 1) << "an upward acceleration of -50";
    // The sideways speed falls from 40 by 100 a second and meets its floor of 20 after 0.2 s, so
    // the next half second covers 10. Without the floor the throw would have turned back by now.
    const float x = curve.GetTransform()->LocalPosition().x;
    RunFramesFor(0.5);
    EXPECT_NEAR(curve.GetTransform()->LocalPosition().x - x, 10, 0.1);
}

TEST_F(TweenBehavioursTest, AThrowMirrorsByItsChance) {
    // Chances of 0 and 1 take the luck out of the draw. With ChangeRate set, a chance of 0 mirrors
    // the throw, which then moves left despite its speed of 10.
    const std::tuple<float, bool, bool> cases[] = {{0, false, false}, {0, true, true}, {1, false, true}};
    for (const auto& [chance, changeRate, mirrored] : cases) {
        TweenAniCurves& curve = AddAsleep<TweenAniCurves>(AddRect({40, 40, 4, 4}), [&](TweenAniCurves& it) {
            it.RandOpposite = chance;
            it.ChangeRate = changeRate;
            it.speedX = it.minSpeedX = 10;
            it.time1 = it.time2 = it.time = 1;
        });
        const float x = curve.GetTransform()->LocalPosition().x;
        RunFramesFor(0.5);
        EXPECT_EQ(curve.GetTransform()->LocalPosition().x < x, mirrored) << chance << changeRate;
    }
}

TEST_F(TweenBehavioursTest, AScaleWaitsGrowsHoldsAndChanges) {
    TweenAniScale& scale = AddAsleep<TweenAniScale>(AddRect({40, 40, 4, 4}), [](TweenAniScale& it) {
        it.T = 0.2f;
        it.T1 = 0.1f;
        it.TKeep = 0.5f;
        it.T2 = 0.3f;
        it.Ssize1 = 2;
        it.Ssize2 = 0.5f;
    });
    // Phases end at 0.2, 0.3, 0.8 and 1.1 s.
    const std::pair<double, float> steps[] = {{0.1, 1}, {0.25, 2}, {0.35, 2}, {0.6, 0.5f}};
    // The steps add up to checks at 0.1, 0.35, 0.7 and 1.3 s: during the wait, twice during the
    // hold and after the last change.
    for (const auto& [seconds, expected] : steps) {
        RunFramesFor(seconds);
        EXPECT_NEAR(scale.GetTransform()->LocalScale().x, expected, 1e-3) << seconds;
    }
}

TEST_F(TweenBehavioursTest, AFadeOutFallsLinearlyAndAFadeInRises) {
    RectTransform& rect = AddRect({0, 0, 4, 4});
    CanvasGroup& group = *rect.GetGameObject()->AddComponent<CanvasGroup>();
    TweenAniFade& fade = AddAsleep<TweenAniFade>(rect, [](TweenAniFade& it) {
        // Counting this delay, 0.6 s is 0.5 s into a fade of 1 s, hence the half in the checks
        // below.
        it.Delay1 = it.Delay2 = 0.1f;
        it.T1 = 1;
    });
    RunFramesFor(0.6);
    EXPECT_NEAR(group.Alpha(), 0.5f, 0.03f);
    fade.isDisplay = true;
    // Off and on starts the fade again, now in the other direction and from clear.
    rect.GetGameObject()->SetActive(false);
    rect.GetGameObject()->SetActive(true);
    EXPECT_EQ(group.Alpha(), 0);
    RunFramesFor(0.6);
    EXPECT_NEAR(group.Alpha(), 0.5f, 0.03f);

    const GameLog log;
    fade.T1 = 0;
    rect.GetGameObject()->SetActive(false);
    rect.GetGameObject()->SetActive(true);
    RunFramesFor(0.6);
    EXPECT_NEAR(group.Alpha(), 0.5f, 0.03f) << "a fade-in of no time takes a second";
    EXPECT_TRUE(log.Contains("LateUpdate() T1 == 0 line:79"));
    EXPECT_EQ(fade.T1, 1);
    TweenAniFade& lonely = Attach<TweenAniFade>(AddRect({0, 0, 4, 4}));
    EXPECT_FALSE(lonely.IsEnabled());
}

TEST_F(TweenBehavioursTest, AMaterialFadesInHoldsAndOutAsColourOrValue) {
    const auto make = [](std::string type, std::string property) -> Material& {
        const Handle<GameObject> object = GameObject::Create("Faded");
        object->SetActive(false);
        const Handle<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
        const Handle<Material> material = CreateObject<Material>(Shader::Find("UI/Default"));
        material->SetColor(property, Color::White());
        renderer->SetSharedMaterial(material);
        FadeInOut& fade = *object->AddComponent<FadeInOut>();
        fade.ProType = std::move(type);
        fade.ProName = std::move(property);
        // For a colour, 255 comes out as an alpha of 1; for a value it is written as it stands.
        fade.InToAlpha = fade.OutFromAlpha = 255;
        fade.FadeInTime = 0;
        fade.KeepTime = 0.2f;
        fade.FadeOutTime = 0.2f;
        object->AddComponent<BatchMeshInstanceData>();
        object->SetActive(true);
        return *renderer->GetMaterial();
    };
    Material& colour = make("color", "_Color");
    // All the objects made here are named Faded, so the search is done while there is just one.
    const BatchMeshInstanceData& instance = *GameObject::Find("Faded")->GetComponent<BatchMeshInstanceData>();
    Material& value = make("value", "_Glow");
    Material& tint = make("color", "_TintColor");
    EXPECT_EQ(colour.GetColor("_Color").a, 0);
    EXPECT_EQ(tint.GetColor("_TintColor").a, 0) << "the first enable, before the first frame, applies 0";
    RunFrame();
    RunFrame();
    EXPECT_EQ(colour.GetColor("_Color").a, 1) << "a fade-in of no time ends at once";
    EXPECT_EQ(tint.GetColor("_TintColor").a, 1);
    EXPECT_EQ(value.GetFloat("_Glow"), 255);
    RunFramesFor(0.3);
    // The hold takes 0.2 of the 0.3 s, which leaves half of the 0.2 s fade; the wide tolerance
    // allows for the frames already run.
    EXPECT_NEAR(colour.GetColor("_Color").a, 0.5f, 0.15f);
    EXPECT_EQ(instance.Alpha, colour.GetColor("_Color").a) << "the batched instance fades with it";
    RunFramesFor(0.2);
    EXPECT_EQ(colour.GetColor("_Color").a, 0);
    EXPECT_EQ(instance.Alpha, 0);
}

}  // namespace
