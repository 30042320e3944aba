/*
 * Switches depth of field on and off in the profiles of the manager's volumes, and starts fades of
 * their height fog. Requests share a static list and a counter: Awake and OnDestroy keep the list,
 * OnEnable takes the next number, and SetMWDepthOfField compares the numbers when a request ends,
 * to find its successor. The manager's `m_AddFunc` calls AddFunc, which applies an enabled depth
 * request again. FadeToFog works apart from this and leaves the changes over time to tweens.
 */
#include "render/post/drivers/MWDepthForCamera.h"

#include "core/Debugger.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "render/post/core/PostProcessManager.h"
#include "render/post/core/PostProcessVolume.h"
#include "render/post/effects/MWDepthOfField.h"
#include "render/post/effects/MWHeightFog.h"

#include <algorithm>

using namespace engine;
using namespace PostProcessing;

namespace BraskEngine {

std::vector<Handle<MWDepthForCamera>> MWDepthForCamera::_mList;
// Only counts up, so a newer enable has the higher number and two enabled requests do not tie.
int MWDepthForCamera::_index = 0;

void MWDepthForCamera::Awake() {
    _mList.emplace_back(this);
    PostProcessManager::instance().m_AddFunc += Bind(this, &MWDepthForCamera::AddFunc);
    bAdd = true;
}

// Also called by SetMWDepthOfField for a request that takes over, which thereby gets a fresh
// number: with A at 1, B at 2 and a single volume, disabling B puts A at 3.
void MWDepthForCamera::OnEnable() {
    m_index = ++_index;
    if (!IsForFog) {
        SetMWDepthOfField(true);
    }
}

void MWDepthForCamera::OnDisable() {
    if (!IsForFog) {
        SetMWDepthOfField(false);
    }
}

// A destroyed request must leave both the list and the delegate, or the manager would go on
// calling it.
void MWDepthForCamera::OnDestroy() {
    std::erase(_mList, Handle<MWDepthForCamera>(this));
    if (bAdd) {
        PostProcessManager::instance().m_AddFunc -= Bind(this, &MWDepthForCamera::AddFunc);
    }
    bAdd = false;
}

void MWDepthForCamera::AddFunc() {
    // A fog request only fades fog; giving the new volume depth of field would blur it for good.
    if (IsActiveAndEnabled() && !IsForFog) {
        SetMWDepthOfField(true);
    }
    Debugger::Log("MWDepthForCamera Log AddFunc: {0} {1} {2}", GetGameObject()->Name(), IsActiveAndEnabled(), m_index);
}

// `self` is left out explicitly because it may still count as enabled, as when Preheat calls
// OnDisable directly.
MWDepthForCamera* MWDepthForCamera::LatestOtherRequest(const MWDepthForCamera& self) {
    MWDepthForCamera* latest = nullptr;
    for (const Handle<MWDepthForCamera>& request : _mList) {
        // Only depth requests take over: a fog request that was enabled later would never give the blur back.
        if (!request || request.Get() == &self || request->IsForFog || !request->IsActiveAndEnabled()) {
            continue;
        }
        if (!latest || request->m_index > latest->m_index) {
            latest = request.Get();
        }
    }
    return latest;
}

void MWDepthForCamera::WriteValues(MWDepthOfField& settings) const {
    // Needed for settings that an earlier release switched off; new values alone would not bring
    // the effect back.
    settings.active = true;
    settings.focusDistance.Override(m_focusDistance);
    settings.focusRange.Override(m_focusRange);
    settings.bokehRadius.Override(m_bokehRadius);
    settings.nearBlend.Override(m_nearBlend);
}

void MWDepthForCamera::SetMWDepthOfField(bool enable) {
    Debugger::Log("MWDepthForCamera Log SetMWDepthOfField: {0} {1} {2}", GetGameObject()->Name(), enable, m_index);
    // A copy, since a handing over below walks the list again.
    const std::vector<Handle<PostProcessVolume>> volumes = PostProcessManager::instance().Volumes();
    for (const Handle<PostProcessVolume>& volume : volumes) {
        if (!volume) {
            continue;
        }
        MWDepthOfField* settings = nullptr;
        const bool found = volume->profile()->TryGetSettings(settings);
        if (found && enable) {
            WriteValues(*settings);
        } else if (!found && enable) {
            MWDepthOfField& added = volume->profile()->AddSettings<MWDepthOfField>();
            // New settings start switched off, and would never render.
            added.enabled.Override(true);
            WriteValues(added);
        } else if (found) {
            if (MWDepthForCamera* other = LatestOtherRequest(*this)) {
                other->OnEnable();
            } else {
                // The settings stay in the profile with their values and are only made inactive,
                // so the next request finds them and adds none.
                settings->active = false;
            }
        } else {
            break;
        }
    }
}

void MWDepthForCamera::FadeToFog(bool enable) {
    const float from = enable ? 0.0f : 1.0f;
    const float to = enable ? 1.0f : 0.0f;
    const float duration = enable ? StartTime : EndTime;
    for (const Handle<PostProcessVolume>& volume : PostProcessManager::instance().Volumes()) {
        MWHeightFog* settings = nullptr;
        // Volumes without height fog are passed over; unlike depth of field, it is not added to
        // them.
        if (!volume || !volume->profile()->TryGetSettings(settings)) {
            continue;
        }
        const Handle<MWHeightFog> fog(settings);
        // With a present height of 10 and `m_FogHeight_FromTo` at (2, 30), fading in runs from 10
        // to 30 as t goes from 0 to 1, and fading back from 30 to 2 as t goes from 1 to 0.
        // Density, fall-off and colour use their stored ends both ways, not their present values.
        const Vector2 height{enable ? settings->m_FogHeight.value : settings->m_FogHeight_FromTo.value.x,
                             settings->m_FogHeight_FromTo.value.y};
        const Vector2 density = settings->m_FogDensity_FromTo.value;
        const Vector2 fallOff = settings->m_FogHeightFallOff_FromTo.value;
        const Color colorFrom = settings->m_FogColorFrom.value;
        const Color colorTo = settings->m_FogColorTo.value;
        // The ends are captured by value, so changing the profile's from and to values during a
        // fade does not alter it.
        Tweens::Between<float>(
            from, to, duration, Bind(fog, [fog, height, density, fallOff, colorFrom, colorTo](float t) {
                // Unclamped, as the tween's easing may overshoot.
                MWHeightFog& target = *fog;
                target.m_FogHeight.value = height.x + (height.y - height.x) * t;
                target.m_FogDensity.value = density.x + (density.y - density.x) * t;
                target.m_FogHeightFallOff.value = fallOff.x + (fallOff.y - fallOff.x) * t;
                target.m_FogColor.value = {
                    colorFrom.r + (colorTo.r - colorFrom.r) * t, colorFrom.g + (colorTo.g - colorFrom.g) * t,
                    colorFrom.b + (colorTo.b - colorFrom.b) * t, colorFrom.a + (colorTo.a - colorFrom.a) * t};
            }));
        settings->active = true;
    }
}

// `m_index` is not saved: it only orders the enables of one run.
void MWDepthForCamera::Describe(ClassBuilder<MWDepthForCamera>& type) {
    type.Name("MWDepthForCamera")
        .Field("IsForFog", &MWDepthForCamera::IsForFog, Saved | Scripted)
        .Field("StartTime", &MWDepthForCamera::StartTime, Saved | Scripted)
        .Field("EndTime", &MWDepthForCamera::EndTime, Saved | Scripted)
        .Field("m_focusDistance", &MWDepthForCamera::m_focusDistance, Saved | Scripted)
        .Field("m_focusRange", &MWDepthForCamera::m_focusRange, Saved | Scripted)
        .Field("m_bokehRadius", &MWDepthForCamera::m_bokehRadius, Saved | Scripted)
        .Field("m_nearBlend", &MWDepthForCamera::m_nearBlend, Saved | Scripted)
        .Field("m_index", &MWDepthForCamera::m_index, Scripted)
        .Method("SetMWDepthOfField", &MWDepthForCamera::SetMWDepthOfField, Scripted)
        .Method("FadeToFog", &MWDepthForCamera::FadeToFog, Scripted);
}

}  // namespace BraskEngine
