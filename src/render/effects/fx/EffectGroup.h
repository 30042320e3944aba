#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <optional>
#include <vector>

/// One piece of an effect variant: a template placed at a local position. Entries that share an index form one
/// variant.
struct EffectInfo {
    BRASK_RECORD(EffectInfo)

    engine::Handle<engine::GameObject> prefabObj;
    engine::Vector3 pos;
    int index = 0;
};

/// A set of effect variants by index, of which Lua shows one. A variant is made the first time it is shown and kept;
/// the others are hidden. A negative index hides all and locks the group, so that later requests are only recorded,
/// and `kReleaseLock` unlocks it and shows the last one requested.
class EffectGroup : public engine::Behaviour {
    BRASK_CLASS(EffectGroup, engine::Behaviour)

public:
    static constexpr int kReleaseLock = 1000;

    void ChangeEffectIndex(int index);
    /// The instances made for that variant; none (nil to scripts) when it was never shown.
    std::optional<std::vector<engine::Handle<engine::GameObject>>> GetEffects(int index) const;

    std::vector<EffectInfo> mEffects;
    bool m_lockExecute = false;
    int m_index = -1;

private:
    void Show(int index);

    engine::OrderedMap<int, std::vector<engine::Handle<engine::GameObject>>> _mInstances;
};
