/*
 * Shows an effect's renderers at a level of detail, caps its particle systems by effect quality
 * and joins or leaves the manager as it is switched on and off. OnEnable registers the group at
 * once or, with a culling sphere, when that is first seen. The manager then picks a level by
 * distance and calls SetLODLevel, which worsens it by quality and owner cap, switches the
 * renderers and reports what is shown. Changes to settings, renderers or position go to the
 * manager's Note functions, as it works from its own record.
 */
#include "world/streaming/lod/FXLODGroup.h"

#include "engine/base/Error.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/HVPipeline.h"
#include "world/streaming/lod/FXLODGroupManager.h"

#include <algorithm>
#include <utility>

using namespace engine;

namespace Halvar::LOD {
namespace {

using Halvar::SRP::CustomGraphicsSettings;
using OwnerLevel = Morwen::LOD::MWLODGroup::eLODLevel;

}  // namespace

FXLODGroup::FXLODGroup() = default;

FXLODGroup::~FXLODGroup() {
    // Also a group that never woke, and so was never disabled, leaves the manager.
    FXLODGroupManager::Forget(*this);
}

int FXLODGroup::GetMaxParticleLimit() {
    switch (static_cast<int>(CustomGraphicsSettings::fxQuality)) {
        case 2:
            return 30;
        case 1:
            return 15;
        default:
            return 5;
    }
}

bool FXLODGroup::CheckIfGrabPassNeeded(const std::vector<Handle<Renderer>>& renderers) {
    for (const Handle<Renderer> renderer : renderers) {
        const Handle<Material> material = renderer ? renderer->SharedMaterial() : nullptr;
        const Handle<Shader> shader = material ? material->GetShader() : nullptr;
        if (shader && (shader->Name() == "TA/Effect/Displacement/Screen" ||
                       shader->Name() == "TA/Effect/Displacement/lvtScreen")) {
            return true;
        }
    }
    return false;
}

float FXLODGroup::distance() const {
    const Handle<Camera> camera = Halvar::SRP::HVPipeline::mainCamera();
    // Before Awake there is no transform, and the 0 returned puts the group in the nearest bucket
    // when Add asks for its distance, as long as the thresholds are positive.
    if (!camera || !_cachedTransform) {
        return 0;
    }
    return Vector3::Distance(camera->GetTransform()->Position(), _cachedTransform->Position());
}

void FXLODGroup::SetOverrideMaxDistance(bool isOverride) {
    m_overrideMaxDistance = isOverride;
    FXLODGroupManager::NoteSettings(*this);
}

void FXLODGroup::SetMaxDistance(float distance) {
    m_maxDistance = distance;
    FXLODGroupManager::NoteSettings(*this);
}

void FXLODGroup::SetLODRenderers(eFXLODLevel level, std::vector<Handle<Renderer>> renderers) {
    switch (level) {
        case eFXLODLevel::LOD0:
            _LOD0Renderers = std::move(renderers);
            break;
        case eFXLODLevel::LOD1:
            _LOD1Renderers = std::move(renderers);
            break;
        case eFXLODLevel::LOD2:
            _LOD2Renderers = std::move(renderers);
            break;
        default:
            // The throw comes before the manager is told, so a refused level leaves the sets and
            // the record as they were.
            throw Error("An effect group has renderer sets for LOD0, LOD1 and LOD2 only, not for level {}.",
                        static_cast<int>(level));
    }
    FXLODGroupManager::NoteRenderersReplaced(*this);
}

void FXLODGroup::RendererWatch::Watch(Handle<Renderer> renderer, ObjectId group, uint32_t record) {
    Stop();
    m_renderer = renderer;
    m_group = group;
    m_record = record;
    if (Renderer* const watched = m_renderer.Get()) {
        watched->AddEnabledListener(*this);
    }
}

void FXLODGroup::RendererWatch::Stop() {
    // A renderer that has gone has let go of its listeners.
    if (Renderer* const watched = m_renderer.Get()) {
        watched->RemoveEnabledListener(*this);
    }
    m_renderer = nullptr;
}

void FXLODGroup::RendererWatch::OnEnabledChanged() {
    // The place alone could by now belong to another group, so the id goes with it and the manager
    // compares both.
    FXLODGroupManager::NoteRendererSwitched(m_record, m_group);
}

void FXLODGroup::WatchRenderers(uint32_t record) {
    StopWatchingRenderers();
    const auto sets = {&_LOD0Renderers, &_LOD1Renderers, &_LOD2Renderers};
    // Empty handles get no watch, and a renderer listed in two sets gets two. The filling loop
    // below uses the same test, so next cannot run past the array.
    size_t count = 0;
    for (const auto* set : sets) {
        count += static_cast<size_t>(std::ranges::count_if(*set, [](Handle<Renderer> renderer) { return !!renderer; }));
    }
    if (count == 0) {
        return;
    }
    // Each watch is linked into its renderer's list where it lies, so the array is made once at its full size.
    m_watches = std::make_unique<RendererWatch[]>(count);
    size_t next = 0;
    for (const auto* set : sets) {
        for (const Handle<Renderer> renderer : *set) {
            if (renderer) {
                m_watches[next++].Watch(renderer, Id(), record);
            }
        }
    }
}

void FXLODGroup::StopWatchingRenderers() {
    m_watches.reset();
}

void FXLODGroup::Awake() {
    _cachedTransform = GetTransform();
    m_position.Watch(_cachedTransform);
    m_position.PassMovesOn(&FXLODGroupManager::NoteMoved, Id());
    // A group switched on before it woke was registered without a place.
    FXLODGroupManager::NoteMoved(Id());
    for (const auto* set : {&_LOD0Renderers, &_LOD1Renderers, &_LOD2Renderers}) {
        for (const Handle<Renderer> renderer : *set) {
            const Handle<ParticleSystemRenderer> particles = renderer.As<ParticleSystemRenderer>();
            if (!particles) {
                continue;
            }
            if (const Handle<ParticleSystem> system = particles->GetComponent<ParticleSystem>()) {
                // The authored count is read before SetParticleSystems, which touches nothing
                // outside this map, can lower it. A system reached through two sets is kept once,
                // with its first count.
                mParticles.try_emplace(system, system->settings.maxParticles);
            }
        }
    }
}

void FXLODGroup::SetParticleSystems() {
    const int limit = GetMaxParticleLimit();
    for (const auto& [system, authored] : mParticles) {
        if (system) {
            // The cap starts from the authored count, not the current one, so a low quality can be
            // undone: a system authored with 20 gets 5 at quality 0 and 20 again at quality 2,
            // while one with 100 gets 30.
            system->settings.maxParticles = std::min(limit, authored);
        }
    }
}

void FXLODGroup::PlayParticles(bool play) {
    for (const auto& [system, authored] : mParticles) {
        if (system) {
            play ? system->Play() : system->Pause();
        }
    }
}

void FXLODGroup::Register() {
    FXLODGroupManager::instance()->Add(this);
    // The flag pairs one request for the grab pass with one release in OnDisable. SetDisable
    // leaves it set, so the pass stays held until then.
    if (m_NeedGrabPass && !_hasEnableGrabPass) {
        CustomGraphicsSettings::SetEnableGrabPass(true);
        _hasEnableGrabPass = true;
    }
}

void FXLODGroup::OnEnable() {
    SetParticleSystems();
    if (m_AddCullingGroup) {
        SetUpCulling();
        return;
    }
    Register();
}

void FXLODGroup::SetUpCulling() {
    if (!m_CullingGroup) {
        m_CullingGroup = std::make_unique<CullingGroup>();
    }
    m_CullingGroup->SetTargetCamera(Camera::Main());
    // The sphere is placed from the position at this enabling and is not moved later; index 0
    // below is this one sphere.
    m_CullingGroup->SetBoundingSpheres({{GetTransform()->Position() + m_OffsetCenter, m_CullingRadius}});
    // A fresh sphere is invisible until the camera has drawn, so the effect waits for its first sight.
    if (m_CullingGroup->IsVisible(0)) {
        m_isWaitingForSight = false;
        InitStatus();
        return;
    }
    PlayParticles(false);
    m_isWaitingForSight = true;
    m_CullingGroup->onStateChanged = Bind(this, &FXLODGroup::OnCullingChanged);
}

void FXLODGroup::Update() {
    // Systems below wake after this group and start to play, which must wait for the sphere to be seen.
    if (m_isWaitingForSight) {
        for (const auto& [system, authored] : mParticles) {
            if (system && system->IsPlaying()) {
                system->Pause();
            }
        }
    }
}

void FXLODGroup::OnCullingChanged(const CullingGroupEvent& event) {
    // A group that is off, or switched off while pooled, waits for its next enabling.
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (event.hasBecomeVisible()) {
        // The flag must drop along with the play call, or the next Update would pause the systems
        // again.
        m_isWaitingForSight = false;
        PlayParticles(true);
        InitStatus();
    } else if (event.hasBecomeInvisible()) {
        PlayParticles(false);
    }
}

void FXLODGroup::InitStatus() {
    // The guard lets later sightings pass without registering; OnDisable and SetDisable clear it,
    // so the next call after them registers again.
    if (!m_Initialed) {
        Register();
    }
    m_Initialed = true;
}

void FXLODGroup::SetEnable() {
    // m_Initialed is left alone here. If it is still false at the next sighting, InitStatus runs
    // Register, where Add finds the group present and the grab pass can be taken.
    FXLODGroupManager::instance()->Add(this);
    SetParticleSystems();
    if (m_CullingGroup && m_AddCullingGroup) {
        m_CullingGroup->onStateChanged = Bind(this, &FXLODGroup::OnCullingChanged);
    }
}

void FXLODGroup::SetDisable() {
    // Existing is used because instance would create a manager just to remove a group from it.
    if (const Handle<FXLODGroupManager> manager = FXLODGroupManager::Existing()) {
        manager->Remove(this);
    }
    m_Initialed = false;
    // Its culling events would play the switched-off effect and register it again.
    if (m_CullingGroup) {
        m_CullingGroup->onStateChanged = nullptr;
    }
}

void FXLODGroup::OnDisable() {
    m_isWaitingForSight = false;
    if (const Handle<FXLODGroupManager> manager = FXLODGroupManager::Existing()) {
        manager->Remove(this);
    }
    if (_hasEnableGrabPass) {
        CustomGraphicsSettings::SetEnableGrabPass(false);
        _hasEnableGrabPass = false;
    }
    m_Initialed = false;
}

void FXLODGroup::OnDestroy() {
    m_position.Stop();
    if (m_CullingGroup) {
        m_CullingGroup->Dispose();
        m_CullingGroup.reset();
    }
}

void FXLODGroup::SetOwnerMaxLODLevel(OwnerLevel level) {
    // The cap is the best level the owner permits: LOD1 turns a request for LOD0 into LOD1 and
    // leaves LOD2 alone. LODS and None lift it, and an unlisted value keeps the earlier cap.
    switch (level) {
        case OwnerLevel::LOD0:
            _maxLODLevel = eFXLODLevel::LOD0;
            break;
        case OwnerLevel::LOD1:
            _maxLODLevel = eFXLODLevel::LOD1;
            break;
        case OwnerLevel::LOD2:
            _maxLODLevel = eFXLODLevel::LOD2;
            break;
        case OwnerLevel::LODS:
        case OwnerLevel::None:
            _maxLODLevel = eFXLODLevel::None;
            break;
        default:
            return;
    }
    FXLODGroupManager::NoteSettings(*this);
}

eFXLODLevel FXLODGroup::GetTargetLODLevel(eFXLODLevel level) const {
    // The highest number wins, as higher means less detail. With LOD0 requested and no cap,
    // quality 2 gives max(0, 0), which is LOD0, and quality 0 gives max(2, 0), which is LOD2; at
    // quality 1 a cap of LOD2 raises the 1 to 2.
    return TargetLevel(level, _maxLODLevel, static_cast<int>(CustomGraphicsSettings::fxQuality));
}

void FXLODGroup::SetLODLevel(eFXLODLevel level) {
    const eFXLODLevel target = GetTargetLODLevel(level);
    const int t = static_cast<int>(target);
    const auto show = [](const std::vector<Handle<Renderer>>& set, bool enabled) {
        for (const Handle<Renderer> handle : set) {
            if (Renderer* const renderer = handle.Get()) {
                renderer->SetEnabled(enabled);
            }
        }
    };
    // The sets are cumulative: target 1 turns LOD0 off and keeps LOD1 and LOD2 on, and 3 turns all
    // off. The order matters for a renderer listed twice, since the later, wider set decides.
    show(_LOD0Renderers, t == 0);
    show(_LOD1Renderers, t < 2);
    show(_LOD2Renderers, t < 3);
    // The worsened level is stored, not the requested one, and NoteShown copies it from here. That
    // call comes last because switching renderers can mark the record stale through the watches,
    // and it clears the mark.
    _curLODLevel = target;
    FXLODGroupManager::NoteShown(*this);
}

void FXLODGroup::Describe(ClassBuilder<FXLODGroup>& type) {
    using Self = FXLODGroup;
    BRASK_ENUM(eFXLODLevel, LOD0, LOD1, LOD2, None);
    // Both distance settings are bound through their setters, so a script that changes them also
    // updates the manager's record.
    type.Property("OverrideMaxDistance", &Self::OverrideMaxDistance, &Self::SetOverrideMaxDistance, Saved | Scripted)
        .Property("MaxDistance", &Self::MaxDistance, &Self::SetMaxDistance, Saved | Scripted)
        .Field("_LOD0Renderers", &Self::_LOD0Renderers, Saved)
        .Field("_LOD1Renderers", &Self::_LOD1Renderers, Saved)
        .Field("_LOD2Renderers", &Self::_LOD2Renderers, Saved)
        .Field("m_NeedGrabPass", &Self::m_NeedGrabPass, Saved)
        .Field("m_AddCullingGroup", &Self::m_AddCullingGroup, Saved)
        .Field("m_CullingRadius", &Self::m_CullingRadius, Saved)
        .Field("m_OffsetCenter", &Self::m_OffsetCenter, Saved)
        .Property("NeedGrabPass", &Self::NeedGrabPass, Scripted)
        .Property("_curLODLevel", &Self::CurrentLevel, Scripted)
        .Property("_maxLODLevel", &Self::OwnerMaxLevel, Scripted)
        .Property("m_Initialed", &Self::IsInitialed, Scripted)
        .Property("distance", &Self::distance, Scripted)
        .Method("SetEnable", &Self::SetEnable, Scripted)
        .Method("SetDisable", &Self::SetDisable, Scripted)
        .Method("SetOwnerMaxLODLevel", &Self::SetOwnerMaxLODLevel, Scripted)
        .Method("SetLODLevel", &Self::SetLODLevel, Scripted)
        .Method("GetTargetLODLevel", &Self::GetTargetLODLevel, Scripted)
        .Method("GetMaxParticleLimit", &Self::GetMaxParticleLimit, Scripted)
        .Method("CheckIfGrabPassNeeded", &Self::CheckIfGrabPassNeeded, Scripted);
}

}  // namespace Halvar::LOD
