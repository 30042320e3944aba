-- The tutorial guide's hooks in the real client: a guided object tells the Lua guide when it starts, shows, hides and
-- goes, with its steps; and a guided drag over the guide's screen reaches the movement stick between the guide's
-- calls.
-- luacheck: read globals GuideComponent GuideDrag GuideInfo JoystickView
-- luacheck: globals GuideManager
local V2 = Engine.Vector2
local Phase = Engine.TouchPhase

local check = Scenario.Check

local calls = {}
local function note(text)
    calls[#calls + 1] = text
end

--- Checks the calls since the last look, joined by "; ".
local function expectCalls(expected, what)
    local text = table.concat(calls, "; ")
    calls = {}
    check(text == expected, what .. " came as: " .. text)
end

GuideManager = {}
function GuideManager.initGuideData(transform, rawNum) note(("init %s %d"):format(transform.name, rawNum)) end
function GuideManager.dealGuidDataWithLifeCircle(ids, steps, phase)
    note(("deal %s %s %d"):format(table.concat(ids, ","), table.concat(steps, ","), phase))
end
function GuideManager.guideComplete() note("complete") end
function GuideManager.forbiddenMove(forbidden) note("forbiddenMove " .. tostring(forbidden)) end
function GuideManager.guideRemoveEffect() note("removeEffect") end

local canvasObject = Engine.GameObject.New("GuideCanvas")
canvasObject:AddComponent(Engine.Canvas).sortingOrder = 1000
canvasObject:AddComponent(Engine.GraphicRaycaster)

local function image(name, minimum, maximum, colour)
    return Scenario.Image(canvasObject, name, minimum, maximum, colour)
end

-- A button that two steps of two guides point at.
local button = image("GuidedButton", V2.New(20, 20), V2.New(120, 60), Engine.Color.New(0.2, 0.4, 0.6, 1))
local target = button:AddComponent(GuideComponent)
local first, second = GuideInfo.New(), GuideInfo.New()
first.m_GuideId, first.m_GuideStep = 7, 2
second.m_GuideId, second.m_GuideStep = 8, 1
target.m_GuideinfoLs = {first, second}
button:SetActive(true)
expectCalls("init GuidedButton 0; deal 7,8 2,1 1", "a guided button's start")
button:SetActive(false)
button:SetActive(true)
Engine.Object.Destroy(button)
Scenario.WaitFrames(1)
expectCalls("deal 7,8 2,1 2; deal 7,8 2,1 1; deal 7,8 2,1 2; deal 7,8 2,1 3", "the guided button's life")

-- The movement stick at the left, and over the right half of the screen the guide's drag surface aimed at it.
local stick = image("GuidedStick", V2.New(20, 100), V2.New(220, 300), Engine.Color.New(0, 0, 1, 1))
local view = stick:AddComponent(JoystickView)
stick:SetActive(true)
local surfaceObject = image("GuideSurface", V2.New(320, 0), V2.New(640, 360), Engine.Color.New(0, 0, 0, 0.2))
local surface = surfaceObject:AddComponent(GuideDrag)
surfaceObject:SetActive(true)
surface:SetTarget(stick)
Scenario.WaitFrames(1)

Scenario.Touch(0, Phase.Began, 480, 180)
Scenario.WaitFrames(1)
for step = 1, 4 do
    Scenario.Touch(0, Phase.Moved, 480 + 20 * step, 180)
    Scenario.WaitFrames(1)
end
check(view.IsDrag, "the stick does not see the guided drag")
expectCalls("forbiddenMove false; removeEffect", "the guided drag's beginning")
Scenario.Touch(0, Phase.Ended, 560, 180)
Scenario.WaitFrames(2)
check(not view.IsDrag, "the stick still drags")
expectCalls("complete", "the guided drag's end")
