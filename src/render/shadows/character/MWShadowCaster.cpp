/*
 * Runs the two modes of the character shadow, chosen by useOtherShadowMap. In own-map mode, Awake
 * prepares a disabled light camera and its renderer setup, a player is bound either there or
 * through the static event, and SetCasterEnable switches the drawing on. Refits then come from
 * SetTargetObject, or from Update when per-frame updates are requested, and each one collects the
 * renderers, sets their keywords and places the camera. In distance mode, Update only compares the
 * character's distance to the main camera and passes a shadow distance to the pipeline.
 */
#include "render/shadows/character/MWShadowCaster.h"

#include "core/GameState.h"
#include "platform/Global.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/HVPipeline.h"
#include "render/shadows/character/MWCharacterUniqueShadow.h"
#include "render/shadows/character/MWShadowCasterRendererSetup.h"
#include "render/shadows/character/MWShadowUtils.h"

#include <algorithm>

using namespace engine;
using namespace Halvar::SRP;

namespace BraskEngine {
namespace {

/// What counts as no size at all.
constexpr float kSmallestSize = 1.4e-45f;

}  // namespace

void MWShadowCaster::Awake() {
    if (!useOtherShadowMap) {
        return;
    }
    InitShadowCaster();
    // The player may have started before this caster woke, in which case its event has already
    // been missed. The hook itself may be unset, so it is tested before the call.
    if (BraskClient::GameState::GetLocalPlayer) {
        if (const Handle<Transform> player = BraskClient::GameState::GetLocalPlayer()) {
            BindTo(*player->GetGameObject());
        }
    }
}

void MWShadowCaster::OnEnable() {
    // OnDisable branches on the same flag to remove the handler, so the mode must not change while
    // the component is enabled.
    if (useOtherShadowMap) {
        s_PlayerControllerWatcherer += Bind(this, &MWShadowCaster::OnPlayerControllerStarted);
    } else {
        HVPipeline::SetShadowDistance(ShadowDistance);
    }
}

void MWShadowCaster::OnDisable() {
    if (useOtherShadowMap) {
        s_PlayerControllerWatcherer -= Bind(this, &MWShadowCaster::OnPlayerControllerStarted);
        _needUpdateCamPerFrame = false;
        if (BindedUniqShadowCaster) {
            BindedUniqShadowCaster->UnBind(this);
        }
    }
    // Makes the first Update after the next enable send the shadow distance again, even if the
    // character is still as far away as before.
    CloseUpChanged = true;
    inCloseUp = false;
}

void MWShadowCaster::InitShadowCaster() {
    InitLightCamera();
    InitMWShadowCasterRendererSetup();
}

void MWShadowCaster::InitLightCamera() {
    _cam = GetGameObject()->GetOrAddComponent<Camera>();
    // The camera stays off until SetCasterEnable(true), in step with _enableCaster, which starts
    // false.
    _cam->SetEnabled(false);
    MWShadowUtils::PrepareLightCamera(*_cam);
    // Comes after _cam is set, because AssignLight passes the mask and rotation on only when there
    // is a camera.
    if (Lit) {
        AssignLight(Lit);
    }
}

int MWShadowCaster::ScaledMapSize() const {
    // The fraction is cut off: 1600 at a scale of 0.75 gives 1200, and 1001 at 0.5 gives 500.
    return static_cast<int>(static_cast<float>(UniqShadowMapSize) * CustomGraphicsSettings::shadowMapRTRenderScale);
}

void MWShadowCaster::InitMWShadowCasterRendererSetup() {
    _camRenderSetup = GetGameObject()->GetOrAddComponent<MWShadowCasterRendererSetup>();
    _camRenderSetup->enableUniqShadow = false;
    _camRenderSetup->RenderTextureSize = ScaledMapSize();
}

void MWShadowCaster::SetTargetObject(Handle<GameObject> target) {
    _targetObject = target;
    // The target only triggers the refit; the renderers that are fitted come from RendererRoot.
    if (useOtherShadowMap && Lit) {
        UpdateCameraForShadowCaster();
    }
}

bool MWShadowCaster::SetCasterEnable(bool enable) {
    if (!useOtherShadowMap) {
        return false;
    }
    if (enable != _enableCaster) {
        _enableCaster = enable;
        if (_cam) {
            _cam->SetEnabled(enable);
        }
        // Creating the setup resets its flag to false, so the flag is written afterwards.
        if (!_camRenderSetup) {
            InitMWShadowCasterRendererSetup();
        }
        _camRenderSetup->enableUniqShadow = enable;
    }
    return true;
}

void MWShadowCaster::AssignLight(Handle<Light> light) {
    Lit = light;
    // A null light clears Lit, which stops refits, while the camera keeps its last mask and
    // rotation.
    if (_cam && light) {
        _cam->SetCullingMask(ForceLayerMask != 0 ? ForceLayerMask : light->CullingMask());
        _cam->GetTransform()->SetRotation(light->GetTransform()->Rotation());
    }
}

void MWShadowCaster::SetGameAutoShadowDistance(bool enabled) {
    if (BraskClient::GameState::SetAutoUpdateShadow) {
        BraskClient::GameState::SetAutoUpdateShadow(enabled);
    }
}

void MWShadowCaster::FirePlayerControllerStartedEvent(Handle<Behaviour> playerCtrl) {
    if (s_PlayerControllerWatcherer) {
        s_PlayerControllerWatcherer(playerCtrl);
    }
}

void MWShadowCaster::OnPlayerControllerStarted(Handle<Behaviour> playerCtrl) {
    if (useOtherShadowMap && playerCtrl) {
        BindTo(*playerCtrl->GetGameObject());
    }
}

void MWShadowCaster::BindTo(GameObject& player) {
    const Handle<MWCharacterUniqueShadow> marker = player.GetOrAddComponent<MWCharacterUniqueShadow>();
    marker->Bind(this);
    BindedUniqShadowCaster = marker;
    // Must be set before SetTargetObject, which may refit at once and reads the renderers from
    // here.
    RendererRoot = &player;
    const Handle<GameObject> model = Global::Control("ModelRoot", &player);
    SetTargetObject(model ? model : Handle<GameObject>(&player));
}

bool MWShadowCaster::IsSupportUniqueShadow(Handle<Material> material) {
    return material && material->GetShader() &&
           std::ranges::find(SHADOW_SHADER_LIST, material->GetShader()->Name()) != SHADOW_SHADER_LIST.end();
}

void MWShadowCaster::SetShadowReceiverMatsUniqShadowKeywords(Renderer& renderer, bool enable) {
    for (const Handle<Material>& material : renderer.SharedMaterials()) {
        if (IsSupportUniqueShadow(material)) {
            material->SetKeyword(UNIQUE_SHADOW_KEYWORDS, enable);
        }
    }
}

void MWShadowCaster::SetShadowReceiverMatsUniqShadowKeywords(std::span<const Handle<Renderer>> renderers, bool) {
    for (const Handle<Renderer>& renderer : renderers) {
        if (renderer) {
            // Passes _enableCaster on instead of the argument. The refit calls this only while the
            // caster is enabled, so there it turns the keyword on.
            SetShadowReceiverMatsUniqShadowKeywords(*renderer, _enableCaster);
        }
    }
}

void MWShadowCaster::Update() {
    if (!useOtherShadowMap) {
        UpdateShadowDistance();
    } else if (_targetObject && _enableCaster && Lit && _needUpdateCamPerFrame) {
        UpdateCameraForShadowCaster();
    }
}

void MWShadowCaster::UpdateShadowDistance() {
    if (!mainCam) {
        mainCam = Camera::Main();
    }
    // Without a character or a camera, inCloseUp keeps its last value.
    if (RendererRoot && mainCam) {
        const float distance =
            Vector3::Distance(RendererRoot->GetTransform()->Position(), mainCam->GetTransform()->Position());
        const bool closeUp = distance < CloseUpDistance;
        // The old value is kept in the test so that a pending resend from the start or from
        // OnDisable is not lost. With the default settings, a distance of 1.5 gives a shadow
        // distance of 1, and 2 or more gives 8; the pipeline is told only when the state flips or
        // a resend is pending.
        CloseUpChanged = CloseUpChanged || closeUp != inCloseUp;
        inCloseUp = closeUp;
    }
    if (std::exchange(CloseUpChanged, false)) {
        HVPipeline::SetShadowDistance(inCloseUp ? ShadowDistance_CloseUp : ShadowDistance);
    }
}

void MWShadowCaster::UpdateCameraForShadowCaster() {
    // _cam also vouches for _camRenderSetup, which is used unchecked below: InitShadowCaster
    // creates both together.
    if (!_enableCaster || !RendererRoot || !_cam || !Lit) {
        return;
    }
    m_renderers.clear();
    MWShadowUtils::CollectRenderers(*RendererRoot->GetTransform(), m_renderers);
    SetShadowReceiverMatsUniqShadowKeywords(m_renderers, true);
    // Read again at each refit, so a changed render scale takes effect without recreating the
    // setup.
    _camRenderSetup->RenderTextureSize = ScaledMapSize();

    Bounds bounds = MWShadowUtils::CalculateBounds(m_renderers, *Lit);
    const Vector3 size = bounds.Size();
    // A box that is flat along one axis cannot be fitted. The camera then keeps its previous fit,
    // though the keywords and the map size are already updated.
    if (size.x < kSmallestSize || size.y < kSmallestSize || size.z < kSmallestSize) {
        return;
    }
    if (FitToView) {
        bounds = ClampBoundsToView(bounds);
    }
    MWShadowUtils::SetLightCamera(bounds, *_cam);
}

Bounds MWShadowCaster::ClampBoundsToView(const Bounds& bounds) const {
    const Handle<Camera> camera = HVPipeline::mainCamera();
    if (!camera) {
        return bounds;
    }
    const Matrix4x4 toClip = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
    const Matrix4x4 fromClip = toClip.Inverse();
    Bounds clamped;
    for (size_t index = 0; index < CORNERS.size(); ++index) {
        const Vector3 point = bounds.center + Vector3::Scale(bounds.Size() / 2, CORNERS[index]);
        const Vector4 clip = toClip * Vector4(point, 1);
        // Avoids dividing by zero for a corner in the camera's own plane.
        const float w = clip.w != 0 ? clip.w : 1;
        const float x = Mathf::Clamp(clip.x / w, -1.0f, 1.0f);
        const float y = Mathf::Clamp(clip.y / w, -1.0f, 1.0f);
        // Multiplying by clip.w undoes the divide, so only x and y change and the corner keeps its
        // depth. A clip x of 6 with w 4 gives 1.5, is clamped to 1 and goes back as 4.
        const Vector3 back = (fromClip * Vector4(clip.w * x, clip.w * y, clip.z, clip.w)).XYZ();
        // The first corner starts the box as a point, so nothing but the eight corners shapes it.
        if (index == 0) {
            clamped = Bounds(back, Vector3::Zero());
        } else {
            clamped.Encapsulate(back);
        }
    }
    return clamped;
}

// TargetObject is a property, so assigning it from a script runs SetTargetObject and can refit at
// once. BindedUniqShadowCaster is Scripted but not Saved, as binding sets it at run time.
void MWShadowCaster::Describe(ClassBuilder<MWShadowCaster>& type) {
    type.Name("MWShadowCaster")
        .Field("useOtherShadowMap", &MWShadowCaster::useOtherShadowMap, Saved | Scripted)
        .Field("Lit", &MWShadowCaster::Lit, Saved | Scripted)
        .Field("ShadowDistance", &MWShadowCaster::ShadowDistance, Saved | Scripted)
        .Field("ShadowDistance_CloseUp", &MWShadowCaster::ShadowDistance_CloseUp, Saved | Scripted)
        .Field("CloseUpDistance", &MWShadowCaster::CloseUpDistance, Saved | Scripted)
        .Field("UniqShadowMapSize", &MWShadowCaster::UniqShadowMapSize, Saved | Scripted)
        .Field("ForceCameraSize", &MWShadowCaster::ForceCameraSize, Saved | Scripted)
        .Field("ForceLayerMask", &MWShadowCaster::ForceLayerMask, Saved | Scripted)
        .Field("FitToView", &MWShadowCaster::FitToView, Saved | Scripted)
        .Field("BindedUniqShadowCaster", &MWShadowCaster::BindedUniqShadowCaster, Scripted)
        .Field("RendererRoot", &MWShadowCaster::RendererRoot, Saved | Scripted)
        .Field("UNIQUE_SHADOW_KEYWORDS", &UNIQUE_SHADOW_KEYWORDS, Scripted)
        .Property("TargetObject", &MWShadowCaster::TargetObject, &MWShadowCaster::SetTargetObject, Scripted)
        .Method("SetGameAutoShadowDistance", &MWShadowCaster::SetGameAutoShadowDistance, Scripted)
        .Method("SetCasterEnable", &MWShadowCaster::SetCasterEnable, Scripted)
        .Method("AssignLight", &MWShadowCaster::AssignLight, Scripted)
        .Method("SetNeedUpdateCamePerFrame", &MWShadowCaster::SetNeedUpdateCamePerFrame, Scripted)
        .Method("FirePlayerControllerStartedEvent", &FirePlayerControllerStartedEvent, Scripted);
}

}  // namespace BraskEngine
