#pragma once

#include "core/lifetime/IPoolReset.h"
#include "engine/animation/StateMachineBehaviour.h"

/// The base of the game's state behaviours. They are no components, so their `Character` resets them for the pool.
class TRStateBehaviour : public engine::StateMachineBehaviour, public IPoolReset {
    BRASK_CLASS(TRStateBehaviour, engine::StateMachineBehaviour)

public:
    void PoolReset() override {}
    void PoolReuse() override {}
    void LuaReuse() override {}
};

inline void TRStateBehaviour::Describe(engine::ClassBuilder<TRStateBehaviour>&) {}
