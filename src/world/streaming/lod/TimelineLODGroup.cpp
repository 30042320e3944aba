/*
 * Settles an effect's detail a single time from the effect quality setting. The editor action
 * walks the hierarchy and fills the saved lists and the grab-pass flag; at run time `Start` only
 * reads them, switching layer roots and capping particle systems. If the grab pass is needed,
 * `Start` requests it and `OnDestroy` withdraws that request.
 */
#include "world/streaming/lod/TimelineLODGroup.h"

#include "engine/base/Text.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "world/streaming/lod/FXLODGroup.h"

#include <algorithm>

using namespace engine;
using Halvar::SRP::CustomGraphicsSettings;

void TimelineLODGroup::Start() {
    const int quality = static_cast<int>(CustomGraphicsSettings::fxQuality);
    const auto activate = [](const std::vector<Handle<Transform>>& roots, bool active) {
        for (const Handle<Transform> root : roots) {
            if (root) {
                root->GetGameObject()->SetActive(active);
            }
        }
    };
    // Layers add up instead of replacing each other: quality 2 shows all three, 1 shows lod1 and
    // lod2, and 0 leaves lod2 alone.
    activate(lod0RootList, quality > 1);
    activate(lod1RootList, quality > 0);
    activate(lod2RootList, quality >= 0);
    const int limit = Halvar::LOD::FXLODGroup::GetMaxParticleLimit();
    for (const Handle<ParticleSystem> system : ParticleList) {
        if (system) {
            // The limit can only lower a system's own count: with a limit of 50, 200 becomes 50
            // while 30 stays 30.
            system->settings.maxParticles = std::min(limit, system->settings.maxParticles);
        }
    }
    // `_hasEnableGrabPass` records that this instance made the request, so `OnDestroy` does not
    // switch off a pass it never asked for.
    if (m_NeedGrabPass && !_hasEnableGrabPass) {
        CustomGraphicsSettings::SetEnableGrabPass(true);
        _hasEnableGrabPass = true;
    }
}

void TimelineLODGroup::OnDestroy() {
    if (_hasEnableGrabPass) {
        CustomGraphicsSettings::SetEnableGrabPass(false);
        _hasEnableGrabPass = false;
    }
}

void TimelineLODGroup::ExecuteEditorAction() {
    // Emptying the lists first makes a second run rebuild them, so renamed or removed nodes drop
    // out.
    lod0RootList.clear();
    lod1RootList.clear();
    lod2RootList.clear();
    const auto addOnce = [](std::vector<Handle<Transform>>& list, Handle<Transform> node) {
        if (std::find(list.begin(), list.end(), node) == list.end()) {
            list.push_back(node);
        }
    };
    for (const Handle<Transform> node : GetComponentsInChildren<Transform>(true)) {
        // The whole name must match once trimmed and lowercased: " LOD0 " counts as a layer,
        // "lod0_smoke" does not.
        const std::string name = Text::ToLower(Text::Trim(node->GetGameObject()->Name()));
        if (name == "lod0") {
            addOnce(lod0RootList, node);
        } else if (name == "lod1") {
            addOnce(lod1RootList, node);
        } else if (name == "lod2") {
            addOnce(lod2RootList, node);
        }
    }
    ParticleList = GetComponentsInChildren<ParticleSystem>(true);
    for (const Handle<Halvar::LOD::FXLODGroup> group : GetComponentsInChildren<Halvar::LOD::FXLODGroup>(true)) {
        DestroyImmediate(Handle<Object>(group));
    }
    // The result is saved and `Start` does not look at the renderers again, so run this action
    // anew after changing the renderers below.
    m_NeedGrabPass = Halvar::LOD::FXLODGroup::CheckIfGrabPassNeeded(GetComponentsInChildren<Renderer>(true));
}

void TimelineLODGroup::Describe(ClassBuilder<TimelineLODGroup>& type) {
    type.Field("lod0RootList", &TimelineLODGroup::lod0RootList, Saved)
        .Field("lod1RootList", &TimelineLODGroup::lod1RootList, Saved)
        .Field("lod2RootList", &TimelineLODGroup::lod2RootList, Saved)
        .Field("ParticleList", &TimelineLODGroup::ParticleList, Saved)
        .Field("m_NeedGrabPass", &TimelineLODGroup::m_NeedGrabPass, Saved);
}
