/*
 * Checks that the short routes from Lua to common members of transforms, game objects and the
 * clock give the same values, errors and callbacks as the bound functions. The fixture puts a
 * `mover` under a turned and scaled parent and hands it to Lua as `t` and `go`; the tests run
 * snippets, then compare the C++ side with expected numbers, with a twin moved by direct calls, or
 * with a second run under an observer. Further tests cover several Lua states that share one
 * object, changes that scripts make to the class tables, and the ban on running Lua inside a fast
 * call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/script/LuaCallObserver.h"
#include "engine/script/internal/Vm.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"

// The members that scripts use most take a shorter way into C++, which must behave exactly as the bound functions do.
namespace Couriers {

using namespace engine;

/// Tells a script of each change of its state.
class Signal : public Behaviour {
    BRASK_CLASS(Signal, Behaviour)

public:
    // Empty until a script assigns it, so an OnEnable raised while the component is being added
    // reaches no listener and leaves no entry in a script's log.
    Action<std::string> heard;

protected:
    void OnEnable() override { heard("OnEnable"); }
    void OnDisable() override { heard("OnDisable"); }
};

void Signal::Describe(ClassBuilder<Signal>& type) {
    // This entry is what lets a snippet write `signal.heard = function(callback) ... end`.
    type.Field("heard", &Signal::heard, Scripted);
}

/// Counts what the binding reports to an observer.
class Counter final : public LuaCallObserver {
public:
    // Observing lasts exactly as long as the object: construction installs it and destruction
    // installs null. The previous observer is not restored, so two counters must not overlap.
    Counter() { Install(this); }
    ~Counter() { Install(nullptr); }
    // A copy would be a second object whose destructor also uninstalls the observer, ending the
    // count while the first one still lives.
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;

    // Keys are kept in call order with repeats, so a test can compare the whole sequence and not
    // just a total.
    void OnCallBegin(const std::string& key) override { keys.push_back(key); }
    void OnCallEnd(const std::string&) override {}

    std::vector<std::string> keys;
};

class FastPathTest : public test::LuaFixture {
protected:
    FastPathTest() {
        mover->GetTransform()->SetParent(parent->GetTransform());
        // The offset, quarter turn and double scale make local and world values differ, so a route
        // that confuses the two spaces gives visibly wrong numbers. With an identity parent such a
        // mistake would pass.
        parent->GetTransform()->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler({0, 90, 0}));
        parent->GetTransform()->SetLocalScale({2, 2, 2});
        SetGlobal("t", mover->GetTransform());
        SetGlobal("go", mover);
    }
    ~FastPathTest() override {
        // This body runs before the base class is destroyed, so the objects go first, and the
        // frame after gives any destruction still waiting a chance to complete.
        DestroyImmediate(parent);
        FrameLoop::RunFrame(0.02);
    }

    // Dereferences the handle, so it must not be called once a test has destroyed `mover`.
    Transform& Moved() const { return *mover->GetTransform(); }

    /// A transform where `mover` was, to work out by hand what a script's call must have done.
    Transform& Twin() const {
        // Call this before the script moves `mover`, because it copies the pose of that moment.
        // The pose is set after the parenting, so whatever the parenting did to the local values
        // is overwritten.
        Transform& twin = *twinObject->GetTransform();
        twin.SetParent(parent->GetTransform());
        twin.SetLocalPose(Moved().LocalPosition(), Moved().LocalRotation(), Moved().LocalScale());
        return twin;
    }

    const Handle<GameObject> parent = GameObject::Create("parent");
    const Handle<GameObject> mover = GameObject::Create("mover");
    const Handle<GameObject> twinObject = GameObject::Create("twin");
};

// Compares each component with an absolute tolerance of 0.0001. A NaN fails such a comparison even
// against another NaN, so it needs a check of its own.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(FastPathTest, PropertiesReadAndWriteCopiesOfTheTransformsValues) {
    // Both tables are changed after use, `v.x` once it was assigned and `read.y` once it was read.
    // The position must still be (4, 5, 6) afterwards, which shows that neither direction shares a
    // table with the transform. The `rawequal` check shows that two reads give two tables, which
    // are nevertheless equal under `==`.
    Run(R"(
        local v = Engine.Vector3.New(4, 5, 6)
        t.position = v
        v.x = 100
        local read = t.position
        assert(getmetatable(read) == Engine.Vector3 and not rawequal(read, t.position) and read == t.position)
        read.y = 100
        t.localScale = {x = 3, y = 2, z = 1}
        t.localRotation = Engine.Quaternion.Euler(0, 0, 90)
        local rotation = t.rotation
        assert(getmetatable(rotation) == Engine.Quaternion and rotation.w ~= nil)
        local euler = t.eulerAngles
        assert(getmetatable(euler) == Engine.Vector3))");
    ExpectNear(Moved().Position(), {4, 5, 6});
    ExpectNear(Moved().LocalScale(), {3, 2, 1});
    ExpectNear(Moved().LocalEulerAngles(), {0, 0, 90});
    ExpectNear(Vector3(Eval<float>("t.position.x"), Eval<float>("t.position.y"), Eval<float>("t.position.z")),
               Moved().Position());
    ExpectNear(
        Vector3(Eval<float>("t.localPosition.x"), Eval<float>("t.localPosition.y"), Eval<float>("t.localPosition.z")),
        Moved().LocalPosition());
    EXPECT_NEAR(Eval<float>("t.rotation.w"), Moved().Rotation().w, 1e-6f);
    EXPECT_NEAR(Eval<float>("t.eulerAngles.z"), Moved().EulerAngles().z, 1e-4f);
}

TEST_F(FastPathTest, AnyTableWithTheFieldsIsTakenAsTheBindingTakesIt) {
    struct Case {
        const char* value;
        Vector3 expected;
    };
    // A missing z counts as 0, numeric strings are converted, fields may come through `__index`,
    // and the w of a Vector4 is dropped. Leaving out y as well is an error, as `{x = 1}` shows in
    // the next test.
    const Case cases[] = {
        {"{x = 1, y = 2, z = 3}", {1, 2, 3}},          {"{x = 1, y = 2}", {1, 2, 0}},
        {"{x = '1.5', y = 2, z = 3}", {1.5f, 2, 3}},   {"setmetatable({x = 7}, {__index = {y = 8, z = 9}})", {7, 8, 9}},
        {"Engine.Vector4.New(1, 2, 3, 4)", {1, 2, 3}}, {"Engine.Vector2.New(5, 6)", {5, 6, 0}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.value);
        Run(fmt::format("t.localPosition = {}", each.value));
        ExpectNear(Moved().LocalPosition(), each.expected);
    }
    Run("t.localPosition = Engine.Vector3.New(0 / 0, 1, 2)");
    EXPECT_TRUE(std::isnan(Moved().LocalPosition().x));
    // NaN is the one number that differs from itself, so this holds only if it survived both the
    // write and the read back.
    EXPECT_TRUE(Eval<bool>("t.localPosition.x ~= t.localPosition.x"));
}

TEST_F(FastPathTest, WrongValuesRaiseTheBindingsErrors) {
    struct Case {
        const char* code;
        const char* error;
    };
    // The text must match word for word, including the argument's position and type. An explicit
    // `nil` differs from a missing argument: `go:SetActive()` raises here, while
    // `go:SetActive(nil)` deactivates the object in a later test.
    const Case cases[] = {
        {"t.position = 5", "invalid access to: Engine.Transform.position (argument 1: Vector3 expected, got number)"},
        {"t.position = {x = 1}",
         "invalid access to: Engine.Transform.position (argument 1: Vector3 expected, got table)"},
        {"t.localRotation = nil",
         "invalid access to: Engine.Transform.localRotation (argument 1: Quaternion expected, got nil)"},
        {"t:Translate('a')", "invalid arguments to method: Engine.Transform.Translate"},
        {"t:Translate(Engine.Vector3.New(), nil)", "invalid arguments to method: Engine.Transform.Translate"},
        {"t:Rotate(Engine.Vector3.New(), 'a')", "invalid arguments to method: Engine.Transform.Rotate"},
        {"go:SetActive()", "invalid arguments to method: Engine.GameObject.SetActive (0 arguments given)"},
        {"go:SetActive(1)",
         "invalid arguments to method: Engine.GameObject.SetActive (argument 1: bool expected, got number)"},
        {"go.activeSelf = true", "invalid access to: Engine.GameObject.activeSelf (it is read-only)"},
        {"getmetatable(t).__index({}, 'position')",
         "invalid access to: Engine.Transform.position (self: Engine.Transform expected, got table)"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.code);
        // Only the first line of the message is compared. The snippet runs twice, once for the
        // text and once to find the line break, so it has to fail the same way both times.
        EXPECT_EQ(ErrorOf(each.code).substr(0, ErrorOf(each.code).find('\n')),
                  fmt::format("snippet:1: {}", each.error));
    }
}

TEST_F(FastPathTest, AnObjectDestroyedInTheMiddleOfALoopRaisesAsAnyMemberDoes) {
    // `transforms` is global because the later snippets are separate chunks and could not see a
    // local.
    Run(R"(
        transforms = {}
        for i = 1, 50 do
            transforms[i] = Engine.GameObject.New("moving " .. i).transform
        end)");
    const std::string error = ErrorOf(R"(
        for round = 1, 200 do
            for i, transform in ipairs(transforms) do
                if round == 150 and i == 25 then
                    Engine.Object.DestroyImmediate(transform.gameObject)
                end
                transform.position = transform.position + Engine.Vector3.New(0, 1, 0)
            end
        end)");
    EXPECT_EQ(error.substr(0, error.find('\n')), "snippet:7: this Engine.Transform has been destroyed");
    // Round 150 stops at the 25th transform. The 24th had already moved in that round and stands
    // at 150, while the 26th still has the 149 steps of the earlier rounds.
    EXPECT_EQ(Eval<float>("transforms[24].position.y"), 150);
    EXPECT_EQ(Eval<float>("transforms[26].position.y"), 149);
    for (const char* code : {"local p = transforms[25].localRotation", "transforms[25]:Translate(1, 2, 3)",
                             "transforms[25]:Rotate(Engine.Vector3.up, 5)"}) {
        SCOPED_TRACE(code);
        const std::string failure = ErrorOf(code);
        EXPECT_EQ(failure.substr(0, failure.find('\n')), "snippet:1: this Engine.Transform has been destroyed");
    }
    // The 25th is already gone, so the living ones are picked out before Destroy is called.
    Run(R"(
        for _, transform in ipairs(transforms) do
            if Engine.IsAlive(transform) then Engine.Object.Destroy(transform.gameObject) end
        end)");
}

TEST_F(FastPathTest, MethodsPickTheOverloadThatTheBindingPicks) {
    struct Case {
        const char* call;
        // A plain function pointer, so the lambdas in the table cannot capture anything and get
        // the twin as their argument.
        void (*expected)(Transform& twin);
    };
    // Each call is paired with the C++ overload it should reach. Vectors may be given as tables or
    // loose numbers, with the space as an optional last argument. In the last case the quaternion
    // has no w, which is read as 0.
    const Case cases[] = {
        {"t:Translate(Engine.Vector3.New(1, 2, 3))", [](Transform& twin) { twin.Translate({1, 2, 3}); }},
        {"t:Translate({x = 1, y = 2, z = 3}, Engine.Space.World)",
         [](Transform& twin) { twin.Translate({1, 2, 3}, Space::World); }},
        {"t:Translate(1, 2, 3)", [](Transform& twin) { twin.Translate({1, 2, 3}); }},
        {"t:Translate(1, 2, 3, Engine.Space.World)", [](Transform& twin) { twin.Translate({1, 2, 3}, Space::World); }},
        {"t:Rotate(Engine.Vector3.New(10, 20, 30))", [](Transform& twin) { twin.Rotate(Vector3(10, 20, 30)); }},
        {"t:Rotate(10, 20, 30)", [](Transform& twin) { twin.Rotate(Vector3(10, 20, 30)); }},
        {"t:Rotate(10, 20, 30, Engine.Space.World)",
         [](Transform& twin) { twin.Rotate(Vector3(10, 20, 30), Space::World); }},
        {"t:Rotate(Engine.Vector3.up, 40)", [](Transform& twin) { twin.Rotate(Vector3::Up(), 40); }},
        {"t:Rotate(Engine.Vector3.up, 40, Engine.Space.World)",
         [](Transform& twin) { twin.Rotate(Vector3::Up(), 40, Space::World); }},
        // Space is a number, so one more number after an axis is the angle.
        {"t:Rotate(Engine.Vector3.up, Engine.Space.World)", [](Transform& twin) { twin.Rotate(Vector3::Up(), 0); }},
        {"t:SetPositionAndRotation(Engine.Vector3.New(5, 6, 7), Engine.Quaternion.Euler(0, 45, 0))",
         [](Transform& twin) { twin.SetPositionAndRotation({5, 6, 7}, Quaternion::Euler({0, 45, 0})); }},
        {"t:SetPositionAndRotation({x = 5, y = 6, z = 7}, {x = 0, y = 0, z = 1})",
         [](Transform& twin) { twin.SetPositionAndRotation({5, 6, 7}, {0, 0, 1, 0}); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.call);
        // The pose is reset for every case, since the one before has moved the transform. The 30
        // degree turn keeps the mover's own axes apart from those of the world, so a lost space
        // argument shows up in the result.
        Moved().SetLocalPose({1, -1, 2}, Quaternion::Euler({0, 0, 30}), {1, 1, 1});
        Transform& twin = Twin();
        Run(each.call);
        each.expected(twin);
        ExpectNear(Moved().Position(), twin.Position());
        ExpectNear(Moved().LocalEulerAngles(), twin.LocalEulerAngles());
    }
}

TEST_F(FastPathTest, AChangeOfStateStillRunsTheCallbacksThatScriptsWrote) {
    SetGlobal("signal", mover->AddComponent<Signal>());
    // `step` logs its own entry after the change, so a callback raised by that change stands
    // before the step's name. The loop at the start repeats the current state three times and must
    // log nothing.
    Run(R"(
        local log = {}
        signal.heard = function(callback) log[#log + 1] = callback end
        local function step(name, change)
            change()
            log[#log + 1] = string.format("%s %s %s", name, tostring(signal.enabled), tostring(go.activeSelf))
        end
        for _ = 1, 3 do
            go:SetActive(true)
            signal.enabled = true
        end
        step("disabled", function() signal.enabled = nil end)
        step("again", function() signal.enabled = false end)
        step("deactivated", function() go:SetActive(nil) end)
        step("enabled", function() signal.enabled = true end)
        step("activated", function() go:SetActive(true) end)
        step("same", function() go:SetActive(true) signal.enabled = true end)
        heard = table.concat(log, ", "))");
    // Callbacks follow the combined state and not the single flags. Deactivating the object after
    // the component was disabled raises no second OnDisable, and enabling the component on an
    // inactive object raises nothing until `go:SetActive(true)` brings the one OnEnable.
    EXPECT_EQ(
        Eval<std::string>("heard"),
        "OnDisable, disabled false true, again false true, deactivated false false, enabled true false, OnEnable, "
        "activated true true, same true true");
    EXPECT_TRUE(mover->ActiveSelf());
    EXPECT_TRUE(mover->GetComponent<Signal>()->IsEnabled());
}

TEST_F(FastPathTest, TheClocksValuesAreThoseOfThisFrame) {
    FrameLoop::RunFrame(0.25);
    EXPECT_EQ(Eval<float>("Engine.Time.deltaTime"), Time::DeltaTime());
    EXPECT_EQ(Eval<double>("Engine.Time.time"), Time::Now());
    EXPECT_EQ(Eval<int>("Engine.Time.frameCount"), Time::FrameCount());
    // 0.25 and the 0.125 below are exact in binary floating point, so plain equality is enough.
    EXPECT_EQ(Eval<float>("Engine.Time.unscaledDeltaTime"), 0.25f);
    // Set before the next frame runs, whose scaled step is then 0.25 * 0.5 = 0.125.
    Run("Engine.Time.timeScale = 0.5");
    FrameLoop::RunFrame(0.25);
    EXPECT_EQ(Eval<float>("Engine.Time.deltaTime"), 0.125f);
    // The scale belongs to the engine and not to the Lua state, so it is put back before the
    // fixture's destructor runs its own frame.
    Run("Engine.Time.timeScale = 1");
}

TEST_F(FastPathTest, EachStateHasItsOwnValueOfTheSameObject) {
    const test::LuaSnippets other;
    other.SetGlobal("t", mover->GetTransform());
    other.Run("t.localPosition = Engine.Vector3.New(9, 8, 7)");
    // The write came from the other state, so this passes only if both values lead to the one C++
    // transform and neither keeps a copy of the position.
    EXPECT_EQ(Eval<float>("t.localPosition.x"), 9);
    Run("t:Translate(1, 0, 0, Engine.Space.World)");
    EXPECT_EQ(other.Eval<float>("t.position.x"), Moved().Position().x);
    // Closing one state must leave the other's `t` usable, which the write and the check after it
    // confirm.
    other.Lua().Close();
    Run("t.localPosition = Engine.Vector3.New(1, 1, 1)");
    ExpectNear(Moved().LocalPosition(), {1, 1, 1});
    DestroyImmediate(mover);
    EXPECT_NE(ErrorOf("local p = t.position").find("this Engine.Transform has been destroyed"), std::string::npos);
}

TEST_F(FastPathTest, AStateThatReplacesAClosedOneMovesThingsAsItsOwn) {
    // Each pass adds 1 to y through the property and 1 to x through the method, so one run of the
    // loop moves the transform by (300, 300, 0).
    constexpr const char* kLoop = R"(
        for i = 1, 300 do
            t.localPosition = t.localPosition + Engine.Vector3.New(0, 1, 0)
            t:Translate(1, 0, 0, Engine.Space.World)
        end)";
    // At the root, so that the sums are exact.
    Moved().SetParent(nullptr);
    // Without turn or scale the local and world axes coincide, so both kinds of step add up in the
    // same numbers.
    Moved().SetLocalPose({0, 0, 0}, Quaternion::Identity(), {1, 1, 1});
    {
        const test::LuaSnippets old;
        old.SetGlobal("t", mover->GetTransform());
        old.Run(kLoop);
        old.Lua().Close();
    }
    // The closed state is freed before `fresh` is made, so the new state has to work with nothing
    // of the old one left.
    LuaState::FreeClosedStates();
    const test::LuaSnippets fresh;
    fresh.SetGlobal("t", mover->GetTransform());
    fresh.Run(kLoop);
    // The old state's run brought the transform to (300, 300, 0), and this one adds as much again.
    // The fixture's own state, open all along, then takes it to 900.
    ExpectNear(Moved().LocalPosition(), {600, 600, 0});
    Run(kLoop);
    ExpectNear(Moved().LocalPosition(), {900, 900, 0});
}

TEST_F(FastPathTest, ValuesThatAFastPathGivesWalkAsTheBoundFunctionsDo) {
    // Flattens the values into one string, with the identity of each metatable, so a single
    // comparison covers fields, numbers and types. The frame count is part of it, so no frame may
    // run between the two runs.
    constexpr const char* kKeys = R"(
        local keys = {}
        for _, value in ipairs({t.position, t.localRotation, t.localScale, t.eulerAngles}) do
            -- The order of a walk is no promise, even between two tables made alike: compare the fields sorted.
            local fields = {}
            for key, field in pairs(value) do fields[#fields + 1] = key .. "=" .. tostring(field) end
            table.sort(fields)
            keys[#keys + 1] = table.concat(fields, " ")
            keys[#keys + 1] = tostring(getmetatable(value))
        end
        keys[#keys + 1] = tostring(go.activeSelf) .. " " .. type(Engine.Time.frameCount) .. " " .. Engine.Time.frameCount
        return table.concat(keys, " "))";
    Moved().SetLocalPose({1.5f, -2, 1e-3f}, Quaternion::Euler({10, 20, 30}), {1, 2, 3});
    const std::string fast = Run(kKeys).As<std::string>();
    // Declared after the first run because its constructor installs the observer. The same snippet
    // is then run again with calls being reported, and that result serves as the reference.
    const Counter slow;
    EXPECT_EQ(fast, Run(kKeys).As<std::string>());
}

// `debug.getinfo` reports "Lua" for a function written in Lua and "C" for a C function, which
// tells the two routes apart. `forward` and `LookAt` are the counterexamples, without which a test
// that called everything fast would pass. `getters` has to remain the first upvalue of `__index`,
// or the assertion on its name fails.
TEST_F(FastPathTest, TheListedMembersTakeTheFastPath) {
    // The accessors are the upvalues of the instances' `__index`, which Runtime.lua writes.
    Run(R"(
        local function getters(object)
            local name, found = debug.getupvalue(getmetatable(object).__index, 1)
            assert(name == "getters", name)
            return found
        end
        local function isFast(f) return debug.getinfo(f, "S").what == "Lua" end
        for _, name in ipairs({"position", "localPosition", "rotation", "localRotation", "localScale", "eulerAngles",
                               "enabled"}) do
            assert(isFast(getters(t)[name]), name)
        end
        assert(isFast(getters(go).activeSelf) and not isFast(getters(t).forward))
        for _, name in ipairs({"Translate", "Rotate", "SetPositionAndRotation"}) do
            assert(isFast(Engine.Transform[name]), name)
        end
        assert(isFast(Engine.GameObject.SetActive) and not isFast(Engine.Transform.LookAt)))");
}

TEST_F(FastPathTest, ScriptsStillSeeTheirOwnChanges) {
    // The replaced Translate must be the one that `t:Translate` calls, giving 1 + 2 + 3 = 6.
    // Vector3.New is then made to raise, so reading or writing a position must not go through it,
    // and the plain table avoids calling it here.
    Run(R"(
        local translate = Engine.Transform.Translate
        function Engine.Transform:Translate(x, y, z) translated = x + y + z end
        t:Translate(1, 2, 3)
        Engine.Transform.Translate = translate
        function Engine.Vector3.New(x, y, z) error("not called") end
        function Engine.Vector3.Sum(v) return v.x + v.y + v.z end
        t.localPosition = {x = 1, y = 2, z = 3})");
    EXPECT_EQ(Eval<int>("translated"), 6);
    // `Sum` was added to the class table by the script, so finding it on a freshly read position
    // shows that the value carries the usual metatable.
    EXPECT_EQ(Eval<int>("t.localPosition:Sum()"), 6);
}

TEST_F(FastPathTest, AnObserverHearsOfEveryCall) {
    const Counter counter;
    Run("t.position = t.position t:Translate(1, 2, 3) local active = go.activeSelf local step = Engine.Time.deltaTime");
    // The first assignment counts twice, a read and then a write under the same key. Properties
    // are reported with a dot and methods with a colon.
    EXPECT_EQ(counter.keys, (std::vector<std::string>{"Engine.Transform.position", "Engine.Transform.position",
                                                      "Engine.Transform:Translate", "Engine.GameObject.activeSelf",
                                                      "Engine.Time.deltaTime"}));
}

TEST(FastCall, LuaDoesNotRunInsideOne) {
    const test::FreshScene fresh;
    const test::LuaSnippets lua;
    // Loaded before the guard exists, so that the call below is the only use of Lua inside it.
    const LuaFunction function = lua.Lua().Load("return 1");
    // The guard works through its lifetime. Declared last, it is destroyed first, so the function
    // and the state are released after the fast call has ended.
    const script::Vm::FastCall call;
    EXPECT_THROW(function.Call<int>(), LuaError);
}

}  // namespace Couriers
