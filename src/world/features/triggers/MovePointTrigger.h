#pragma once

#include "engine/physics/Collision.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"

/// A task point: when the local player reaches it, the task and side-story scripts hear of it with the point's ids.
/// Its sphere collider is made a trigger. It finds the two script functions once the Lua host exists, trying again
/// every 0.5 s until then.
class MovePointTrigger : public engine::Behaviour, public engine::ITriggerListener {
    BRASK_CLASS(MovePointTrigger, engine::Behaviour)

public:
    static constexpr float kRetrySeconds = 0.5f;

    int mTaskID = 0;
    int mStep = 0;
    int mTaskType = 0;

    void OnTriggerEnter(engine::Collider& other) override;
    /// Resolves what is not resolved yet.
    void ResolveFunctions();

protected:
    void Start() override;

private:
    engine::LuaFunction mTaskMovePointTrigger;
    engine::LuaFunction mAnecdoteTaskMovePointTrigger;
};
