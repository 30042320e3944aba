/*
 * Prepares pooled gears for another use. One component clears the static mark on the renderers
 * below it when it starts. The other records its local pose and its children's active flags once,
 * through Init, and writes them back whenever PoolReuse runs. The flag m_isInit protects that
 * first record from whatever the unit goes through later.
 */
#include "world/features/gears/GearPoolReset.h"

#include "engine/graphics/Renderer.h"
#include "engine/graphics/StaticBatchingUtility.h"
#include "engine/scene/GameObject.h"

using namespace engine;

void GearPoolReset::Start() {
    for (const Handle<Renderer> renderer : GetComponentsInChildren<Renderer>(true)) {
        StaticBatchingUtility::SetStatic(renderer->GetGameObject(), false);
    }
}

void GearUnitPoolReset::Init() {
    // A second pass would record the pose of that moment and list the children twice.
    if (m_isInit) {
        return;
    }
    m_isInit = true;
    const Transform& transform = *GetTransform();
    m_localPosition = transform.LocalPosition();
    m_localEulerAngles = transform.LocalEulerAngles();
    for (Transform* child : transform.Children()) {
        m_children.push_back({child->GetGameObject(), child->GetGameObject()->ActiveSelf()});
    }
}

void GearUnitPoolReset::PoolReuse() {
    GetTransform()->SetLocalPosition(m_localPosition);
    GetTransform()->SetLocalEulerAngles(m_localEulerAngles);
    for (const Child& child : m_children) {
        // Children whose handle no longer holds an object are skipped.
        if (child.object) {
            child.object->SetActive(child.isActive);
        }
    }
}

void GearPoolReset::Describe(ClassBuilder<GearPoolReset>& type) {
    type.Method("PoolReset", &GearPoolReset::PoolReset, Scripted)
        .Method("PoolReuse", &GearPoolReset::PoolReuse, Scripted)
        .Method("LuaReuse", &GearPoolReset::LuaReuse, Scripted);
}

void GearUnitPoolReset::Describe(ClassBuilder<GearUnitPoolReset>& type) {
    type.Method("Init", &GearUnitPoolReset::Init, Scripted)
        .Method("PoolReset", &GearUnitPoolReset::PoolReset, Scripted)
        .Method("PoolReuse", &GearUnitPoolReset::PoolReuse, Scripted)
        .Method("LuaReuse", &GearUnitPoolReset::LuaReuse, Scripted);
}
