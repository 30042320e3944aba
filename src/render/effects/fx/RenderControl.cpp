/*
 * Keeps a register of renderers by the object they belong to, filled either by searching the
 * object or from a given list. In both cases the first registration of an object stands until it
 * is removed or PoolReset clears the register. EffectActiveNotDestroy is separate and ties an
 * object's life to its being enabled.
 */
#include "render/effects/fx/RenderControl.h"

#include "engine/base/Log.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/GameObject.h"

#include <string>

using namespace engine;

void RenderControl::AddRenderByObj(Handle<GameObject> object) {
    if (!object) {
        return;
    }
    std::vector<Handle<Renderer>> renderers;
    // Searches active children only, so renderers on inactive ones are not registered.
    for (const auto& renderer : object->GetComponentsInChildren<Renderer>()) {
        renderers.emplace_back(renderer);
    }
    // An object without renderers leaves no entry, so it can be added again once it has some.
    if (renderers.empty() || m_rendersDic.TryGet(object)) {
        return;
    }
    m_isSet = true;
    m_rendersDic.insert_or_assign(object, std::move(renderers));
    Log::Info(std::to_string(m_rendersDic.size()));
}

// Unlike AddRenderByObj, this stores the list as given, even an empty one.
void RenderControl::AddRenderByAry(Handle<GameObject> object, const std::vector<Handle<Renderer>>& sRenderAry) {
    if (m_rendersDic.TryGet(object)) {
        return;
    }
    m_isSet = true;
    m_rendersDic.insert_or_assign(object, sRenderAry);
}

void RenderControl::RemoveRenderByObj(Handle<GameObject> object) {
    m_rendersDic.erase(object);
}

void RenderControl::PoolReset() {
    // The flag is set by the first successful add; before that there is nothing to clear.
    if (m_isSet) {
        m_rendersDic.clear();
    }
}

// Switching the object off destroys it, so it cannot be hidden and shown again.
void EffectActiveNotDestroy::OnDisable() {
    Destroy(GetGameObject());
}

void RenderControl::Describe(ClassBuilder<RenderControl>& type) {
    type.Method("AddRenderByObj", &RenderControl::AddRenderByObj, Scripted)
        .Method("AddRenderByAry", &RenderControl::AddRenderByAry, Scripted)
        .Method("RemoveRenderByObj", &RenderControl::RemoveRenderByObj, Scripted)
        .Method("LuaReuse", &RenderControl::LuaReuse, Scripted);
}

void EffectActiveNotDestroy::Describe(ClassBuilder<EffectActiveNotDestroy>& /*type*/) {}
