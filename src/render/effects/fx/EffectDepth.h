#pragma once

#include "engine/scene/Behaviour.h"

/// Sets the draw order of an effect shown among UI screens: base order plus own order, on every renderer under the
/// object, or on a canvas of the object that overrides the sorting.
class EffectDepth : public engine::Behaviour {
    BRASK_CLASS(EffectDepth, engine::Behaviour)

public:
    int GetOrder() const { return m_order; }
    /// Re-applies only when the value changes.
    void SetOrder(int order);
    /// Always re-applies.
    void SetBaseOrder(int value);
    void Excute() { _ChangeSortingOrder(); }

    bool IsRenderer = true;  ///< Renderers; else a canvas.
    int m_baseOrder = 0;

protected:
    void Awake() override { _ChangeSortingOrder(); }

private:
    void _ChangeSortingOrder();

    int m_order = 0;
};

/// Gives every active mesh renderer under the object one sorting order when it starts.
class EffectSortingOrders : public engine::Behaviour {
    BRASK_CLASS(EffectSortingOrders, engine::Behaviour)

public:
    int m_sortingOrder = 2;

protected:
    void Start() override;
};
