/*
 * Checks how components on game objects are tied to instances of Lua classes: how an instance gets
 * its values, which engine events reach it and when it is let go. Make builds an object with a
 * behaviour and a class name, and the Lua instance comes into being when it is first needed. The
 * methods of the Lua class Panel note their calls in the host, and TakeCalls hands these over and
 * clears them, so each comparison covers what happened since the one before. Several tests replace
 * the Lua host midway, because instances belong to one Lua state while components outlive it.
 */
#include <gmock/gmock.h>

#include "core/GameState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "lua/AutoLuaBehaviour.h"
#include "lua/LuaBehaviourWithLifeCycle.h"
#include "lua/RedDotLuaBehaviour.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"

namespace {

using namespace BraskClient;
using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

// The loop gives Panel one noting method per word, so that show on an object "A" is recorded as
// "A:show()". The name is set in luaPropSeted, which therefore has to run before the other
// methods: without it they would join nil to a string and fail. Bare stays empty, to show what
// happens when a method is absent.
constexpr const char* kClasses = R"(
    Bare = {}
    Panel = {}
    for method in ("luaDestory show hide addSubLuaBehaviour onClick Start OnEnable OnDisable OnDestroy"):gmatch("%a+") do
        Panel[method] = function(self, ...) Note(self.name .. ":" .. method, ...) end
    end
    function Panel:luaPropSeted() self.name = self.component.name end
    function Panel:OnTriggerEnter(other) Note("trigger", other) end
    function Panel:OnCollisionEnter(collision) Note("collision", collision.collider) end)";

class LuaBehaviourTest : public test::FreshSceneTest {
protected:
    // The class name is set before anything asks for the instance, as the name decides which Lua
    // class it is made from. Without a parent the object stands at the root.
    template <class T = LuaBehaviour>
    Handle<T> Make(const char* name, Handle<Component> parent = nullptr, const char* luaClass = "Panel") {
        const Handle<T> behaviour = GameObject::Create(name)->AddComponent<T>();
        behaviour->SetLuaClassName(luaClass);
        behaviour->GetTransform()->SetParent(parent ? parent->GetTransform() : nullptr);
        return behaviour;
    }

    test::LuaHost lua{kClasses};
    test::GameLog log;
};

TEST_F(LuaBehaviourTest, ATemplatesValuesFillTheInstance) {
    test::PackedContent content({{"Shop.prefab", R"({"components": {"LuaBehaviour": {
        "m_luaClass": "Panel",
        "m_floatPps": [{"PropertyName": "speed", "Value": 1.5}],
        "m_stringPps": [{"PropertyName": "title", "Value": "Wares"}],
        "m_vec3Pps": [{"PropertyName": "offset", "Value": [1, 2, 3]}],
        "m_colorPps": [{"PropertyName": "tint", "Value": [1, 0, 0, 1]}]}}})"}});
    const auto shop = Instantiate(Handle(&content.Load<GameObject>("Shop.prefab")))->GetComponent<LuaBehaviour>();
    const auto cell = Make("Cell");
    // The properties are filled in before the instance is first asked for. A behaviour arrives as
    // its Lua instance, a transform as an engine object and a null as nil. The two behaviours
    // refer to each other, so building one must not start the other over without end:
    // shop.cell.shop has to be shop again.
    shop->m_properties = {{{"cell"}, cell}, {{"icon"}, cell->GetTransform()}, {{"unset"}, nullptr}};
    cell->m_properties = {{{"shop"}, shop}};

    lua.SetGlobal("go", shop->GetGameObject());
    lua.Run(R"lua(
        local shop = go:GetOneLuaBehaivour()
        assert(shop.speed == 1.5 and shop.title == "Wares" and shop.offset.z == 3 and shop.tint == Engine.Color.red)
        assert(shop.name == "Shop(Clone)" and shop.cell.shop == shop and shop.icon.name == "Cell" and shop.unset == nil)
        assert(go.transform:GetLuaBehaivour("Panel") == shop and go:GetLuaBehaivours("Panel")[1] == shop)
        assert(go:GetLuaBehaivour("Bare") == nil and #go.transform:GetLuaBehaivours("Bare") == 0))lua");
    EXPECT_TRUE(log.Contains("LuaBehaivour的table获取失败:Shop(Clone) className:Bare"));
    EXPECT_THAT(lua.ErrorOf("go:GetLuaBehaivour('')"), HasSubstr("className"));
}

TEST_F(LuaBehaviourTest, AMissingClassIsReported) {
    const auto nameless = Make("Nameless", nullptr, "");
    EXPECT_FALSE(nameless->LuaObject());
    // Asking again reports again, so the failure is not remembered. An empty class name is only
    // logged, whereas an unknown one throws.
    EXPECT_FALSE(nameless->LuaObject());
    EXPECT_EQ(log.Count("game object Nameless luaclass is null"), 2);
    EXPECT_THAT([&] { Make("A", nullptr, "Ghost")->LuaObject(); },
                ThrowsMessage<Error>(HasSubstr("Cant find lua behaviour 'Ghost'")));
}

TEST_F(LuaBehaviourTest, CallMethodPassesAnotherBehaviourAsItsInstance) {
    const auto panel = Make("A");
    lua.Run("function Panel:kind(other) Note('kind', type(other)) end");
    panel->CallMethod("onClick", panel->GetTransform(), 2, "data");
    // The argument is a behaviour here and not a plain transform as above, so Lua receives its
    // instance, whose type is table.
    panel->CallMethod("kind", Make("B"), 0, nullptr);
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("A:onClick(A, 2, data)", "kind(table)"));

    const test::LogCapture errors;
    panel->CallMethod("absent", nullptr, 0, nullptr);
    panel->CallMethod("absent", nullptr, 0, nullptr);
    EXPECT_EQ(errors.Count("Cannot find method 'absent' in luaClass 'Panel'"), 2);
}

TEST_F(LuaBehaviourTest, DestructionTellsTheInstanceExceptAtShutdown) {
    // Counted before any instance exists. Returning to this number after the destruction shows
    // that the instance's references were released.
    const int references = lua.Lua().ReferenceCount() + 1;  // With the creator's function.
    const auto first = Make("A");
    first->CallMethod("show", nullptr, 0, nullptr);
    lua.TakeCalls();
    DestroyImmediate(first);
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("A:luaDestory()"));
    EXPECT_EQ(lua.Lua().ReferenceCount(), references);

    const auto second = Make("B");
    second->LuaObject();
    // With this flag set, destruction no longer calls into Lua, so luaDestory is not noted for
    // "B".
    GameState::IsDestroy = true;
    DestroyImmediate(second);
    EXPECT_THAT(lua.TakeCalls(), IsEmpty());
}

TEST_F(LuaBehaviourTest, ASurvivorGetsANewInstanceFromTheNextHost) {
    const auto survivor = GameObject::Create("A")->AddComponent<LuaBehaviourWithLifeCycle>();
    survivor->Init("Panel", LifeCycleFunc::OnDisable);
    survivor->GetGameObject()->AddComponent<LuaBehaviourAutoAwake>();
    const auto untouched = Make("B");
    untouched->LuaObject();
    // Each round uses the survivor in the current host and then replaces that host. The second
    // round passes only if a new instance is made in the new state and again receives its calls.
    for (int host = 0; host < 2; ++host) {
        survivor->CallMethod("onClick", nullptr, 1, nullptr);
        survivor->GetGameObject()->SetActive(false);
        survivor->GetGameObject()->SetActive(true);
        EXPECT_THAT(lua.TakeCalls(), testing::IsSupersetOf({"A:onClick(nil, 1, nil)", "A:OnDisable()", "A:show()"}));
        lua.Replace();
    }
    // This behaviour had an instance in the first host and was not used since, so its destruction
    // must not make a new one just to say goodbye.
    DestroyImmediate(untouched);
    EXPECT_THAT(lua.TakeCalls(), IsEmpty());
}

TEST_F(LuaBehaviourTest, OnlyTheChosenLifeCycleEventsAreForwarded) {
    const auto go = GameObject::Create("A");
    lua.SetGlobal("go", go);
    EXPECT_THAT(lua.ErrorOf("go:AddLuaBehaviourWithLifeCycle('Panel', {})"), HasSubstr("lifeCycle"));
    lua.Run("local F = BraskClient.LifeCycleFunc; go:AddLuaBehaviourWithLifeCycle('Panel', {F.Start, F.OnEnable})");
    // A second Init is refused and changes nothing: the calls noted below still come from Panel.
    EXPECT_THROW(go->GetComponent<LuaBehaviourWithLifeCycle>()->Init("Bare", {}), Error);
    FrameLoop::RunFrame(0.02);
    go->SetActive(false);
    go->SetActive(true);
    DestroyImmediate(go);
    // OnDisable and OnDestroy took place too, and Panel has methods for both, but they were not
    // chosen. luaDestory is told regardless of the choice.
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("A:Start()", "A:OnEnable()", "A:luaDestory()"));

    const test::LogCapture warnings;
    const auto bare = GameObject::Create()->AddComponent<LuaBehaviourWithLifeCycle>();
    bare->Init("Bare", LifeCycleFunc::OnDestroy);
    DestroyImmediate(bare);
    EXPECT_TRUE(warnings.Contains("Cannot find lifeCycle func 'OnDestroy' in LuaClass 'Bare'"));
}

TEST_F(LuaBehaviourTest, ContactsReachTheInstance) {
    const auto crate = GameObject::Create("Crate");
    crate->GetTransform()->SetPosition({0, 1.2f, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    crate->AddComponent<LuaBehaviourWithLifeCycle>()->Init(
        "Panel", LifeCycleFunc::OnTriggerEnter | LifeCycleFunc::OnCollisionEnter);
    GameObject::Create("Floor")->AddComponent<BoxCollider>();
    const auto zone = GameObject::Create("Zone");
    // If the boxes have sides of 1, the zone spans heights 1 to 2 and the crate 0.7 to 1.7, so
    // they overlap from the start, while the floor's top at 0.5 is reached only by falling 0.2.
    // This puts the trigger before the collision.
    zone->GetTransform()->SetPosition({0, 1.5f, 0});
    zone->AddComponent<BoxCollider>()->SetTrigger(true);

    for (int frame = 0; frame < 30; ++frame) {
        FrameLoop::RunFrame(0.02);
    }
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("trigger(Zone)", "collision(Floor)"));
}

TEST_F(LuaBehaviourTest, ChildrenAreShownFromTheSecondEnablingOn) {
    const auto root = Make("Root");
    Make("A", root);
    // Having no show or hide, this child leaves no note when its parent is switched off and on.
    Make("Silent", root, "Bare");
    GameObject::Create("Plain")->GetTransform()->SetParent(root->GetTransform());
    root->GetGameObject()->AddComponent<AutoLuaBehaviour>();
    EXPECT_TRUE(log.Contains("没有挂LuaBehaivour组件:Plain"));
    root->GetGameObject()->AddComponent<LuaBehaviourAutoAwake>();
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("Root:show()"));

    // Adding the components showed the root alone; from here on the child takes part, and comes
    // before the root in both directions.
    root->GetGameObject()->SetActive(false);
    root->GetGameObject()->SetActive(true);
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("A:hide()", "Root:hide()", "A:show()", "Root:show()"));
}

TEST_F(LuaBehaviourTest, ARedDotWithANodeIdRegistersWithItsNearestAncestor) {
    const auto near = Make("Near", Make("Far"));
    // Both Near and Far are ancestors, but only Near may be told. The node id 0 registers nothing,
    // and an id without any ancestor behaviour is reported as an error.
    Make<RedDotLuaBehaviour>("Dot", near)->m_floatPps = {{{"mInspectorNodeId"}, 7}};
    Make<RedDotLuaBehaviour>("Zero", near)->m_floatPps = {{{"mInspectorNodeId"}, 0}};
    Make<RedDotLuaBehaviour>("Orphan")->m_floatPps = {{{"mInspectorNodeId"}, 8}};

    const test::LogCapture errors;
    FrameLoop::RunFrame(0.02);
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("Near:addSubLuaBehaviour(Dot)"));
    EXPECT_TRUE(errors.Contains("TargetLuaBehaviour is null, nodeId = 8"));
}

}  // namespace
