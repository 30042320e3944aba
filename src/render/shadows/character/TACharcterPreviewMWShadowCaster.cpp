/*
 * Keeps a light camera fitted around a previewed character, and switches the shadow keywords of
 * that character's materials together with the camera. CheckObjects runs at the start and on each
 * update: it looks for the light, builds the camera once, finds the target and has
 * PlaceCameraForTarget fit the view. The character's own component polls in the same way until it
 * has a caster and that caster's camera. Both sides tolerate the other being late, as whatever is
 * not found yet is looked for again.
 */
#include "render/shadows/character/TACharcterPreviewMWShadowCaster.h"

#include "core/GameState.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "platform/Global.h"
#include "render/effects/screen/ModelRTTSettings.h"
#include "render/shadows/character/MWShadowCasterRendererSetup.h"
#include "render/shadows/character/MWShadowUtils.h"
#include "render/shadows/character/TACharcterPreviewMWShadowUtils.h"

#include <algorithm>
#include <optional>

using namespace engine;
using namespace Halvar::SRP;

namespace BraskEngine {
namespace {

// With no light there is no mask to apply, so each object passes.
bool LightCasts(const Light* light, const GameObject& object) {
    return !light || (light->CullingMask() & Layers::Bit(object.Layer())) != 0;
}

}  // namespace

void TACharcterPreviewMWShadowCaster::Start() {
    // Taken before CheckObjects, whose first fit may need the main camera when the target has no
    // renderers.
    _mainCam = Camera::Main();
    _repalceWithNew = true;
    CheckObjects();
}

// Before the light camera exists the placement does nothing; CheckObjects then fits this target
// when it makes the camera.
void TACharcterPreviewMWShadowCaster::SetTargetObject(Handle<GameObject> target) {
    _targetObject = target;
    PlaceCameraForTarget();
}

void TACharcterPreviewMWShadowCaster::CheckObjects() {
    if (!Lit) {
        if (const Handle<ModelRTTSettings> settings = FindObjectOfType<ModelRTTSettings>()) {
            Lit = settings->GetComponent<Light>();
        }
    }
    // Following the player means a new fit on each update, as the character moves and its
    // renderers change. Otherwise the camera is fitted once below and again by SetTargetObject.
    if (AutoBindLocalPlayer) {
        AutoFindTarget();
        PlaceCameraForTarget();
    }
    if (_initialised) {
        return;
    }
    _cam = GetGameObject()->GetOrAddComponent<Camera>();
    _camRenderSetup = GetGameObject()->GetOrAddComponent<MWShadowCasterRendererSetup>();
    // The rotation must be in place before the fit below, which measures the box along the
    // camera's axes and leaves the rotation alone. A forced mask other than 0 takes precedence
    // over the light's.
    if (Lit) {
        _cam->SetCullingMask(ForceLayerMask != 0 ? ForceLayerMask : Lit->CullingMask());
        _cam->GetTransform()->SetRotation(Lit->GetTransform()->Rotation());
    } else {
        _cam->SetCullingMask(ForceLayerMask);
    }
    AutoFindTarget();
    PlaceCameraForTarget();
    MWShadowUtils::PrepareLightCamera(*_cam);
    // Copied only here, so a later change of the field does not reach the renderer setup.
    _camRenderSetup->RenderTextureSize = RenderTextureSize;
    _initialised = true;
}

// A target already held is kept. After that, an object set by hand comes first, then the local
// player or the light's root, depending on AutoBindLocalPlayer. A light is required in each case.
void TACharcterPreviewMWShadowCaster::AutoFindTarget() {
    if (_targetObject || !Lit) {
        return;
    }
    if (TargetObjectUnique) {
        _targetObject = TargetObjectUnique;
        return;
    }
    Handle<GameObject> root;
    if (AutoBindLocalPlayer) {
        const Handle<Transform> player =
            BraskClient::GameState::GetLocalPlayer ? BraskClient::GameState::GetLocalPlayer() : nullptr;
        // The player may not exist yet; the target stays empty and the next update tries again.
        if (!player) {
            return;
        }
        root = player->GetGameObject();
        // Binding the player's component to this caster directly spares it the search in
        // AutoFindShadowCaster, which runs only while nothing is bound.
        root->GetOrAddComponent<TACharcterPreviewMWCharacterUniqueShadow>()->BindedShadowCaster = this;
    } else {
        root = Lit->GetTransform()->Root()->GetGameObject();
    }
    // A "ModelRoot" under the root is preferred. Failing that, the player's whole object is used,
    // or the light's parent; a light without a parent leaves the target empty.
    if (const Handle<GameObject> model = Global::Control("ModelRoot", root)) {
        _targetObject = model;
    } else if (AutoBindLocalPlayer) {
        _targetObject = root;
    } else if (const Handle<Transform> parent = Lit->GetTransform()->Parent()) {
        _targetObject = parent->GetGameObject();
    }
}

// Fits the box of the target's casters if it has renderers; without any, falls back to the
// target's position or the main camera's view. The list is emptied first because CollectRenderers
// appends.
void TACharcterPreviewMWShadowCaster::PlaceCameraForTarget() {
    if (!_targetObject || !_cam) {
        return;
    }
    m_renderers.clear();
    MWShadowUtils::CollectRenderers(*_targetObject->GetTransform(), m_renderers);
    if (!m_renderers.empty()) {
        _shadowCasterList.clear();
        // An optional tells "no caster yet" from a box of size zero, so the first box is taken as
        // it is and the origin never enters the union.
        std::optional<Bounds> box;
        for (const Handle<Renderer>& renderer : m_renderers) {
            const GameObject& object = *renderer->GetGameObject();
            if (!object.ActiveInHierarchy() || renderer->Is<ParticleSystemRenderer>() || !LightCasts(Lit, object)) {
                continue;
            }
            _shadowCasterList.push_back(renderer);
            box ? box->Encapsulate(renderer->GetBounds()) : void(box = renderer->GetBounds());
        }
        // Renderers exist but none of them casts: the camera stays where it was, and the fallbacks
        // for a target without renderers are not used.
        if (!box) {
            return;
        }
        if (_repalceWithNew) {
            TACharcterPreviewMWShadowUtils::SetLightCameraNew(*box, *_cam);
        } else {
            TACharcterPreviewMWShadowUtils::SetLightCamera(*box, *_cam);
            // Replaces only the fitted size; the aspect still comes from the box.
            if (ForceCameraSize != -1) {
                _cam->SetOrthographicSize(ForceCameraSize);
            }
        }
        return;
    }
    if (!_repalceWithNew) {
        TACharcterPreviewMWShadowUtils::SetLightCamera(*_targetObject->GetTransform(), *_cam, ForceCameraSize);
    } else if (_mainCam) {
        // The view looks down negative z, so a target 5 ahead has z = -5 and the far plane becomes
        // 0.1 + 5 = 5.1, just beyond it.
        const Vector3 inView =
            _mainCam->WorldToCameraMatrix().MultiplyPoint3x4(_targetObject->GetTransform()->Position());
        TACharcterPreviewMWShadowUtils::SetLightCameraNew(*_mainCam, *_cam, CUSTOMFAROFFSET - inView.z);
    }
}

void TACharcterPreviewMWShadowCaster::Describe(ClassBuilder<TACharcterPreviewMWShadowCaster>& type) {
    type.Name("TACharcterPreviewMWShadowCaster")
        .Field("Lit", &TACharcterPreviewMWShadowCaster::Lit, Saved)
        .Field("RenderTextureSize", &TACharcterPreviewMWShadowCaster::RenderTextureSize, Saved)
        .Field("ForceCameraSize", &TACharcterPreviewMWShadowCaster::ForceCameraSize, Saved)
        .Field("ForceLayerMask", &TACharcterPreviewMWShadowCaster::ForceLayerMask, Saved)
        .Field("AutoBindLocalPlayer", &TACharcterPreviewMWShadowCaster::AutoBindLocalPlayer, Saved)
        .Field("TargetObjectUnique", &TACharcterPreviewMWShadowCaster::TargetObjectUnique, Saved);
}

void TACharcterPreviewMWCharacterUniqueShadow::AutoFindShadowCaster() {
    if (!BindedShadowCaster) {
        const int layer = Layers::Bit(GetGameObject()->Layer());
        for (const Handle<TACharcterPreviewMWShadowCaster>& caster :
             FindObjectsOfType<TACharcterPreviewMWShadowCaster>()) {
            if (!caster->AutoBindLocalPlayer || (caster->ForceLayerMask & layer) == 0) {
                BindedShadowCaster = caster;
                break;
            }
        }
    }
    // The caster may add its camera after it has been bound, so this is tried again on each update
    // until the handle is filled.
    if (!mShadowCastCamera && BindedShadowCaster) {
        mShadowCastCamera = BindedShadowCaster->GetComponent<Camera>();
    }
}

// A null material or shader answers false before the name is read. Names must match exactly, case
// included.
bool TACharcterPreviewMWCharacterUniqueShadow::IsSupportUniqueShadow(Handle<Material> material) {
    return material && material->GetShader() &&
           std::ranges::find(SHADOW_SHADER_LIST, material->GetShader()->Name()) != SHADOW_SHADER_LIST.end();
}

void TACharcterPreviewMWCharacterUniqueShadow::EnableUniqueShadow(Handle<Renderer> renderer, bool isEnable) {
    if (!renderer) {
        return;
    }
    // Materials with other shaders keep their keywords as they are.
    for (const Handle<Material>& material : renderer->GetMaterials()) {
        if (IsSupportUniqueShadow(material)) {
            material->SetKeyword(UNIQUE_SHADOW_KEYWORDS, isEnable);
            material->SetKeyword(SELF_SHADOW_KEYWORDS, isEnable);
        }
    }
}

void TACharcterPreviewMWCharacterUniqueShadow::SetAll(bool enable) {
    for (const Handle<Renderer>& renderer : GetGameObject()->GetComponentsInChildren<Renderer>()) {
        EnableUniqueShadow(renderer, enable);
    }
    // Without a bound camera only the materials change.
    if (mShadowCastCamera) {
        mShadowCastCamera->SetEnabled(enable);
    }
}

void TACharcterPreviewMWCharacterUniqueShadow::EnableUniqueShadow() {
    SetAll(true);
}

// Runs on disabling and again on destruction; it writes a fixed off state, so the second run
// alters nothing more.
void TACharcterPreviewMWCharacterUniqueShadow::DisableUniqueShadow() {
    SetAll(false);
}

void TACharcterPreviewMWCharacterUniqueShadow::Describe(ClassBuilder<TACharcterPreviewMWCharacterUniqueShadow>& type) {
    type.Name("TACharcterPreviewMWCharacterUniqueShadow")
        .Field("BindedShadowCaster", &TACharcterPreviewMWCharacterUniqueShadow::BindedShadowCaster, Saved)
        .Field("mShadowCastCamera", &TACharcterPreviewMWCharacterUniqueShadow::mShadowCastCamera, Saved)
        .Field("mEnableShadow", &TACharcterPreviewMWCharacterUniqueShadow::mEnableShadow, Saved);
}

}  // namespace BraskEngine
