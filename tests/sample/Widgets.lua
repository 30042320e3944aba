-- Small helpers of the screens in the real client, from their template: badges grow, fade and fly off when they
-- show, wings slide in from the sides, a button replays its spark, step buttons move a slider, a window dragged past
-- the edge settles inside the UI root, and a button over the stick calls Lua at most once in its cooldown.
-- luacheck: read globals JoystickSpecialBtn JoystickView
local Assets = require("Common.Assets")
local Ui = require("Common.Ui")
local Phase = Engine.TouchPhase

local check = Scenario.Check

local function near(a, b, tolerance)
    return math.abs(a - b) <= tolerance
end

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
Scenario.WaitUntil(function() return Engine.GameObject.Find(login) end, 30)

local panel
Assets.instantiate("PanelWidgets", Ui.layer(), function(object) panel = object end)
Scenario.WaitUntil(function() return panel end, 20)

local function find(path)
    return Ui.find(panel, path)
end

local centre = Scenario.Centre

local function tap(object)
    Scenario.Tap(centre(object))
    Scenario.WaitFrames(2)
end

-- The badges began when the panel showed: a wait of 0.2 s, growth to 1.5 in 0.2 s, a hold and a shrink to 1; a fade
-- out over 0.5 s after 0.1 s; a throw to the right that rises for 0.4 s and then falls.
local grow, fade, fly = find("Grow"), find("Fade"), find("Fly")
local flyFrom = fly.transform.localPosition
Scenario.WaitSeconds(0.3)
local scale = grow.transform.localScale.x
check(scale > 1.05 and scale < 1.5, "the badge is not growing: " .. scale)
local alpha = fade:GetComponent(Engine.CanvasGroup).alpha
check(alpha > 0.4 and alpha < 0.9, "the badge is not fading: " .. alpha)
check(fly.transform.localPosition.y > flyFrom.y, "the thrown badge did not rise")
Scenario.WaitSeconds(0.9)
check(near(grow.transform.localScale.x, 1, 1e-3), "the badge did not come back to its size")
check(fade:GetComponent(Engine.CanvasGroup).alpha == 0, "the badge did not fade out")
check(fly.transform.localPosition.x > flyFrom.x + 20, "the thrown badge did not fly to the right")
check(fly.transform.localPosition.y < flyFrom.y, "the thrown badge did not fall")

-- The wings slid in from 180 units beyond their places and faded in, both in 0.2 s.
local wingLeft, wingRight = find("Wings/Left"), find("Wings/Right")
check(wingLeft.transform.localPosition.x == -110 and wingRight.transform.localPosition.x == 110,
    "the wings did not slide into their places")
check(wingLeft:GetComponent(Engine.CanvasGroup).alpha == 1, "the wings did not fade in")
find("Wings"):SetActive(false)
check(wingLeft.transform.localPosition.x == -290 and wingRight.transform.localPosition.x == 290,
    "hidden wings did not go back beyond the sides")
find("Wings"):SetActive(true)
Scenario.WaitSeconds(0.1)
local halfWay = wingLeft.transform.localPosition.x
check(halfWay > -290 and halfWay < -110, "the shown wings did not slide in again: " .. halfWay)

-- The spark is hidden until its button is clicked.
check(not find("Sparkle/Spark").activeSelf, "the spark shows before a click")
tap(find("Sparkle"))
check(find("Sparkle/Spark").activeSelf, "a click did not replay the spark")
Scenario.Screenshot("widgets.png")

-- The step buttons move the slider by one, within its range.
local volume = find("Volume"):GetComponent(Engine.Slider)
check(volume.value == 5, "the slider starts at " .. volume.value)
tap(find("More"))
check(volume.value == 6, "a step up gave " .. volume.value)
tap(find("Less"))
tap(find("Less"))
check(volume.value == 4, "two steps down gave " .. volume.value)

-- The window, dragged by its back far past the right edge, settles with its right edge on the root's.
local window = find("Window")
local root = Engine.GameObject.Find("UIManager"):GetComponent(Engine.RectTransform)
local x, y = centre(window)
Scenario.Touch(0, Phase.Began, x, y)
Scenario.WaitFrames(1)
-- The drag begins with the first short step, still on the window's back.
for _, dx in ipairs({15, 100, 200, 300, 400, 480}) do
    Scenario.Touch(0, Phase.Moved, x + dx, y)
    Scenario.WaitFrames(1)
end
Scenario.Touch(0, Phase.Ended, x + 480, y)
Scenario.WaitFrames(2)
local placed = root.transform:InverseTransformPoint(window.transform.position)
local halfWidth = window:GetComponent(Engine.RectTransform).rect.width / 2
check(near(placed.x + halfWidth, root.rect.width / 2, 0.01),
    ("the window settled at %g, with the root's edge at %g"):format(placed.x + halfWidth, root.rect.width / 2))

-- The button over the stick: two taps 0.2 s apart call Lua once, a third 0.5 s later calls it again, and the taps
-- do not move the stick.
local special = find("Special"):GetComponent(JoystickSpecialBtn)
local view = find("Stick"):GetComponent(JoystickView)
local taps = {}
special:SetLuaCallBack(function(self) taps[#taps + 1] = self.name end, {name = "special"})
tap(find("Special"))
Scenario.WaitSeconds(0.2)
tap(find("Special"))
check(#taps == 1 and taps[1] == "special", "two quick taps called Lua " .. #taps .. " times")
Scenario.WaitSeconds(0.5)
tap(find("Special"))
check(#taps == 2, "a tap after the cooldown called Lua " .. #taps .. " times in all")
check(not view.IsDrag and view.Offset.x == 0 and view.Offset.y == 0, "a tap on the button moved the stick")
