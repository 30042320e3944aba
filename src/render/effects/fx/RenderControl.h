#pragma once

#include "core/lifetime/IPoolReset.h"
#include "engine/base/OrderedMap.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace engine {
class Renderer;
}

/// Keeps a table of objects and their renderers for Lua, emptied when the object goes back to its pool.
class RenderControl : public engine::Behaviour, public IPoolReset {
    BRASK_CLASS(RenderControl, engine::Behaviour)

public:
    /// The object's active renderers; nothing when it has none or has an entry already.
    void AddRenderByObj(engine::Handle<engine::GameObject> object);
    void AddRenderByAry(engine::Handle<engine::GameObject> object,
                        const std::vector<engine::Handle<engine::Renderer>>& sRenderAry);
    void RemoveRenderByObj(engine::Handle<engine::GameObject> object);

    void PoolReset() override;
    void PoolReuse() override {}
    void LuaReuse() override {}

    engine::OrderedMap<engine::Handle<engine::GameObject>, std::vector<engine::Handle<engine::Renderer>>> m_rendersDic;
    bool m_isSet = false;
};

/// Destroys its object when it is disabled, so that an effect switched off is not kept.
class EffectActiveNotDestroy : public engine::Behaviour {
    BRASK_CLASS(EffectActiveNotDestroy, engine::Behaviour)

protected:
    void OnDisable() override;
};
