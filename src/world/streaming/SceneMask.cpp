/*
 * Runs a timed darkening as a coroutine that moves the mask's alpha each frame, and changes render
 * queues so that whitelisted objects draw after the mask. The whitelist lasts between darkenings,
 * while the materials list is working storage that the methods refill for the objects they are
 * about to lift or restore. What it holds when the fade ends is what gets its queue back, so a
 * method that changes it during a darkening has to leave the lifted materials in it.
 */
#include "world/streaming/SceneMask.h"

#include "core/CoroutineManager.h"
#include "core/Debugger.h"
#include "engine/graphics/Shader.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

#include <algorithm>

using namespace engine;

void SceneMask::Start() {
    m_renderer = GetComponent<Renderer>();
    if (m_renderer) {
        material = m_renderer->SharedMaterial();
        if (material) {
            material->SetRenderQueue(kMaskQueue);
        }
    }
    materials.clear();
}

void SceneMask::Collect(GameObject& object, bool includeInactive, std::vector<Handle<Material>>& into) {
    for (const Handle<Renderer> renderer : object.GetComponentsInChildren<Renderer>(includeInactive)) {
        // A particle renderer gives only its single main material; other renderers give all of
        // theirs.
        if (renderer.As<ParticleSystemRenderer>()) {
            into.push_back(renderer->GetMaterial());
            continue;
        }
        const std::vector<Handle<Material>>& own = renderer->GetMaterials();
        into.insert(into.end(), own.begin(), own.end());
    }
}

void SceneMask::LiftListed() {
    for (const Handle<Material> listed : materials) {
        if (listed) {
            listed->SetRenderQueue(kLiftedQueue);
        }
    }
}

void SceneMask::RestoreListed() {
    for (const Handle<Material> listed : materials) {
        if (listed && listed->GetShader()) {
            // The queue returns to the shader's own value, since no earlier value of the material
            // is recorded.
            listed->SetRenderQueue(listed->GetShader()->GetRenderQueue());
        }
    }
}

// Ramps up over fadeTime, holds, and ramps down to reach zero at totalTime. With totalTime 2,
// fadeTime 0.5 and a full alpha of 1, t = 0.25 gives 0.5, t = 1 gives 1 and t = 1.75 gives 0.5.
// Past the end the ramp turns negative, which the clamp makes 0.
float SceneMask::AlphaAt(float t) const {
    const float full = maskColor.a;
    // Keeps the divisor above zero when there is no fade time.
    const float fade = fadeTime > 0 ? fadeTime : 1;
    float alpha = full;
    if (t < fadeTime) {
        alpha = full * t / fade;
    } else if (t > totalTime - fadeTime) {
        alpha = full * (totalTime - t) / fade;
    }
    return std::clamp(alpha, 0.0f, std::max(full, 0.0f));
}

void SceneMask::StartToBlack(float time) {
    if (isBlack) {
        // The running coroutine reads totalTime each frame, so adding to it is enough: 2 seconds
        // followed by a call with 3 make 5, counted from the first start.
        totalTime += time;
        return;
    }
    // Has to be set before FlushWhitelist, which does nothing while it is false.
    isBlack = true;
    if (m_renderer) {
        m_renderer->SetEnabled(true);
    }
    totalTime = time;
    timeCount = 0;
    materials.clear();
    FlushWhitelist();
    CoroutineManager::StartCoroutine(Fade());
}

Routine SceneMask::Fade() {
    if (!material) {
        co_return;
    }
    while (timeCount < totalTime) {
        timeCount += Time::DeltaTime();
        if (!material) {
            co_return;
        }
        material->SetColor(propertyID, maskColor.WithAlpha(AlphaAt(timeCount)));
        co_await NextFrame();
    }
    if (m_renderer) {
        m_renderer->SetEnabled(false);
    }
    RestoreListed();
    isBlack = false;
}

void SceneMask::AddWhitelist(Handle<GameObject> obj) {
    try {
        if (isBlack && obj) {
            Collect(*obj, false, materials);
            LiftListed();
        }
        // Kept outside a darkening too, so that the next StartToBlack lifts it.
        whitelist.push_back(obj);
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
    }
}

// The object's materials are restored first and the remaining objects lifted afterwards, so a
// material it shares with one of them ends up lifted again.
void SceneMask::RemoveWhitelist(Handle<GameObject> obj) {
    if (isBlack && obj) {
        materials.clear();
        Collect(*obj, false, materials);
        RestoreListed();
    }
    materials.clear();
    std::erase(whitelist, obj);
    // The objects still listed stay lifted, and are restored when the fade ends.
    FlushWhitelist();
}

void SceneMask::ClearWhitlist() {
    if (isBlack) {
        materials.clear();
        for (const Handle<GameObject> listed : whitelist) {
            if (listed) {
                // Inactive children are included here, unlike when lifting, so that parts switched
                // off since they were lifted are restored as well.
                Collect(*listed, true, materials);
            }
        }
        RestoreListed();
    }
    whitelist.clear();
    materials.clear();
}

void SceneMask::FlushWhitelist() {
    if (!isBlack || whitelist.empty()) {
        return;
    }
    materials.clear();
    for (const Handle<GameObject> listed : whitelist) {
        if (listed) {
            Collect(*listed, false, materials);
        }
    }
    LiftListed();
}

void SceneMask::Describe(ClassBuilder<SceneMask>& type) {
    type.Field("whitelist", &SceneMask::whitelist, Saved | Scripted)
        .Field("maskColor", &SceneMask::maskColor, Saved | Scripted)
        .Field("totalTime", &SceneMask::totalTime, Saved | Scripted)
        .Field("fadeTime", &SceneMask::fadeTime, Saved | Scripted)
        .Field("isBlack", &SceneMask::isBlack, Scripted)
        .Field("timeCount", &SceneMask::timeCount, Scripted)
        .Method("StartToBlack", &SceneMask::StartToBlack, Scripted)
        .Method("AddWhitelist", &SceneMask::AddWhitelist, Scripted)
        .Method("RemoveWhitelist", &SceneMask::RemoveWhitelist, Scripted)
        .Method("ClearWhitlist", &SceneMask::ClearWhitlist, Scripted)
        .Method("FlushWhitelist", &SceneMask::FlushWhitelist, Scripted)
        .Method("Test", &SceneMask::Test, Scripted);
}
