#pragma once

#include "engine/scene/Behaviour.h"

class AdapterMgr;

/// Enlarges a background, once, so that it covers a very wide or very tall screen. It waits for an `AdapterMgr`.
class AdapterUIBg : public engine::Behaviour {
    BRASK_CLASS(AdapterUIBg, engine::Behaviour)

public:
    engine::Vector2 m_Size;           ///< What it was drawn for; zero for the usual size.
    bool m_bChangeSizeDelta = false;  ///< Its rectangle grows, in place of its scale.

protected:
    void Awake() override { Init(); }

private:
    void Init();
    float Growth(const AdapterMgr& manager) const;
};
