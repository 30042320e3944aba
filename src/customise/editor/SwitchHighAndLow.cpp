/*
 * Builds the screen for comparing the high and low models and drives animation on the low one.
 * Create has to run first: it makes the hidden screen with its buttons and keeps the motion and
 * action panels for later. MoveMotionAndAction then moves those panels onto the screen and binds
 * their buttons to a pair of animators. Presses go through PlayMotion or PlayAction, which pass
 * the work to PlayAnimation and update _isPlaying. All state is static, so there is one such
 * screen at a time.
 */
#include "customise/editor/SwitchHighAndLow.h"

#include <stdexcept>

#include "customise/AssetsManager.h"
#include "customise/editor/PlayAnimation.h"
#include "customise/editor/PreviewData.h"
#include "customise/editor/SwitchButton.h"
#include "customise/editor/TabGroup.h"
#include "customise/editor/TextureButton.h"
#include "customise/editor/UIControllor.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

/// Every press button below `panel`, in hierarchy order.
std::vector<Handle<TextureButton>> PressButtonsOf(const Handle<GameObject>& panel) {
    std::vector<Handle<TextureButton>> buttons;
    for (const Handle<TextureButton>& button : panel->GetComponentsInChildren<TextureButton>(true)) {
        buttons.push_back(button);
    }
    return buttons;
}

}  // namespace

Handle<GameObject> SwitchHighAndLow::MakeButton(const std::string& name, const std::string& label, Vector3 position) {
    // The button is made as a child of the switch screen, so switchHighAndLowUI must exist before
    // this is called.
    const Handle<GameObject> button =
        AssetsManager::GetAsset(AssetsManager::AssetsType::BUTTON, switchHighAndLowUI->GetTransform());
    if (!button) {
        throw std::runtime_error("SwitchHighAndLow: the button template did not load");
    }
    UIControllor::ReSetUIElement(button, name, label, kButtonSize, position);
    return button;
}

void SwitchHighAndLow::Create(Handle<Transform> parent, Vector2 canvasSize, Handle<GameObject> motion,
                              Handle<GameObject> action, Handle<GameObject> exitUI) {
    _motion = motion;
    _action = action;
    // Only the screen and its group are reused when they exist; the three buttons are made anew at
    // each call.
    if (!switchHighAndLowUI) {
        switchHighAndLowUI = AssetsManager::GetAsset(AssetsManager::AssetsType::EMPTY, parent);
        if (!switchHighAndLowUI) {
            throw std::runtime_error("SwitchHighAndLow: the empty template did not load");
        }
    }
    const Handle<TabGroup> group = switchHighAndLowUI->GetOrAddComponent<TabGroup>();
    const float w = canvasSize.x;
    const float h = canvasSize.y;
    // The lambda holds the group by reference, so it must not outlive Create. It leaves closeObj
    // and openObj of the SwitchButton empty, and a press swaps nothing until both are set. With
    // isEventFirst on, listeners run before the models are swapped.
    const auto makeSwitch = [&group](const Handle<GameObject>& button) {
        const Handle<TabButton> tab = button->AddComponent<TabButton>();
        tab->tabGroup = group;
        tab->Init();
        const Handle<SwitchButton> toggle = button->AddComponent<SwitchButton>();
        toggle->isEventFirst = true;
        return toggle;
    };
    // Positions count from the canvas's middle. For a 1920 by 1080 canvas this button lands at
    // (899, -520), the low one above it at (899, -480) and the exit button opposite at (-899,
    // -480). The rows are 40 apart, which leaves 3 units between buttons 37 high.
    switchToHigh = makeSwitch(MakeButton("highModelBtn", "显示高模", {w / 2 - kSideInset, -h / 2 + kLowerRow, 0}));
    switchToLow = makeSwitch(MakeButton("LowModelBtn", "显示低模", {w / 2 - kSideInset, -h / 2 + kUpperRow, 0}));
    const Handle<GameObject> exit = MakeButton("exitBtn", "退出", {kSideInset - w / 2, -h / 2 + kUpperRow, 0});
    _exitObj = exit;
    const Handle<TextureButton> press = exit->GetOrAddComponent<TextureButton>();
    press->onTabSelected += Bind(exit.Get(), [exitUI] {
        // The dialog is checked at press time, since it may have been destroyed after the listener
        // was bound.
        if (exitUI) {
            exitUI->SetActive(true);
        }
    });
    // The screen stays hidden from here on; MoveMotionAndAction fills it but does not show it.
    switchHighAndLowUI->SetActive(false);
}

void SwitchHighAndLow::MoveMotionAndAction(Handle<Animator> headAnimator, Handle<Animator> clothAnimator) {
    // Create must have run with both panels; a panel destroyed since then also ends up here.
    if (!switchHighAndLowUI || !_motion || !_action) {
        throw std::logic_error("SwitchHighAndLow: the switch screen and the preview's panels are made first");
    }
    const Handle<Transform> screen = switchHighAndLowUI->GetTransform();
    _motion->GetTransform()->SetParent(screen);
    _motion->SetActive(true);
    const std::vector<Handle<TextureButton>> motions = PressButtonsOf(_motion);
    // Buttons and names are paired by position, so the panel's hierarchy order must follow
    // motionItems. The shorter list ends the loop: with 5 buttons and 4 names, the fifth gets no
    // listener.
    for (size_t i = 0; i < motions.size() && i < PreviewData::motionItems.size(); ++i) {
        const std::string motion = PreviewData::motionItems[i];
        // Adding with += keeps the listeners already bound, and a second call of this method adds
        // another set instead of replacing the first. The name is captured by value, so the
        // listener does not depend on the list or on this loop's local.
        motions[i]->onTabSelected += Bind(motions[i].Get(), [headAnimator, clothAnimator, motion] {
            PlayMotion(headAnimator, clothAnimator, motion);
        });
    }
    _action->GetTransform()->SetParent(screen);
    const Handle<RectTransform> place = _action->GetComponent<RectTransform>();
    // The place is read after the change of parent, so the drop is taken from the panel's position
    // under the switch screen: a y of 40 asks for -110.
    const Vector3 at = place ? place->LocalPosition() : _action->GetTransform()->LocalPosition();
    UIControllor::RePosUIElement(_action, at - Vector3(0, kActionDrop, 0));
    _action->SetActive(true);
    const std::vector<Handle<TextureButton>> actions = PressButtonsOf(_action);
    // Same pairing by position as for the motions, here against actionItems.
    for (size_t i = 0; i < actions.size() && i < PreviewData::actionItems.size(); ++i) {
        const std::string action = PreviewData::actionItems[i];
        actions[i]->onTabSelected += Bind(actions[i].Get(), [headAnimator, clothAnimator, action] {
            PlayAction(headAnimator, clothAnimator, action);
        });
    }
}

void SwitchHighAndLow::PlayMotion(Handle<Animator> headAnimator, Handle<Animator> clothAnimator,
                                  const std::string& motionName) {
    PlayAnimation::PlayForLow(headAnimator, clothAnimator, motionName);
    // Starting a motion clears the flag, whatever an earlier action left in it.
    _isPlaying = false;
}

void SwitchHighAndLow::PlayAction(Handle<Animator> headAnimator, Handle<Animator> clothAnimator,
                                  const std::string& actionName) {
    // The flag takes the result of PlayActionForLow, so it can also be false after an action was
    // asked for.
    _isPlaying = PlayAnimation::PlayActionForLow(headAnimator, clothAnimator, actionName);
}

void SwitchHighAndLow::Describe(ClassBuilder<SwitchHighAndLow>& type) {
    // The fields are static, so they are registered by plain address and not by member pointer.
    type.Field("switchHighAndLowUI", &switchHighAndLowUI, Scripted)
        .Field("switchToHigh", &switchToHigh, Scripted)
        .Field("switchToLow", &switchToLow, Scripted)
        .Field("_motion", &_motion, Scripted)
        .Field("_action", &_action, Scripted)
        .Field("_exitObj", &_exitObj, Scripted)
        .Field("_isPlaying", &_isPlaying, Scripted)
        .Method("Create", &SwitchHighAndLow::Create, Scripted)
        .Method("MoveMotionAndAction", &SwitchHighAndLow::MoveMotionAndAction, Scripted)
        .Method("PlayMotion", &SwitchHighAndLow::PlayMotion, Scripted)
        .Method("PlayAction", &SwitchHighAndLow::PlayAction, Scripted);
}

}  // namespace CharacterCustomize
