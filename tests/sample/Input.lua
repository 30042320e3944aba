-- The movement stick, in the real client: a stick on its own canvas drives a hero through the move box's reports,
-- and a press on a model reaches the scripts as clickModel with its uid.
-- luacheck: read globals JoystickView Character
-- luacheck: globals InputLuaManager
local V2, V3 = Engine.Vector2, Engine.Vector3
local Phase = Engine.TouchPhase
local calls = {}

-- The stick's area, in screen pixels from the lower left.
local function image(name, parent, minimum, maximum, colour)
    local object = Engine.GameObject.New(name)
    local rect = object:AddComponent(Engine.RectTransform)
    rect:SetParent(parent, false)
    rect.anchorMin, rect.anchorMax = V2.New(0, 0), V2.New(0, 0)
    rect.offsetMin, rect.offsetMax = minimum, maximum
    local picture = object:AddComponent(Engine.Image)
    picture.color = colour
    return object
end

local canvasObject = Engine.GameObject.New("StickCanvas")
local canvas = canvasObject:AddComponent(Engine.Canvas)
canvas.sortingOrder = 1000
canvasObject:AddComponent(Engine.GraphicRaycaster)

local area = image("Stick", canvasObject.transform, V2.New(20, 20), V2.New(220, 220),
    Engine.Color.New(0, 0, 1, 1))
area:SetActive(false)
local view = area:AddComponent(JoystickView)
area:AddComponent(BraskEngine.Joystick)
area:SetActive(true)

local hero = Engine.GameObject.New("ScenarioHero")
InputLuaManager = InputLuaManager or {}
function InputLuaManager.onMoveInput(x, y, dt)
    local at = hero.transform.position
    hero.transform.position = V3.New(at.x + x * dt, at.y, at.z - y * dt)
end
function InputLuaManager.onMoveInputEnd() calls[#calls + 1] = "end" end
function InputLuaManager.clickModel(uid, right) calls[#calls + 1] = "click " .. uid .. " " .. tostring(right) end
hero:AddComponent(BraskEngine.PlayerController)
Scenario.WaitFrames(2)

Scenario.Touch(0, Phase.Began, 120, 120)
Scenario.WaitFrames(1)
for step = 1, 5 do
    Scenario.Touch(0, Phase.Moved, 120, 120 + 16 * step)
    Scenario.WaitFrames(1)
end
Scenario.WaitFrames(30)
Scenario.Screenshot("stick.png")
-- The touch began at the area's middle and rose 80 pixels.
local offset = view.Offset
assert(math.abs(offset.y - 0.8) < 0.01 and view.IsDrag, "the offset is " .. offset.y)
local walked = hero.transform.position.z
Scenario.Touch(0, Phase.Ended, 120, 200)
Scenario.WaitFrames(3)
assert(walked > 0.4, "the hero walked " .. walked)
assert(calls[1] == "end", "after the stick: " .. tostring(calls[1]))

-- A press on a model: the input manager casts from the main camera against the units' layers.
local lens = Engine.GameObject.New("ScenarioCamera")
lens.tag = "MainCamera"
local camera = lens:AddComponent(Engine.Camera)
lens.transform.position = V3.New(0, 1, -5)
local input = Engine.GameObject.New("ScenarioInput")
input:AddComponent(BraskEngine.InputManager)
local model = Engine.GameObject.New("ScenarioModel")
model.layer = 8
model.transform.position = V3.New(3.5, 1, 0)
model:AddComponent(Engine.BoxCollider)
local unit = model:AddComponent(Character)
unit.Uid = 123456789012
Scenario.WaitFrames(2)
local at = camera:WorldToScreenPoint(model.transform.position)
-- The login screen covers the screen, and UI over a unit takes the press.
Scenario.Tap(at.x, at.y)
Scenario.WaitFrames(3)
assert(#calls == 1, "a press through the UI gave " .. tostring(calls[2]))
Engine.GameObject.Find("BraskManager/UIManager"):SetActive(false)
Scenario.WaitFrames(2)
Scenario.Tap(at.x, at.y)
Scenario.WaitFrames(3)
assert(calls[2] == "click 123456789012 false", "the press gave " .. tostring(calls[2]))
