/*
 * Sends one tap through a canvas and checks which entries of an event trigger call into Lua. The
 * panel comes from a packed template, its entries name a behaviour, a method and optional
 * arguments, and the Lua methods note what they receive. Two entries are incomplete on purpose, so
 * that their warnings can be compared and the entries after them seen to run.
 */
#include "lua/LuaEventTrigger.h"

#include <gmock/gmock.h>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "lua/LuaBehaviour.h"
#include "tests/engine/canvas/support/Gestures.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace BraskClient;
using namespace engine;

TEST(LuaEventTriggerTest, ATapRunsTheEntriesOfEachKindInOrderAndSkipsBrokenOnes) {
    const test::FreshScene fresh;
    test::LuaHost lua(R"(
        Panel = {}
        function Panel:pressed(object, number, event) Note("pressed", object, number, event.pointerId) end
        function Panel:clicked(object, number, event) Note("clicked", number) kept = event end)");
    // An "@" refers to the object itself and "@Icon" to its child. The entry marked 5 is complete,
    // yet a tap does not run it. The one marked 2 stands fourth but is noted first, as kinds run
    // in the order of their events; clicked(1) and clicked(2) keep the order of the list.
    test::PackedContent content({{"Panel.prefab", R"({
        "components": {"Canvas": {}, "GraphicRaycaster": {}, "Image": {}, "LuaBehaviour": {"m_luaClass": "Panel"},
            "LuaEventTrigger": {"m_Delegates": [
                {"callback": {"LuaBehaviour": "@", "MethodName": "clicked", "FloatValue": 1}},
                {"callback": {"MethodName": "clicked"}},
                {"callback": {"LuaBehaviour": "@"}},
                {"eventID": 2, "callback": {"LuaBehaviour": "@", "MethodName": "pressed", "ObjValue": "@Icon"}},
                {"eventID": 5, "callback": {"LuaBehaviour": "@", "MethodName": "pressed"}},
                {"eventID": 4, "callback": {"LuaBehaviour": "@", "MethodName": "clicked", "FloatValue": 2}}]}},
        "children": [{"name": "Icon"}]})"}});
    Instantiate(&content.Load<GameObject>("Panel.prefab"));
    test::AddEventSystem();

    const test::LogCapture log;
    std::vector<std::string> warnings;
    // A listener of its own is needed to read the context, which carries the name of the object.
    const int listener = Log::AddListener([&](LogType type, std::string_view message, std::string_view context) {
        if (type == LogType::Warning) {
            warnings.push_back(Concat(message, " in ", context));
        }
    });
    test::Tap({30, 40});
    // The listener refers to the local list of warnings, so it is removed before that list goes
    // away.
    Log::RemoveListener(listener);
    EXPECT_THAT(lua.TakeCalls(), testing::ElementsAre("pressed(Icon, 0, 0)", "clicked(1)", "clicked(2)"));
    // Each warning names the object whose entry is broken.
    EXPECT_THAT(warnings, testing::ElementsAre("LuaBehaviour == null in Panel(Clone)",
                                               "MethodName is null or empty in Panel(Clone)"));
    EXPECT_EQ(log.Count("LuaBehaviour == null"), 1);
    // The script kept the event in a global; its values must still be readable frames after the
    // callback has returned.
    test::RunFramesFor(0.1);
    EXPECT_EQ(lua.Eval<float>("kept.pressPosition.y"), 40);
}

}  // namespace
