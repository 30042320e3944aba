/*
 * Plays a small family of objects through each combination of a callback, a victim, a way to
 * destroy it and a moment for closing the Lua state. `Kin` passes the name of each callback to
 * Lua, `PlayFamily` builds, runs and tears down one such play, and the test loops over the
 * combinations. Each play must end with no live objects, since the next one starts in the same
 * scene.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace Kinship {

using namespace engine;

/// Hands each of its callbacks, and each frame of a routine, to a Lua function.
class Kin : public Behaviour {
    BRASK_CLASS(Kin, Behaviour)

public:
    Routine EachFrame() {
        while (true) {
            // The wait comes first, so "Routine" is reported from a later resume and not from the
            // StartRoutine call itself.
            co_await NextFrame();
            during("Routine");
        }
    }

    Action<std::string> during;

protected:
    void Awake() override { during("Awake"); }
    void OnEnable() override { during("OnEnable"); }
    void Start() override { during("Start"); }
    void FixedUpdate() override { during("FixedUpdate"); }
    void Update() override { during("Update"); }
    void LateUpdate() override { during("LateUpdate"); }
    void OnDisable() override { during("OnDisable"); }
    void OnDestroy() override { during("OnDestroy"); }
};

void Kin::Describe(ClassBuilder<Kin>& type) {
    type.Field("during", &Kin::during, Scripted);
}

// Parents the object before adding the component, so that `Kin` starts out under an inactive
// parent and Awake waits for the activation.
Handle<Kin> AddKin(const char* name, Handle<GameObject> parent) {
    const Handle<GameObject> object = GameObject::Create(name);
    if (parent) {
        object->GetTransform()->SetParent(parent->GetTransform());
    }
    return object->AddComponent<Kin>();
}

/// A script that holds the whole family destroys `victim` from `self`'s `when`; the family is then torn down, with
/// the state closed first when `closeFirst` says so.
void PlayFamily(const char* when, const char* victim, const char* destroy, bool closeFirst) {
    const test::LuaSnippets lua;
    const Handle<GameObject> root = GameObject::Create("parent");
    // Stays inactive until the script has set `during`; otherwise Awake and OnEnable would pass
    // before Lua could act on them.
    root->SetActive(false);
    const Handle<Kin> parent = root->AddComponent<Kin>();
    const Handle<Kin> self = AddKin("self", root);
    const Handle<Kin> sibling = AddKin("sibling", root);
    lua.SetGlobal("parent", parent);
    lua.SetGlobal("self", self);
    lua.SetGlobal("sibling", sibling);
    // The arguments fill the `{}` in order and `{{` yields one brace: "self", "Update" and
    // "Destroy" give `local victim = self` and a call of `Engine.Object.Destroy(victim)` on
    // "Update".
    lua.Run(fmt::format(R"(
        family = {{parent, self, sibling, parent.gameObject, self.gameObject, sibling.gameObject, self.transform}}
        local victim = {}
        self.during = function(callback)
            if callback == "{}" then Engine.Object.{}(victim) end
        end
        sibling.during = function() assert(#family == 7) end)",
                        victim, when, destroy));

    root->SetActive(true);
    // Awake or OnEnable may already have destroyed `self` during the activation above.
    if (self) {
        self->StartRoutine(self->EachFrame());
    }
    engine::FrameLoop::RunFrame(0.02);
    if (closeFirst) {
        lua.Lua().Close();
    }
    DestroyImmediate(root);
    // A Destroy called from the teardown's own OnDisable or OnDestroy gets this frame to finish
    // before the count.
    engine::FrameLoop::RunFrame(0.02);

    EXPECT_EQ(LiveObjectCount(), 0);
    if (!closeFirst) {
        lua.Run(R"(
            for _, member in ipairs(family) do
                assert(not Engine.IsAlive(member))
                assert(not pcall(function() return member.name end))
            end)");
    }
}

TEST(Destruction, ScriptsMayDestroyAnyOfAFamilyFromAnyCallbackWhileHoldingItAll) {
    const test::FreshScene fresh;
    // Nine callbacks, four victims, two ways to destroy and two closing moments make 144 plays.
    for (const char* when :
         {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "Routine", "LateUpdate", "OnDisable", "OnDestroy"}) {
        for (const char* victim : {"self", "self.gameObject", "sibling.gameObject", "parent.gameObject"}) {
            for (const char* destroy : {"Destroy", "DestroyImmediate"}) {
                for (const bool closeFirst : {false, true}) {
                    SCOPED_TRACE(fmt::format("{} calls {}({}), the state closed {}", when, destroy, victim,
                                             closeFirst ? "first" : "last"));
                    PlayFamily(when, victim, destroy, closeFirst);
                }
            }
        }
    }
}

}  // namespace Kinship
