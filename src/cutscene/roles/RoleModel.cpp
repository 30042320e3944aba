/*
 * Holds the steps that the role components share when they replace a placeholder by a model:
 * finding the player's view object, stripping and recolouring a copy, and binding an object to
 * timeline tracks by name. The functions keep no state of their own; they work on the model or
 * director passed in.
 */
#include "cutscene/roles/RoleModel.h"

#include "audio/components/SndComponent.h"
#include "camera/controller/PlayerCameraController.h"
#include "character/colour/ColorizeHelper.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/timeline/PlayableDirector.h"

using namespace engine;
using BraskEngine::PlayerCameraController;

namespace RoleModel {

Handle<GameObject> LookAtView() {
    const Handle<PlayerCameraController> controller = PlayerCameraController::Instance;
    if (!controller) {
        Log::Error("is not game run");
        return nullptr;
    }
    if (!controller->m_lookAtViewGO) {
        Log::Error("self go is null");
    }
    // This is the look-at object itself, and the callers take its child 0 as the model. It may be
    // null even after the log, so they test it first.
    return controller->m_lookAtViewGO;
}

void Strip(GameObject& model, bool asRole) {
    // The loop walks a copy of the list, so destroying components cannot disturb the iteration.
    // Components on child objects are not touched.
    const std::vector<Component*> components(model.Components().begin(), model.Components().end());
    for (Component* component : components) {
        if (component->Is<Transform>() || (asRole && component->Is<GameAudio::Components::SndComponent>())) {
            continue;
        }
        if (Animator* animator = component->As<Animator>()) {
            if (!asRole) {
                continue;
            }
            animator->SetController(nullptr);
            animator->SetCullingMode(AnimatorCullingMode::AlwaysAnimate);
            animator->SetAppliesRootMotion(false);
            continue;
        }
        Destroy(component);
    }
}

void Recolour(GameObject& model) {
    for (const Handle<ColorizeHelper> helper : model.GetComponentsInChildren<ColorizeHelper>(true)) {
        helper->UpdateColorize(LuaTable(), 0, 0, !helper->m_bColorieze);
    }
    for (const Handle<ColorizeHairHelper> helper : model.GetComponentsInChildren<ColorizeHairHelper>(true)) {
        helper->UpdateColorize(LuaTable(), 0, !helper->m_bColorieze);
    }
}

bool BindTrack(Handle<PlayableDirector> director, std::string_view track, Handle<Object> value) {
    const Handle<TimelineAsset> asset = director ? director->GetPlayableAsset() : nullptr;
    bool found = false;
    if (asset) {
        for (const PlayableBinding& output : asset->GetOutputs()) {
            // The loop goes on after a match, so two outputs that share the name both receive the
            // value.
            if (output.streamName == track) {
                director->SetGenericBinding(output.sourceObject, value);
                found = true;
            }
        }
    }
    return found;
}

}  // namespace RoleModel
