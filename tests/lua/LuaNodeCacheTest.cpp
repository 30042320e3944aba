/*
 * Checks a cache that records a screen's objects in a flat list and turns the list into a tree of
 * Lua tables. The records refer to one another by index: Childs leads downwards and the parent
 * upwards. The fixture records a small screen by hand, and the tests then read the tree from Lua,
 * search the records from C++ or change the indices to see what is refused. The tree is built when
 * it is first asked for, is kept for as long as the Lua host stays the same and is built anew for
 * the next one.
 */
#include <gmock/gmock.h>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "lua/GameObjectLuaNodeCache.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace BraskClient;
using namespace engine;
using testing::HasSubstr;

/// A screen as its authoring tool would have recorded it:
///
///     Screen
///       Body              three colliders, a Lua behaviour and a collider destroyed since
///         " Row "         named with spaces
///           Cell
///             Icon        three levels below Body
///       Icon              outside Body
class LuaNodeCacheTest : public test::FreshSceneTest {
protected:
    static constexpr int kNone = GameObjectNodeData::kNone;

    // The order of the Author calls fixes the indices used by all tests: 0 Screen, 1 Body, 2 Row,
    // 3 Cell, 4 the Icon in Cell, 5 the Icon beside Body. The Childs lists are written to match,
    // and a change to the order has to be carried over to them.
    LuaNodeCacheTest() {
        const Handle<GameObject> body = Child("Body", screen);
        const Handle<GameObject> row = Child(" Row ", body);
        const Handle<GameObject> cell = Child("Cell", row);
        const Handle<GameObject> deepIcon = Child("Icon", cell);
        const Handle<GameObject> nearIcon = Child("Icon", screen);
        for (int count = 0; count < 3; ++count) {
            body->AddComponent<BoxCollider>();
        }
        body->AddComponent<LuaBehaviour>();
        const Handle<BoxCollider> gone = body->AddComponent<BoxCollider>();

        cache = screen->AddComponent<GameObjectLuaNodeCache>();
        Author(screen, kNone, "");
        Author(body, 0, "body");
        Author(row, 1, "row");
        Author(cell, 2, "cell");
        Author(deepIcon, 3, "cellIcon");
        Author(nearIcon, 0, "icon");
        cache->_listNode[0].Childs = {1, 5};
        cache->_listNode[1].Childs = {2};
        cache->_listNode[2].Childs = {3};
        cache->_listNode[3].Childs = {4};
        // Destroyed only after Body was recorded, so that the record keeps a reference to a
        // component that no longer exists.
        DestroyImmediate(gone);
    }

    static Handle<GameObject> Child(const char* name, const Handle<GameObject>& parent) {
        const Handle<GameObject> child = GameObject::Create(name);
        child->GetTransform()->SetParent(parent->GetTransform());
        return child;
    }

    // Appends a record for the object and then gives it the names Lua uses. The parent's record
    // has to exist already, as its url is the start of the child's. The pointer to it leads into
    // the list that the call extends, so it is not used afterwards.
    void Author(const Handle<GameObject>& object, int parent, const char* luaName) {
        const GameObjectNodeData* parentData = parent == kNone ? nullptr : &Record(parent);
        cache->_SaveNodeDataClient(object->GetTransform(), parentData ? parentData->url : "", parentData);
        GameObjectNodeData& authored = cache->_listNode.back();
        authored.luaNodeName = luaName;
        // For the cell's icon this gives "cellIconAll"; the root, with an empty name, gets "All",
        // and the first test checks that it is not entered in mNodeAll.
        authored.luaGlobalName = std::string(luaName) + "All";
    }

    // An index beyond the list throws.
    const GameObjectNodeData& Record(int index) const { return cache->_listNode.at(index); }

    test::LuaHost lua{"Screen = {}"};
    test::GameLog log;
    Handle<GameObject> screen = GameObject::Create("Screen");
    Handle<GameObjectLuaNodeCache> cache;
};

TEST_F(LuaNodeCacheTest, TheTreeReachesEveryNodeAndComponentByKeys) {
    lua.SetGlobal("tree", cache->LuaObject());
    // Components of one type get keys that grow from the key before: BoxCollider, BoxCollider_1,
    // BoxCollider_1_2. The destroyed fourth collider would have been BoxCollider_1_2_3; it is left
    // out and logged once instead. The cache component itself does not appear among the components
    // of its object.
    lua.Run(R"lua(
        assert(tree.mName == "Screen" and tree.mGameObject.name == "Screen" and tree.mTransform.name == "Screen")
        assert(tree.mParentNode == nil and tree.mComponent.GameObjectLuaNodeCache == nil)
        local icon = tree.body.row.cell.cellIcon
        assert(icon.mGameObject.transform.parent.name == "Cell" and icon.mParentNode == tree.body.row.cell)
        assert(tree.body.mParentNode == tree and tree.icon.mTransform.parent.name == "Screen")
        assert(tree.mNodeAll.cellIconAll == icon and tree.mNodeAll.iconAll == tree.icon)
        assert(tree.mNodeAll.bodyAll == tree.body and tree.mNodeAll.All == nil)
        local components = tree.body.mComponent
        assert(components.BoxCollider and components.BoxCollider_1 and components.BoxCollider_1_2)
        assert(components.BoxCollider ~= components.BoxCollider_1 and components.BoxCollider_1 ~= components.BoxCollider_1_2)
        assert(components.BoxCollider_2 == nil and components.BoxCollider_1_2_3 == nil)
        assert(components.LuaBehaviour == nil and components.Transform.name == "Body"))lua");
    EXPECT_EQ(log.Count("component is null :Screen"), 1);

    // The same table comes back, and the count of the log line stays at one, so the tree was not
    // built a second time.
    EXPECT_TRUE(cache->LuaObject() == lua.Eval<LuaTable>("tree"));
    EXPECT_EQ(log.Count("component is null :Screen"), 1);

    // The scripts of the next host get a tree of their own state.
    lua.Replace();
    // A Lua table cannot be used in another state, so the tree kept from the former host must not
    // be handed out here.
    const LuaTable fresh = cache->LuaObject();
    EXPECT_EQ(fresh.State().get(), &lua.Lua());
    lua.SetGlobal("tree", fresh);
    EXPECT_EQ(lua.Eval<std::string>("tree.body.row.mName"), " Row ");
}

TEST_F(LuaNodeCacheTest, RecordsThatLeadBackToAnAncestorAreRefused) {
    // A record may stand under two parents; one among its own ancestors would make the tree endless.
    cache->_listNode[5].Childs = {3};
    lua.SetGlobal("tree", cache->LuaObject());
    EXPECT_EQ(lua.Eval<std::string>("tree.icon.cell.cellIcon.mName"), "Icon");

    // Both lists belong to Cell, whose ancestors are 2, 1 and 0. The first leads straight back to
    // the root, the second to Row, its direct parent.
    for (const std::vector<int>& loop : {std::vector{0}, {2, 1}}) {
        cache->_listNode[3].Childs = loop;
        // A tree that has been built is kept, so without a new host the changed indices would not
        // be looked at.
        lua.Replace();
        EXPECT_THAT([&] { cache->LuaObject(); }, testing::ThrowsMessage<Error>(HasSubstr("among its own ancestors")));
    }
}

TEST_F(LuaNodeCacheTest, ACopyOfATemplateGivesItsBehavioursATreeOfItsOwnObjects) {
    // The references in the records point at objects of the template. In the copy they have to
    // point at the copy's own objects, which the comparison with copy and its Title child checks.
    test::PackedContent content({{"Shop.prefab", R"({
        "components": {"LuaBehaviour": {"m_luaClass": "Screen"}, "GameObjectLuaNodeCache": {"_listNode": [
            {"gameObject": "@", "transform": "@", "name": "Shop", "isRoot": true, "Childs": [1]},
            {"gameObject": "@Title", "transform": "@Title", "name": "Title", "luaNodeName": "title",
             "luaGlobalName": "shopTitle", "url": "/Shop/Title", "parent": 0, "componentList": ["@Title"]}]}},
        "children": [{"name": "Title"}]})"}});
    const Handle<GameObject> copy = Instantiate(Handle(&content.Load<GameObject>("Shop.prefab")));
    // The behaviour's instance carries the tree of the cache on the same object as mLuaNodeCache.
    lua.SetGlobal("shop", copy->GetComponent<LuaBehaviour>()->LuaObject());
    lua.SetGlobal("copy", copy);
    lua.Run(R"lua(
        local tree = shop.mLuaNodeCache
        assert(tree.mGameObject == copy and tree.title.mGameObject == copy.transform:Find("Title").gameObject)
        assert(tree.mNodeAll.shopTitle == tree.title and tree.title.mParentNode == tree))lua");
    const GameObjectNodeData* title = copy->GetComponent<GameObjectLuaNodeCache>()->Find("Title");
    ASSERT_NE(title, nullptr);
    // The template's records name no manager, so this link is set for the copy and leads to the
    // copy's cache.
    EXPECT_TRUE(title->manager == copy->GetComponent<GameObjectLuaNodeCache>());
}

TEST_F(LuaNodeCacheTest, FindLooksOnlyBelowTheGivenNode) {
    const Handle<GameObject> stranger = GameObject::Create("Stranger");
    const struct {
        const char* label;
        const GameObjectNodeData* found;
        const GameObjectNodeData* expected;
    } cases[] = {
        {"the first of a name", cache->Find("Icon"), &Record(4)},
        {"a name trimmed when authored", cache->Find("Row"), &Record(2)},
        {"an unknown name", cache->Find("Nothing"), nullptr},
        {"three levels below a record", cache->Find("Icon", Record(1)), &Record(4)},
        {"below the root", cache->Find("Icon", Record(0)), &Record(4)},
        {"no node of the name below", cache->Find("Body", Record(5)), nullptr},
        {"not the given record itself", cache->Find("Cell", Record(3)), nullptr},
        {"below an object's record", cache->Find("Cell", Record(1).gameObject), &Record(3)},
        {"an object without a record", cache->Find("Icon", stranger), nullptr},
        {"through a record's manager", Record(2).FindChild("Icon"), &Record(4)},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(row.found, row.expected) << row.label;
    }
    // The way up from 4 is 3, 2, 1, so a distant ancestor counts as a parent too.
    EXPECT_TRUE(cache->_IsParent(Record(4), Record(1)));
    EXPECT_FALSE(cache->_IsParent(Record(5), Record(1)));
    EXPECT_THAT(cache->_GetChilds(Record(0)), testing::ElementsAre(&Record(1), &Record(5)));
    EXPECT_EQ(Record(4).url, "/Screen/Body/ Row /Cell/Icon");
    EXPECT_TRUE(Record(1).GetComponent<BoxCollider>() == Record(1).componentList.at(1));
    EXPECT_FALSE(Record(1).GetComponent<GameObjectLuaNodeCache>());
    // The cell has been recorded already; saving the same transform a second time throws, even
    // under another url.
    EXPECT_THROW(cache->_SaveNodeDataClient(Record(3).transform, "/Again", nullptr), std::exception);
}

TEST_F(LuaNodeCacheTest, TheHelperAsksTheCurrentHost) {
    const test::LogCapture engineLog;
    // The host has no createLuaClass yet, which yields an empty table handle and a log line but no
    // exception.
    EXPECT_FALSE(GameObjectLuaNodeClassHelper::CreateLuaClass("Bag"));
    EXPECT_TRUE(engineLog.Contains("missing func 'createLuaClass'"));

    for (int host = 0; host < 2; ++host) {
        // Every host needs the function defined again, since Replace discards the globals. The
        // helper must call the one in the current state, so the table it returns has to belong to
        // that state.
        lua.Run("function createLuaClass(name, path) return {name = name, path = path} end");
        const LuaTable made = GameObjectLuaNodeClassHelper::CreateLuaClass("Bag");
        EXPECT_EQ(made.Get<std::string>("path"), "Module.UINodeManager.Bag");
        EXPECT_EQ(made.State().get(), &lua.Lua());
        lua.Replace();
    }

    // Set after the loop, whose last step replaced the host and its globals.
    lua.SetGlobal("screen", screen);
    lua.SetGlobal("stranger", GameObject::Create("Stranger"));
    lua.Run(R"lua(
        local Helper = BraskClient.GameObjectLuaNodeClassHelper
        assert(Helper.GetGameObjectLuaNodeClass(screen).body.mName == "Body")
        assert(Helper.GetGameObjectLuaNodeClass(stranger) == nil))lua");
    EXPECT_TRUE(log.Contains("没有挂GameObjectLuaNodeClass组件:Stranger"));
    // A nil object is an error, unlike an object without a cache, for which the answer is nil and
    // a log line.
    EXPECT_THAT(lua.ErrorOf("BraskClient.GameObjectLuaNodeClassHelper.GetGameObjectLuaNodeClass(nil)"),
                HasSubstr("go"));
}

}  // namespace
