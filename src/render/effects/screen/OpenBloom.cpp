/*
 * Finds the MyBloom under the game camera's controller on enable and switches it on, then switches
 * that same one off on disable. The controller comes through a GameState hook that may be unset,
 * and then nothing is enabled.
 */
#include "render/effects/screen/OpenBloom.h"

#include "core/GameState.h"
#include "engine/scene/GameObject.h"
#include "render/effects/screen/MyBloom.h"

using namespace engine;
using BraskClient::GameState;

void OpenBloom::OnEnable() {
    const Handle<Transform> controller =
        GameState::GetGameCameraController ? GameState::GetGameCameraController() : nullptr;
    if (!controller) {
        return;
    }
    // The controller's object and all below it, the inactive too.
    _myBloom = controller->GetGameObject()->GetComponentInChildren<MyBloom>(true);
    if (_myBloom) {
        _myBloom->SetEnabled(true);
    }
}

void OpenBloom::OnDisable() {
    if (_myBloom) {
        _myBloom->SetEnabled(false);
    }
}

void OpenBloom::Describe(ClassBuilder<OpenBloom>&) {}
