/*
 * Sends touches, mouse moves and keys through the input modules and checks which objects get which
 * events, in what order. Spies and buttons write to one string of notes, which Take returns and
 * empties, so an expectation covers what happened since the last Take. Some tests look at raycasts
 * directly, since the order of hits decides who gets an event. Others change the scene from inside
 * a handler or in the middle of a press.
 */
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/PolygonCollider2D.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/events/EventDispatch.h"
#include "engine/canvas/events/EventTrigger.h"
#include "engine/canvas/events/InputModules.h"
#include "engine/canvas/masks/Mask.h"
#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "tests/engine/canvas/support/ControlFixture.h"
#include "tests/engine/device/support/TestApplication.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace test;

namespace {

using Kind = EventTriggerType;

class EventSystemTest : public ControlFixture {
protected:
    /// Takes all events, and notes them as "name:Kind".
    EventTrigger& AddSpy(const std::string& name, const Rect& area, const Component* parent = nullptr) {
        EventTrigger& spy = AddControl<EventTrigger>(area, parent);
        spy.SetName(name);
        for (int number = 0; number <= static_cast<int>(Kind::Cancel); ++number) {
            // UpdateSelected would repeat for as long as an object is selected and drown the other
            // notes.
            if (const auto kind = static_cast<Kind>(number); kind != Kind::UpdateSelected) {
                spy.AddListener(kind, [this, name, kind](auto&) { Note(name + ":" + EnumName(kind)); });
            }
        }
        return spy;
    }

    Button& AddButton(const std::string& name, const Rect& area, const Component* parent = nullptr) {
        Button& button = AddControl<Button>(area, parent);
        button.SetName(name);
        button.onClick += [this, name] { Note(name); };
        return button;
    }

    // Shares the notes with the listeners, so they should be empty before the call.
    std::string NamesAt(Vector2 position) {
        for (const RaycastResult& hit : eventSystem->RaycastAll(position)) {
            Note(hit.gameObject->Name());
        }
        return Take();
    }

    void Note(const std::string& what) { m_notes += (m_notes.empty() ? "" : " ") + what; }
    std::string Take() { return std::exchange(m_notes, {}); }

private:
    std::string m_notes;
};

TEST_F(EventSystemTest, ADragOnThePressedObjectKeepsItsClick) {
    AddSpy("a", {0, 0, 100, 100});
    TouchDown({10, 10});
    EXPECT_EQ(Take(), "a:PointerEnter a:PointerDown a:InitializePotentialDrag");
    // 9 pixels from the press are still too few for a drag, while 11 begin one. The frame without
    // movement after it adds no second Drag.
    TouchMove({19, 10});
    EXPECT_EQ(Take(), "");
    TouchMove({21, 10});
    RunFrame();
    EXPECT_EQ(Take(), "a:BeginDrag a:Drag");
    TouchUp({21, 10});
    // The click survives because the pressed object is also the dragged one.
    EXPECT_EQ(Take(), "a:PointerUp a:PointerClick a:EndDrag a:PointerExit");
}

TEST_F(EventSystemTest, ADragOfAnAncestorReleasesTheButtonAtOnceAndCancelsItsClick) {
    // The button takes presses and clicks, and the list around it takes drags. No fade time means
    // that a colour shows in the same frame.
    Button& button = AddButton("button", {0, 0, 100, 100}, &AddSpy("list", {0, 0, 100, 100}));
    button.SetColors({.highlightedColor = Color::White(), .pressedColor = Color::Red(), .fadeDuration = 0});
    TouchDown({10, 10});
    EXPECT_EQ(Look({{5, 5}}), "r");
    TouchMove({40, 10});
    // The drag now belongs to the list, so the button is let go while the finger is still down.
    EXPECT_EQ(Look({{5, 5}}), "w");
    TouchUp({40, 10});
    // There is no "button" note, as the click was lost with the press. The list gets no
    // PointerDown either, because the button below the finger handled it.
    EXPECT_EQ(Take(),
              "list:PointerEnter list:InitializePotentialDrag list:BeginDrag list:Drag list:Drop list:EndDrag "
              "list:PointerExit");
}

TEST_F(EventSystemTest, AClickNeedsAReleaseOnTheSameUsableButton) {
    Button& button = AddButton("a", {0, 0, 50, 100});
    AddImage({0, 0, 20, 20}, Color::Red(), &button);
    AddControl<Slider>({0, 80, 20, 20}, &button);
    AddButton("b", {50, 0, 50, 100});

    // Starts on the label and ends on the button's own area. The press belongs to the button in
    // both places, so it counts as a click.
    Fling({10, 10}, {40, 40});
    EXPECT_EQ(Take(), "a") << "from its label to itself";
    // Released over b, this clicks neither button.
    Fling({10, 10}, {70, 10});
    // The slider lies inside the button and takes the press for itself.
    Tap({10, 90});
    TouchDown({10, 10});
    // Drops the press of the line before, so no click may follow from it.
    Input::ReleaseAll();
    RunFramesFor(0.1);
    Attach<CanvasGroup>(*canvas).SetInteractable(false);
    Tap(button);
    EXPECT_EQ(Take(), "");
}

TEST_F(EventSystemTest, EachFingerHasItsOwnPress) {
    AddButton("a", {0, 0, 50, 50});
    AddButton("b", {50, 0, 50, 50});
    TouchDown({10, 10}, 0);
    TouchDown({70, 10}, 1);
    // Nothing lies at this height, so finger 2 is over no object.
    TouchDown({70, 90}, 2);
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject(1));
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(2));
    TouchUp({70, 10}, 1);
    TouchUp({10, 10}, 0);
    // Clicks come in the order of the releases, not of the presses.
    EXPECT_EQ(Take(), "b a");
}

TEST_F(EventSystemTest, TheTouchModuleKeepsTapsAndClicksButNotKeys) {
    Button& button = AddButton("a", {0, 0, 50, 100});
    AddButton("b", {50, 0, 50, 100});
    button.Select();
    // Moves the selection from a to its right neighbour b, which Return then clicks.
    PressKey(KeyCode::RightArrow);
    PressKey(KeyCode::Return);
    EXPECT_EQ(Take(), "b");

    TouchDown({10, 10});
    // The module is switched off in the middle of a press. The other one must finish that press as
    // a click on a, ignore Return, and still take the mouse click on b.
    eventSystem->GetComponent<StandardInputModule>()->SetEnabled(false);
    TouchUp({10, 10});
    PressKey(KeyCode::Return);
    Input::Post(MouseMoveEvent{{70, 10}});
    PressKey(KeyCode::Mouse0);
    EXPECT_EQ(Take(), "a b");
}

TEST_F(EventSystemTest, TheMouseHoversScrollsAndTellsItsButtonsApart) {
    // The desktop platform holds while this object lives.
    const TestApplication desktop(RuntimePlatform::WindowsPlayer);
    EventTrigger& outer = AddSpy("outer", {0, 0, 80, 80});
    EventTrigger& inner = AddSpy("inner", {0, 0, 20, 20}, &outer);
    // Goes into both areas, out of the inner one, out of the outer one, and back into both.
    for (const Vector2 position : {Vector2(10, 10), Vector2(50, 50), Vector2(90, 90), Vector2(10, 10)}) {
        Input::Post(MouseMoveEvent{position});
        RunFrame();
    }
    Input::Post(WheelEvent{{0, 1}});
    RunFrame();
    // Moving to 50, 50 leaves inner without a second enter for outer. The wheel turns over both,
    // but inner handles the event and outer doesn't hear of it.
    EXPECT_EQ(Take(),
              "inner:PointerEnter outer:PointerEnter inner:PointerExit outer:PointerExit inner:PointerEnter "
              "outer:PointerEnter inner:Scroll");

    std::vector<std::pair<int, InputButton>> clicks;
    inner.AddListener(Kind::PointerClick, [&](const std::shared_ptr<BaseEventData>& event) {
        const auto& pointer = dynamic_cast<PointerEventData&>(*event);
        clicks.emplace_back(pointer.pointerId, pointer.button);
    });
    PressKey(KeyCode::Mouse0);
    PressKey(KeyCode::Mouse1);
    // Each button reports its own pointer id, -2 for the left and -3 for the right.
    EXPECT_EQ(clicks, (decltype(clicks){{-2, InputButton::Left}, {-3, InputButton::Right}}));
}

TEST_F(EventSystemTest, RayCastsGoNearestFirstAndRespectMasksAndCanvases) {
    const Rect all(0, 0, 100, 100);
    const auto addCanvas = [&](const std::string& name, const Component* parent) -> Canvas& {
        // Without a parent this makes a root canvas of its own.
        Canvas& added = parent ? Add<Canvas>(all, parent) : *GameObject::Create()->AddComponent<Canvas>();
        Attach<GraphicRaycaster>(added);
        AddImage(all, Color::White(), &added).SetName(name);
        return added;
    };
    Canvas& raised = addCanvas("raised", canvas);
    raised.SetOverrideSorting(true);
    raised.SetSortingOrder(1);
    AddImage(all, Color::White()).SetName("back");
    addCanvas("nested", canvas);
    AddImage(all, Color::White(), &Add<RectMask2D>({0, 0, 50, 50})).SetName("masked");
    // Neither this image, which is no raycast target, nor the next, which is turned to show its
    // back, may appear among the hits. They have no names, so a wrong hit would show.
    AddImage(all, Color::White()).SetRaycastTarget(false);
    AddImage(all, Color::White()).GetTransform()->SetLocalEulerAngles({0, 180, 0});

    Canvas& filmed = addCanvas("filmed", nullptr);
    filmed.SetRenderMode(RenderMode::ScreenSpaceCamera);
    filmed.SetWorldCamera(GameObject::Create()->AddComponent<Camera>());
    filmed.SetSortingOrder(9);
    RunFrame();

    // The raised canvas comes first by its order, then the rest of the main canvas from the last
    // drawn to the first. The filmed one comes last despite its order of 9, since canvases drawn
    // by a camera lie behind those laid over the screen.
    EXPECT_EQ(NamesAt({10, 10}), "raised masked nested back filmed");
    raised.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    // The point 70, 70 is outside the 50 by 50 mask, so masked is gone too.
    EXPECT_EQ(NamesAt({70, 70}), "nested back filmed");
}

TEST_F(EventSystemTest, HandlersMayPassOnThrowAndDestroy) {
    AddButton("behind", {0, 0, 100, 100});
    Button& front = AddButton("front", {0, 0, 100, 100});
    // Runs after the listener that notes "front". The throw must not keep the trigger on the same
    // object from getting the click.
    front.onClick += [] { throw std::runtime_error("broken"); };
    Attach<EventTrigger>(front).AddListener(Kind::PointerClick, [&](const std::shared_ptr<BaseEventData>& event) {
        auto& pointer = dynamic_cast<PointerEventData&>(*event);
        // Hit 0 is front itself, so hit 1 is the button behind it, which gets the same event
        // passed on.
        const Handle<GameObject> next = eventSystem->RaycastAll(pointer.position).at(1).gameObject;
        EventDispatch::SendUpwards(next, &IPointerClickHandler::OnPointerClick, pointer);
        DestroyImmediate(front.GetGameObject());
        // Even the event system goes away while it is still handling the tap, after which there is
        // no current one.
        DestroyImmediate(eventSystem->GetGameObject());
    });
    const LogCapture log;
    Tap({50, 50});
    EXPECT_EQ(Take(), "front behind");
    EXPECT_FALSE(EventSystem::Current());
}

TEST_F(EventSystemTest, APressElsewhereDeselects) {
    EventTrigger& spy = AddSpy("a", {0, 0, 50, 50});
    eventSystem->SetSelectedGameObject(spy.GetGameObject());
    PressKey(KeyCode::Escape);
    // Nothing lies at 90, 90, so the press clears the selection, and the spy hears of it as
    // Deselect.
    Tap({90, 90});
    EXPECT_EQ(Take(), "a:Select a:Cancel a:Deselect");
    EXPECT_FALSE(eventSystem->CurrentSelectedGameObject());
}

TEST_F(EventSystemTest, APolygonColliderFollowsItsTransformAndMayBeConcave) {
    auto& collider = *GameObject::Create()->AddComponent<PolygonCollider2D>();
    collider.points = {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}};
    collider.offset = {1, 0};
    collider.GetTransform()->SetLocalScale({10, 10, 1});
    // A point is divided by the scale of 10 and then moved back by the offset: 12, 30 becomes 0.2,
    // 3, in the left arm of the shape.
    EXPECT_TRUE(collider.OverlapPoint({12, 30}));
    EXPECT_TRUE(collider.OverlapPoint({30, 5}));
    // Becomes 2, 3, in the notch between the arms, whose lowest point is 2, 1. The point before
    // it, 2, 0.5, lies just under that.
    EXPECT_FALSE(collider.OverlapPoint({30, 30}));
    // Becomes -0.5, 1, just outside. Without the offset it would be 0.5, 1 and count as a hit.
    EXPECT_FALSE(collider.OverlapPoint({5, 10}));
}

}  // namespace
