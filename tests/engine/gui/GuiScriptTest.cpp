/*
 * Runs a Lua script against the Gui bindings: colours, styles and options must read back as
 * written, and controls must refuse to draw outside OnGUI.
 */
#include "tests/engine/script/support/LuaFixture.h"

using GuiScriptTest = test::LuaFixture;

TEST_F(GuiScriptTest, ScriptsReachTheControlsWithTheirDefaultsAndTheDrawingColour) {
    // The script runs outside OnGUI, so every call in its list has to fail. The pcall turns the
    // error into a message, and checking its text tells the expected refusal from another failure,
    // such as a binding that does not exist.
    Run(R"(
        local Gui, GuiLayout = Engine.Gui, Engine.GuiLayout
        Gui.color = Engine.Color.New(1, 0, 0, 0.5)
        assert(Gui.color.r == 1 and Gui.color.g == 0 and Gui.color.a == 0.5)
        Gui.color = Engine.Color.New(1, 1, 1, 1)

        local style = Gui.ButtonStyle()
        style.fixedWidth, style.fixedHeight = 300, 30
        assert(style.fixedWidth == 300 and Engine.GuiOptions.New(10, 20).height == 20)

        local calls = {
            function() GuiLayout.Button("Start") end,
            function() GuiLayout.Button("Start", style) end,
            function() GuiLayout.TextField("127.0.0.1", Gui.TextFieldStyle(), Engine.GuiOptions.New(100, 0)) end,
            function() GuiLayout.BeginHorizontal() end,
            function() Gui.Window(0, Engine.Rect.New(20, 20, 470, 0), function(id) end, "title") end,
        }
        for _, call in ipairs(calls) do
            local ok, message = pcall(call)
            assert(not ok and message:find("only inside OnGUI"), message)
        end
    )");
}
