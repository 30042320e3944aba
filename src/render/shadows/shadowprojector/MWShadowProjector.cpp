/*
 * Sets up a light camera beside a projector and keeps their frusta equal. Data flows both ways:
 * CheckObjects copies the projector's frustum into the camera, while CalculateProjectorSetting
 * fits the camera around the target's renderers and copies the result back to the projector.
 */
#include "render/shadows/shadowprojector/MWShadowProjector.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "render/shadows/character/MWShadowUtils.h"
#include "render/shadows/shadowprojector/MWShadowProjectorRendererSetup.h"

using namespace engine;

namespace Halvar::SRP {
namespace {

// Low, so that the map is drawn before cameras of greater depth, whose view of the projector's
// material samples it.
constexpr float kLightCameraDepth = -1000;

}  // namespace

void MWShadowProjector::CheckObjects() {
    _projector = GetComponent<Projector>();
    // Runs from both OnEnable and Start, so the guard prevents a second camera. A camera that was
    // saved with the object also skips this block, and with it the renderer setup and the
    // projector's ignored layers.
    if (!_lightCamera) {
        const int casters = Layers::Bit(Layers::NameToLayer(kCasterLayer));
        _lightCamera = GetGameObject()->AddComponent<Camera>();
        _lightCamera->SetOrthographic(true);
        _lightCamera->SetCullingMask(casters);
        _lightCamera->SetClearFlags(CameraClearFlags::SolidColor);
        _lightCamera->SetBackgroundColor({0, 0, 0, 0});
        _lightCamera->SetDepth(kLightCameraDepth);
        const Handle<MWShadowProjectorRendererSetup> setup =
            GetGameObject()->AddComponent<MWShadowProjectorRendererSetup>();
        // A fraction is dropped: 512.9 gives 512, and 0.5 gives 0, for which the renderer setup
        // queues no map pass.
        setup->shadowAtlasWidth = static_cast<int>(m_RtSize.x);
        setup->shadowAtlasHeight = static_cast<int>(m_RtSize.y);
        setup->shadowReplacer = shadowReplacer;
        if (_projector) {
            // Otherwise the casters would receive their own projected shadow.
            _projector->ignoreLayers = casters;
        }
    }
    FixedLightCameraByProjector();
}

void MWShadowProjector::FixedLightCameraByProjector() {
    if (!_projector || !_lightCamera) {
        return;
    }
    _lightCamera->SetOrthographic(true);
    _lightCamera->SetAspect(_projector->aspectRatio);
    _lightCamera->SetOrthographicSize(_projector->orthographicSize);
    _lightCamera->SetNearClipPlane(_projector->nearClipPlane);
    _lightCamera->SetFarClipPlane(_projector->farClipPlane);
}

void MWShadowProjector::CalculateProjectorSetting() {
    if (!targetObject || !_lightCamera) {
        return;
    }
    for (const Handle<Renderer>& renderer : targetObject->GetGameObject()->GetComponentsInChildren<Renderer>()) {
        _shadowCasterList.push_back(renderer);
    }
    // Starts empty instead of as a box at the origin, which would stretch the union: spans 4 to 6
    // and 5 to 9 give 4 to 9, not 0 to 9.
    std::optional<Bounds> box;
    for (const Handle<Renderer>& renderer : _shadowCasterList) {
        if (!renderer) {
            continue;
        }
        if (box) {
            box->Encapsulate(renderer->GetBounds());
        } else {
            box = renderer->GetBounds();
        }
    }
    // With nothing to enclose, the camera and projector keep their previous frusta.
    if (!box) {
        return;
    }
    // Extents are half sizes, so the offset is added on each side: at 1, a box of 1 by 2 by 1
    // grows to 3 by 4 by 3.
    box->extents += Vector3::One() * boundsOffset;
    MWShadowUtils::SetLightCamera(*box, *_lightCamera);
    if (_projector) {
        _projector->aspectRatio = _lightCamera->Aspect();
        _projector->orthographicSize = _lightCamera->OrthographicSize();
        _projector->nearClipPlane = _lightCamera->NearClipPlane();
        _projector->farClipPlane = _lightCamera->FarClipPlane();
    }
}

void MWShadowProjector::Describe(ClassBuilder<MWShadowProjector>& type) {
    type.Field("shadowReplacer", &MWShadowProjector::shadowReplacer, Saved)
        .Field("m_RtSize", &MWShadowProjector::m_RtSize, Saved)
        .Field("_lightCamera", &MWShadowProjector::_lightCamera, Saved)
        .Field("_boundsCollider", &MWShadowProjector::_boundsCollider, Saved)
        .Field("boundsOffset", &MWShadowProjector::boundsOffset, Saved)
        .Field("targetObject", &MWShadowProjector::targetObject, Saved);
}

}  // namespace Halvar::SRP
