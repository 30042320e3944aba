-- A button with a pressed face and a toggle that calls Lua, from their template in the real client: the button swaps
-- its faces while a finger is on it and calls Lua on the click, also through a listener delegate; the toggle shows
-- its check and calls its on and off functions with its table; tabs in a group and a slider tell Lua of their choices.
local Assets = require("Common.Assets")
local Ui = require("Common.Ui")
local V3 = Engine.Vector3
local Phase = Engine.TouchPhase

local check = Scenario.Check

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
Scenario.WaitUntil(function() return Engine.GameObject.Find(login) end, 30)

local panel
Assets.instantiate("PanelPressTabs", Ui.layer(), function(object) panel = object end)
Scenario.WaitUntil(function() return panel end, 20)

local function find(path)
    return Ui.find(panel, path)
end

local centre = Scenario.Centre

-- The pressed face shows only while the finger is down; the click reaches Lua once.
local press = find("Press")
local clicks = 0
press:GetComponent(BraskEngine.LuaButton2).m_OnClickFunc = function() clicks = clicks + 1 end
local x, y = centre(press)
Scenario.Touch(0, Phase.Began, x, y)
Scenario.WaitFrames(2)
check(find("Press/Pressed").activeSelf and not find("Press/Normal").activeSelf, "the pressed face did not show")
Scenario.Screenshot("press-tabs.png")
Scenario.Touch(0, Phase.Ended, x, y)
Scenario.WaitFrames(2)
check(find("Press/Normal").activeSelf and not find("Press/Pressed").activeSelf, "the normal face did not come back")
check(clicks == 1, "the click reached Lua " .. clicks .. " times")

-- A listener's delegate made from a Lua function serves as the button's click, with the button's object.
local clicked
press:GetComponent(BraskEngine.LuaButton2).onClick =
    BraskEngine.EventTriggerListener.VoidDelegate(function(object) clicked = object.name end)
Scenario.Tap(x, y)
Scenario.WaitFrames(2)
check(clicked == "Press", "the delegate was called with " .. tostring(clicked))

-- The toggle calls its on function, then its off function, each with its table, and shows its check only when on.
local tab = find("Tab")
local toggle = tab:GetComponent(BraskEngine.LuaToggle)
local calls = {}
toggle.m_LuaTable = {name = "tab"}
toggle.m_OnClickFunc = function(_, data) calls[#calls + 1] = "on " .. data.name end
toggle.m_OffClickFunc = function(_, data) calls[#calls + 1] = "off " .. data.name end
x, y = centre(tab)
Scenario.Tap(x, y)
Scenario.WaitFrames(2)
check(find("Tab/Check").activeSelf, "the check did not show when the toggle turned on")
Scenario.Tap(x, y)
Scenario.WaitFrames(2)
check(not find("Tab/Check").activeSelf, "the check still shows when the toggle is off")
check(table.concat(calls, ", ") == "on tab, off tab", "the toggle called " .. table.concat(calls, ", "))
toggle:SetSelected()
check(find("Tab/Check").activeSelf and calls[3] == "on tab", "SetSelected did not turn the toggle on")

-- A tap on the second tab tells Lua its place, with the group's table, and turns the first one off.
local tabs = find("Tabs"):GetComponent(BraskEngine.LuaToggleGroup)
local chosen
tabs.LuaTable = {name = "tabs"}
tabs.OnToggle = function(data, index) chosen = data.name .. " " .. index end
Scenario.Tap(centre(find("Tabs/B")))
Scenario.WaitFrames(2)
check(chosen == "tabs 1", "the group told Lua " .. tostring(chosen))
check(tabs:GetSelectIndex() == 1, "the group chose " .. tabs:GetSelectIndex())
check(find("Tabs/B/Check").activeSelf and not find("Tabs/A/Check").activeSelf, "the first tab is still on")

-- A tap on the slider's far end moves it there, then tells Lua of the press and the release.
local level = find("Level"):GetComponent(BraskEngine.LuaSlider)
local events = {}
level.m_LuaTable = {name = "level"}
level.m_DownClickFunc = function(_, data) events[#events + 1] = "down " .. data.name end
level.m_OnValueChangeFunc = function(_, _, value) events[#events + 1] = "value " .. value end
level.m_UpClickFunc = function() events[#events + 1] = "up" end
local rect = find("Level"):GetComponent(Engine.RectTransform).rect
local far = find("Level").transform:TransformPoint(V3.New(rect.x + rect.width - 1, rect.y + rect.height / 2, 0))
Scenario.Tap(far.x, far.y)
Scenario.WaitFrames(2)
check(level.value == 10, "the slider is at " .. level.value)
check(table.concat(events, ", ") == "value 10, down level, up", "the slider told Lua " .. table.concat(events, ", "))
Scenario.Screenshot("press-tabs-group.png")
