/*
 * Creates the exit dialog from its template, hides it and wires its two buttons, which are found
 * by their position among the dialog's children. A missing template, child or button component
 * throws from the constructor, so a finished object started with both buttons. Showing the dialog
 * is left to whoever takes it from exitObj.
 */
#include "customise/editor/ExitUI.h"

#include <stdexcept>

#include "customise/AssetsManager.h"
#include "customise/editor/TextureButton.h"
#include "engine/device/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

// The dialog's text comes first, then OK and Cancel.
constexpr int kOkChild = 1;
constexpr int kCancelChild = 2;

// Needs more than `index` children: for Cancel at 2 the dialog must have at least 3.
Handle<TextureButton> ButtonAt(const Handle<GameObject>& dialog, int index) {
    const Handle<Transform> transform = dialog->GetTransform();
    if (transform->ChildCount() <= index) {
        throw std::runtime_error("ExitUI: the exit dialog has no child " + std::to_string(index));
    }
    const Handle<TextureButton> button = transform->GetChild(index)->GetGameObject()->GetComponent<TextureButton>();
    if (!button) {
        throw std::runtime_error("ExitUI: child " + std::to_string(index) + " of the exit dialog is no press button");
    }
    return button;
}

}  // namespace

ExitUI::ExitUI(Handle<Transform> parent) {
    _exitObj = AssetsManager::GetAsset(AssetsManager::AssetsType::EXIT, parent);
    if (!_exitObj) {
        throw std::runtime_error("ExitUI: the exit dialog's template did not load");
    }
    // Hidden before the lookups, so that a dialog whose buttons are missing does not stay on
    // screen when they throw.
    _exitObj->SetActive(false);
    _okBtn = ButtonAt(_exitObj, kOkChild);
    _cancelBtn = ButtonAt(_exitObj, kCancelChild);
    _okBtn->onTabSelected += Bind(_okBtn, &ExitUI::ExitGame);
    // The dialog owns the handler, so that it lapses with the dialog rather than with this object.
    _cancelBtn->onTabSelected += Bind(_exitObj, [dialog = _exitObj] { dialog->SetActive(false); });
}

void ExitUI::ExitGame() {
    Application::Quit();
}

// The dialog may be gone when this is called, hence the check. The Cancel button does not come
// through here but has its own handler.
void ExitUI::CancelExit() {
    if (_exitObj) {
        _exitObj->SetActive(false);
    }
}

void ExitUI::Describe(ClassBuilder<ExitUI>& type) {
    type.Constructor<Handle<Transform>>()
        .Field("_exitObj", &ExitUI::_exitObj, Scripted)
        .Field("_okBtn", &ExitUI::_okBtn, Scripted)
        .Field("_cancelBtn", &ExitUI::_cancelBtn, Scripted)
        .Property("exitObj", &ExitUI::exitObj, Scripted)
        .Method("ExitGame", &ExitUI::ExitGame, Scripted)
        .Method("CancelExit", &ExitUI::CancelExit, Scripted);
}

}  // namespace CharacterCustomize
