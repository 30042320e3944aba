/*
 * Pushes one sorting number to whatever draws the effect. In EffectDepth, Awake, Excute and both
 * setters end in _ChangeSortingOrder, which writes the sum of the two stored orders.
 * EffectSortingOrders works independently of it and writes its number once, in Start.
 */
#include "render/effects/fx/EffectDepth.h"

#include "engine/canvas/Canvas.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/GameObject.h"

using namespace engine;

void EffectDepth::SetOrder(int order) {
    // Repeating the same order therefore does not reach renderers added since; SetBaseOrder or
    // Excute does.
    if (order == m_order) {
        return;
    }
    m_order = order;
    _ChangeSortingOrder();
}

void EffectDepth::SetBaseOrder(int value) {
    m_baseOrder = value;
    _ChangeSortingOrder();
}

void EffectDepth::_ChangeSortingOrder() {
    // A base of 10 and an own order of 3 give 13.
    const int order = m_baseOrder + m_order;
    if (IsRenderer) {
        // The flag takes in inactive children too, so they already have the right order when they
        // are switched on.
        for (const auto& renderer : GetComponentsInChildren<Renderer>(true)) {
            renderer->SetSortingOrder(order);
        }
        return;
    }
    Handle<Canvas> canvas = GetComponent<Canvas>();
    if (!canvas) {
        canvas = GetGameObject()->AddComponent<Canvas>();
    }
    // A nested canvas sorts with its parent unless it overrides, so the order below would
    // otherwise have no effect.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
}

void EffectSortingOrders::Start() {
    for (const auto& renderer : GetComponentsInChildren<MeshRenderer>()) {
        renderer->SetSortingOrder(m_sortingOrder);
    }
}

void EffectDepth::Describe(ClassBuilder<EffectDepth>& type) {
    type.Name("EffectDepth")
        .Field("IsRenderer", &EffectDepth::IsRenderer, Saved | Scripted)
        .Field("m_baseOrder", &EffectDepth::m_baseOrder, Saved | Scripted)
        .Property("Order", &EffectDepth::GetOrder, &EffectDepth::SetOrder, Saved | Scripted)
        .Method("SetBaseOrder", &EffectDepth::SetBaseOrder, Scripted)
        .Method("Excute", &EffectDepth::Excute, Scripted);
}

void EffectSortingOrders::Describe(ClassBuilder<EffectSortingOrders>& type) {
    type.Name("EffectSortingOrders").Field("m_sortingOrder", &EffectSortingOrders::m_sortingOrder, Saved | Scripted);
}
