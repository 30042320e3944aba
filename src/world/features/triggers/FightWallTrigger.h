#pragma once

#include "engine/physics/Collision.h"
#include "engine/scene/Behaviour.h"

/// An invisible wall that shows a ripple where the player touches it: on touching, and again while the player moves
/// along it, at most once every `CD` seconds. Each ripple shows for 2 s.
class FightWallTrigger : public engine::Behaviour, public engine::ITriggerListener {
    BRASK_CLASS(FightWallTrigger, engine::Behaviour)

public:
    static constexpr float kShowSeconds = 2;

    engine::Handle<engine::GameObject> effect;
    float CD = 1.5f;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void hideEffect();

protected:
    void Start() override;
    void Update() override;

private:
    void ShowAt(const engine::Vector3& position);

    bool m_enable = false;
    engine::Vector3 m_position;
    float m_timer = 0;
    bool m_openCD = false;
};
