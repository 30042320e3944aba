-- Input helpers in the real client, on a dense screen: the drag threshold has grown with the density, a surface
-- hands its drag to Lua and to the surface behind it but keeps its tap, a map hears a pinch, and an input's counter
-- warns past its maximum.
-- luacheck: read globals OnlyDrag OnlyCollide LocalMapHandle InputNum
local V2 = Engine.Vector2
local Phase = Engine.TouchPhase

local check = Scenario.Check

local calls = {}
local function expectCalls(expected, what)
    local text = table.concat(calls, "; ")
    calls = {}
    check(text == expected, what .. " came as: " .. text)
end

-- The event system of Start.scene measured its threshold of 10 pixels against 160 dots an inch.
local events = Engine.EventSystem.current
check(events.pixelDragThreshold == math.floor(Engine.Screen.dpi * 10 / 160),
    ("at %g dpi the drag threshold is %d"):format(Engine.Screen.dpi, events.pixelDragThreshold))

local canvasObject = Engine.GameObject.New("GestureCanvas")
canvasObject:AddComponent(Engine.Canvas).sortingOrder = 1000
canvasObject:AddComponent(Engine.GraphicRaycaster)

-- A surface in screen pixels from the lower left, with a component of `class` that scripts call back from.
local function surface(name, class, minimum, maximum)
    local object = Engine.GameObject.New(name)
    local rect = object:AddComponent(Engine.RectTransform)
    rect:SetParent(canvasObject.transform, false)
    rect.anchorMin, rect.anchorMax = V2.New(0, 0), V2.New(0, 0)
    rect.offsetMin, rect.offsetMax = minimum, maximum
    object:AddComponent(OnlyCollide)
    local component = object:AddComponent(class)
    component.m_LuaTable = {name = name}
    return component
end

local function drag(id, from, to)
    Scenario.Touch(id, Phase.Began, from.x, from.y)
    Scenario.WaitFrames(1)
    for step = 1, 5 do
        local at = from + (to - from) * (step / 5)
        Scenario.Touch(id, Phase.Moved, at.x, at.y)
        Scenario.WaitFrames(1)
    end
    Scenario.Touch(id, Phase.Ended, to.x, to.y)
    Scenario.WaitFrames(1)
end

-- Two invisible surfaces over each other; the front one passes its drags on.
local back = surface("Back", OnlyDrag, V2.New(20, 20), V2.New(300, 340))
local front = surface("Front", OnlyDrag, V2.New(20, 20), V2.New(300, 340))
front.IsPassEvent = true
for _, each in ipairs({back, front}) do
    each.m_OnEndDragFunc = function(self) calls[#calls + 1] = "end " .. self.name end
    each.m_OnClickFunc = function(self) calls[#calls + 1] = "click " .. self.name end
end
Scenario.WaitFrames(1)
drag(0, V2.New(60, 60), V2.New(260, 260))
expectCalls("end Back; end Front", "a passed drag")
drag(0, V2.New(100, 100), V2.New(100, 100))
expectCalls("click Front", "a tap")

-- A map at the right: two fingers that part by 60 pixels report it as they move.
local map = surface("Map", LocalMapHandle, V2.New(340, 20), V2.New(620, 340))
local parted = 0
map.m_OnScaleFunc = function(_, change) parted = parted + change end
Scenario.Touch(0, Phase.Began, 420, 180)
Scenario.Touch(1, Phase.Began, 540, 180)
Scenario.WaitFrames(1)
for step = 1, 3 do
    Scenario.Touch(1, Phase.Moved, 540 + 20 * step, 180)
    Scenario.WaitFrames(1)
end
Scenario.Touch(0, Phase.Ended, 420, 180)
Scenario.Touch(1, Phase.Ended, 600, 180)
Scenario.WaitFrames(1)
check(math.abs(parted - 40) < 1e-3, "the pinch parted by " .. parted .. " after its first step")

-- A counter beside an input of at most 60 characters.
local counterObject = Engine.GameObject.New("Counter")
counterObject:AddComponent(Engine.RectTransform):SetParent(canvasObject.transform, false)
local text = counterObject:AddComponent(Engine.Text)
local counter = counterObject:AddComponent(InputNum)
counter:OnStrinChanged(("字"):rep(61))
check(text.enabled and text.text == "<color=#ec7171>61</color>/60", "61 characters show " .. text.text)
counter:OnStrinChanged(("a"):rep(60))
check(text.text == "60/60", "60 characters show " .. text.text)
counter:OnStrinChanged("")
check(not text.enabled, "an empty input still shows its counter")
