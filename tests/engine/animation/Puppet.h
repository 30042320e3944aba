#pragma once

#include <gmock/gmock.h>

#include <functional>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace test {

/// Writes down the events and state callbacks that reach its object, and has fields to animate.
class Witness : public engine::Behaviour {
    BRASK_CLASS(Witness, engine::Behaviour)

public:
    void Note(std::string line);
    /// The lines since the last call.
    std::vector<std::string> Take() { return std::exchange(m_lines, {}); }
    void OnAnimated() override { ++animatedCount; }

    std::function<void()> reaction;  ///< Runs after each line.
    engine::Color tint = {1, 1, 1, 1};
    int count = 0;
    int animatedCount = 0;

private:
    void Ping() { Note("ping"); }
    void TakeInt(int number);
    void TakeFloat(float number);
    void TakeEvent(const engine::AnimationEvent& event);

    std::vector<std::string> m_lines;
};

/// Tells the object's `Witness` "+label" on entering and "-label" on leaving.
class StateWitness : public engine::StateMachineBehaviour {
    BRASK_CLASS(StateWitness, engine::StateMachineBehaviour)

public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo&, int) override { ++updateCount; }
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnDisable() override { ++disableCount; }

    std::string label;
    int updateCount = 0;
    int disableCount = 0;
};

/// A root with an Arm at (0, 1, 0), its Hand 1 further along x, and a Leg at the origin. The clips are:
///
///     Slide  1 s, loops   Arm and Leg go from x = 0 to x = 4
///     Lift   2 s          Arm and Leg go from y = 10 to y = 20
///     Bend   1 s          Arm is turned 90 degrees about z
class Puppet : public test::FreshSceneTest {
protected:
    Puppet();

    /// Packs the controller, and puts a puppet that runs it in the scene.
    engine::Animator& Spawn(std::string_view controller);
    engine::Vector3 PlaceOf(std::string_view path) const { return root->GetTransform()->Find(path)->Position(); }
    bool IsIn(std::string_view state, int layer = 0) const;
    static void RunFrames(int count, double seconds);

    PackedContent content;
    engine::Handle<engine::GameObject> root;
    engine::Handle<Witness> witness;
};

}  // namespace test
