/*
 * Drives guide targets and the guided drag against a small Lua GuideManager whose functions note
 * their names and arguments, then compares those notes in order. Calls() hands back the notes made
 * since it was last called, so each expectation covers just the steps after the previous one.
 * Targets are built asleep, given their steps and then woken, because waking is what makes them
 * report. GuideComponent keeps its waiting targets in statics, which the fixture resets before a
 * test starts.
 */
#include "engine/scene/GameObject.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/guide/GuideComponent.h"
#include "ui/guide/GuideDrag.h"
#include "ui/joystick/JoystickView.h"
#include "ui/widgets/lists/IUIList.h"

using namespace engine;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

/// A list as a guide sees it: a grid of four a line.
class FakeGuideList : public Behaviour, public IGuideList {
    BRASK_CLASS(FakeGuideList, Behaviour)

public:
    // Comes back as the second argument of init: a target bound to this list notes "init(Cell,
    // 4)", one without a list binding notes 0.
    int GetRawNum() override { return 4; }
    const ListGuideAction& GetGuideCallBack() const override { return callback; }
    void SetGuideCallBack(const ListGuideAction& value) override { callback = value; }

    // Public so that a test can call it and so play the moment at which the list has filled.
    ListGuideAction callback;
};

void FakeGuideList::Describe(ClassBuilder<FakeGuideList>& /*type*/) {}

namespace BraskEngine {

/// Stands for the camera's zoom area, which the guide knows only by this name.
class CameraZoom : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    BRASK_CLASS(CameraZoom, Behaviour)

public:
    void OnPointerDown(PointerEventData& /*event*/) override { ++downs; }
    void OnPointerUp(PointerEventData& /*event*/) override { ++ups; }

    // Counted rather than flagged, so that a press passed on twice would show.
    int downs = 0;
    int ups = 0;
};

void CameraZoom::Describe(ClassBuilder<CameraZoom>& /*type*/) {}

}  // namespace BraskEngine

namespace {

// Ids and steps arrive as whole tables, so one call covers all steps of a target: steps 7/2 and
// 8/1 on waking give "deal(7,8, 2,1, 1)". The last number is the phase: 1 on enabling, 2 on
// disabling, 3 on destruction.
constexpr std::string_view kGuideManager = R"(GuideManager = {}
    function GuideManager.initGuideData(transform, rawNum) Note('init', transform.name, rawNum) end
    function GuideManager.dealGuidDataWithLifeCircle(ids, steps, phase)
        Note('deal', table.concat(ids, ','), table.concat(steps, ','), phase)
    end
    function GuideManager.guideComplete() Note('complete') end
    function GuideManager.forbiddenMove(forbidden) Note('forbiddenMove', forbidden) end
    function GuideManager.guideRemoveEffect() Note('removeEffect') end)";

// With the defaults the step has no tie to a list, and its target reports as soon as it is
// enabled.
GuideInfo Step(int id, int step, int listPos = 0, GuideInfo::listPosType type = GuideInfo::listPosType::无) {
    GuideInfo info;
    info.m_GuideId = id;
    info.m_GuideStep = step;
    info.m_listPos = listPos;
    info.m_listPosType = type;
    return info;
}

class GuideTest : public UiFixture {
protected:
    GuideTest() {
        Register<FakeGuideList, BraskEngine::CameraZoom>();
        // Both are static and would carry targets left waiting by one test into the next.
        GuideComponent::listCom.clear();
        GuideComponent::isWaitInit = false;
    }

    /// A target named `name`, woken with its steps; `list` puts a list beside it.
    GuideComponent& Target(const char* name, std::vector<GuideInfo> steps, bool list = false,
                           const Component* parent = nullptr) {
        RectTransform& rect = AddRect({0, 0, 10, 10}, parent);
        rect.SetName(name);
        // Switched off before the component is added, so that it wakes with its steps and its list
        // already in place.
        rect.GetGameObject()->SetActive(false);
        if (list) {
            rect.GetGameObject()->AddComponent<FakeGuideList>();
        }
        GuideComponent& guide = *rect.GetGameObject()->AddComponent<GuideComponent>();
        guide.m_GuideinfoLs = std::move(steps);
        rect.GetGameObject()->SetActive(true);
        return guide;
    }
};

TEST_F(GuideTest, APlainTargetReportsEachTurnOfItsLife) {
    lua.Run(kGuideManager);
    GuideComponent& guide = Target("Btn", {Step(7, 2), Step(8, 1)});
    EXPECT_THAT(Calls(), ElementsAre("init(Btn, 0)", "deal(7,8, 2,1, 1)"));
    guide.GetGameObject()->SetActive(false);
    guide.GetGameObject()->SetActive(true);
    // Destroying an active target disables it first, hence phase 2 and then phase 3.
    DestroyImmediate(guide.GetGameObject());
    EXPECT_THAT(Calls(),
                ElementsAre("deal(7,8, 2,1, 2)", "deal(7,8, 2,1, 1)", "deal(7,8, 2,1, 2)", "deal(7,8, 2,1, 3)"));
}

TEST_F(GuideTest, AListEntryReportsOnlyOnceItsListHasFilled) {
    lua.Run(kGuideManager);
    GuideComponent& first = Target("Cell", {Step(3, 1, 2, GuideInfo::listPosType::一般UIList下按cell位置查找)}, true);
    auto& list = *first.GetComponent<FakeGuideList>();
    // Woken and enabled, yet there is no deal with phase 1: that report waits for the list's
    // callback.
    EXPECT_THAT(Calls(), ElementsAre("init(Cell, 4)"));
    first.GetGameObject()->SetActive(false);
    // Added while the object is off, so the second component also has its steps before it wakes.
    GuideComponent& second = *first.GetGameObject()->AddComponent<GuideComponent>();
    second.m_GuideinfoLs = first.m_GuideinfoLs;
    first.GetGameObject()->SetActive(true);
    // The disabling is reported although phase 1 never was. Enabling again adds just the second
    // component's init, since the list has still not filled.
    EXPECT_THAT(Calls(), ElementsAre("deal(3, 1, 2)", "init(Cell, 4)"));
    list.callback();
    EXPECT_THAT(Calls(), ElementsAre("deal(3, 1, 1)")) << "only the first one's callback is the list's";
    list.callback();
    EXPECT_THAT(Calls(), ElementsAre("deal(3, 1, 1)"));

    first.GetGameObject()->SetActive(false);
    first.GetGameObject()->SetActive(true);
    // Both components report the disabling, but the first alone reports being enabled without
    // another callback.
    EXPECT_THAT(Calls(), ElementsAre("deal(3, 1, 2)", "deal(3, 1, 2)", "deal(3, 1, 1)"))
        << "the screen stayed, so the first one's list is still filled";
    canvas->GetGameObject()->SetActive(false);
    canvas->GetGameObject()->SetActive(true);
    // Drops the notes that switching the canvas off and on has made; the flag is what counts here.
    Calls();
    EXPECT_FALSE(first.listCallBack) << "the screen went away";
}

TEST_F(GuideTest, ATargetInALoadedMainScreenReportsAtItsFirstEnable) {
    lua.Run(kGuideManager);
    GuideComponent& guide =
        Target("Icon", {Step(5, 1, 5, GuideInfo::listPosType::主界面动态加载prefab按功能id查找)}, true);
    // The list beside the target would give 4, but this kind of step passes 0 and does not wait
    // for a callback.
    EXPECT_THAT(Calls(), ElementsAre("init(Icon, 0)", "deal(5, 1, 1)"));
    EXPECT_FALSE(guide.GetComponent<FakeGuideList>()->callback) << "no list binding";
    guide.GetGameObject()->SetActive(false);
    guide.GetGameObject()->SetActive(true);
    EXPECT_THAT(Calls(), ElementsAre("deal(5, 1, 2)", "deal(5, 1, 1)"));
}

TEST_F(GuideTest, TargetsWaitForLuaAndFollowItIntoANewState) {
    LogCapture log;
    // No script has run yet, so both targets are put into listCom instead of reporting.
    GuideComponent& early = Target("Early", {Step(1, 1)});
    GuideComponent& gone = Target("Gone", {Step(2, 1)});
    EXPECT_EQ(GuideComponent::listCom.size(), 2u);
    DestroyImmediate(gone.GetGameObject());
    lua.Run(kGuideManager);
    Target("Late", {Step(3, 1)});
    // Early comes before Late, and Gone, destroyed while it waited, is passed over with a log
    // line.
    EXPECT_THAT(Calls(), ElementsAre("init(Early, 0)", "deal(1, 1, 1)", "init(Late, 0)", "deal(3, 1, 1)"));
    EXPECT_TRUE(GuideComponent::listCom.empty());

    lua.Replace();
    lua.Run(kGuideManager);
    // Early was announced to the old Lua state, so disabling it leaves no note in the new one.
    early.GetGameObject()->SetActive(false);
    Target("Fresh", {Step(4, 1)});
    EXPECT_THAT(Calls(), ElementsAre("init(Fresh, 0)", "deal(4, 1, 1)"));
    GuideComponent& empty = Target("Empty", {});
    empty.GetGameObject()->SetActive(false);
    empty.GetGameObject()->SetActive(true);
    EXPECT_EQ(log.Count("GuideComponent Empty lists no guide steps"), 1) << "once, when it starts";
    Target("NoList", {Step(6, 1, 1, GuideInfo::listPosType::UIList下按任务id查找)});
    EXPECT_TRUE(log.Contains("GuideComponent NoList points at a list entry, but its object has no list."));
    EXPECT_TRUE(log.Contains("has been destroyed; it is skipped"));
    (void)early;
}

TEST_F(GuideTest, AGuidedDragReachesTheJoystickBetweenTheGuidesCalls) {
    lua.Run(kGuideManager);
    RectTransform& stick = AddRect({0, 0, 40, 40});
    JoystickView& view = *stick.GetGameObject()->AddComponent<JoystickView>();
    view.ControllerView = &stick;
    view.BeginDragAction += [this](PointerEventData&) { lua.Run("Note('joystick begins')"); };
    view.EndDragAction += [this](PointerEventData&) { lua.Run("Note('joystick ends')"); };
    Expose("drag", AddControl<GuideDrag>({50, 50, 40, 40}));
    lua.SetGlobal("stick", stick.GetGameObject());
    lua.Run("drag:Init(); drag:SetTarget(stick)");
    // The gesture starts on the drag's own area and not on the stick, so the joystick's events can
    // only come from GuideDrag passing them on.
    Drag({60, 60}, {80, 80});
    EXPECT_THAT(Calls(), ElementsAre("forbiddenMove(false)", "removeEffect()", "joystick begins()", "joystick ends()",
                                     "complete()"));
}

TEST_F(GuideTest, AGuidedPressOnTheZoomAreaEndsTheStep) {
    GuideDrag& drag = AddControl<GuideDrag>({50, 50, 40, 40});
    EXPECT_FALSE(GuideDrag::GuideComplete) << "no guide yet";
    lua.Run(kGuideManager);
    // Init comes after the script has run, as GuideComplete is still empty without it.
    drag.Init();
    RectTransform& zoomArea = AddRect({0, 0, 40, 40});
    auto& zoom = *zoomArea.GetGameObject()->AddComponent<BraskEngine::CameraZoom>();
    drag.SetTarget(zoomArea.GetGameObject());
    Tap({60, 60});
    EXPECT_EQ(zoom.downs, 1);
    EXPECT_EQ(zoom.ups, 1);
    // Unlike the joystick case there is no forbiddenMove call: a tap ends the step without a drag.
    EXPECT_THAT(Calls(), ElementsAre("removeEffect()", "complete()"));
}

/// A screen without a Lua host.
using GuideDragWithoutLuaTest = ControlFixture;

TEST_F(GuideDragWithoutLuaTest, ItTriesAgainEveryHalfSecond) {
    LogCapture log;
    const Handle<GameObject> object = GameObject::Create("Guide");
    object->AddComponent<GuideDrag>();
    EXPECT_EQ(log.Count("GameManager.Instance.m_ScriptMgr is null"), 1);
    // Slightly more than one interval: enough for the second try at 0.5 s, too short for a third
    // at 1 s. The count includes the first try, made when the component was added.
    RunFramesFor(0.55);
    EXPECT_EQ(log.Count("GameManager.Instance.m_ScriptMgr is null"), 2);
}

}  // namespace
