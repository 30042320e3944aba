/*
 * Three small behaviours that fit a cut-scene to the running game. Two act once, in Awake: one
 * keeps or destroys its object by the name of the player's look-at model, the other copies a
 * camera's pose to its own transform. The third flips a shadow flag and passes the new value to
 * two setters, which scripts can also call directly, leaving the flag as it was.
 */
#include "cutscene/roles/TimelineSceneHelpers.h"

#include "camera/controller/PlayerCameraController.h"
#include "cutscene/roles/RoleModel.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

using namespace engine;
using BraskEngine::PlayerCameraController;

void TimelineMF::Awake() {
    const Handle<GameObject> view = RoleModel::LookAtView();
    if (!view) {
        return;
    }
    // Any name that does not start with "role_male" counts as female: with isMale true and a model
    // named "role_female_1", true != false destroys the object. Without a model, the return above
    // keeps the object whatever its sex.
    if (isMale != view->Name().starts_with("role_male")) {
        Destroy(GetGameObject());
    }
}

std::string TimelineShadowSetter::EditorActionName() const {
    return mEnableShadow ? "关闭阴影，当前阴影为打开" : "开启阴影，当前阴影为关闭";
}

void TimelineShadowSetter::ExecuteEditorAction() {
    mEnableShadow = !mEnableShadow;
    SetCamera(mEnableShadow);
    SetCharacterLayer(mEnableShadow);
}

void TimelineShadowSetter::SetCamera(bool enableShadow) {
    const int bit = Layers::Bit(Layers::NameToLayer("MeshShadowReceiver"));
    for (const Handle<Camera> camera : GetComponentsInChildren<Camera>(true)) {
        // Only this one bit changes, so the camera's other layers survive: with a bit of 8, a mask
        // of 5 becomes 13 when switched on, and 13 goes back to 5 when switched off.
        camera->SetCullingMask(enableShadow ? camera->CullingMask() | bit : camera->CullingMask() & ~bit);
    }
}

void TimelineShadowSetter::SetCharacterLayer(bool enableShadow) {
    const int layer = Layers::NameToLayer("CutScene");
    for (const Handle<SkinnedMeshRenderer> renderer : GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        renderer->GetGameObject()->SetLayer(layer);
        renderer->SetShadowCastingMode(enableShadow ? ShadowCastingMode::On : ShadowCastingMode::Off);
        renderer->SetReceiveShadows(false);
    }
}

void TimelineSyncCamera::Awake() {
    const Handle<PlayerCameraController> controller = PlayerCameraController::Instance;
    // Camera::Main steps in both when there is no controller and when the controller has no
    // camera. With neither, the transform keeps its authored pose.
    Handle<Camera> source = controller ? controller->GetCamera() : nullptr;
    if (!source) {
        source = Camera::Main();
    }
    if (!source) {
        return;
    }
    if (GetComponent<Camera>()) {
        GetTransform()->SetPositionAndRotation(source->GetTransform()->Position(), source->GetTransform()->Rotation());
    }
}

void TimelineMF::Describe(ClassBuilder<TimelineMF>& type) {
    type.Field("isMale", &TimelineMF::isMale, Saved | Scripted);
}

void TimelineShadowSetter::Describe(ClassBuilder<TimelineShadowSetter>& type) {
    using Self = TimelineShadowSetter;
    type.Field("mEnableShadow", &Self::mEnableShadow, Saved | Scripted)
        .Method("SetCamera", &Self::SetCamera, Scripted)
        .Method("SetCharacterLayer", &Self::SetCharacterLayer, Scripted);
}

void TimelineSyncCamera::Describe(ClassBuilder<TimelineSyncCamera>&) {}
