-- UI effects in the real client: a panel opens with the keyframe animation of its XML file, where a red box crosses it
-- and a green bar fades in while the animation's events reach Lua in file order, one a frame; a script draws half a
-- ring, a polygon image in its linear colour and a gradient on it; and a fog painter clears a map around a walker and
-- restores the explored tiles from their text.
-- luacheck: read globals UIEffectBrain UIEffectHelper CircleRawImage PolyImage UiEffect UIFowPainter ShaderManager

local Assets = require("Common.Assets")
local Ui = require("Common.Ui")

local check = Scenario.Check

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
Scenario.WaitUntil(function() return Engine.GameObject.Find(login) end, 30)

local panel
Assets.instantiate("PanelEffect", Ui.layer(), function(object) panel = object end)
Scenario.WaitUntil(function() return panel end, 20)

--- Screen pixels of a point given in the panel's own units from its centre.
local function at(x, y)
    local centre, scale = panel.transform.position, panel.transform.lossyScale.x
    return centre.x + x * scale, centre.y + y * scale
end

local function looks(x, y, r, g, b)
    local colour = Scenario.Pixel(at(x, y))
    return math.abs(colour.r - r) < 0.1 and math.abs(colour.g - g) < 0.1 and math.abs(colour.b - b) < 0.1
end

local records = {}
local brain = panel:GetComponent(UIEffectBrain)
brain:Play("", function(record)
    local fields = UIEffectHelper.AnalyEventConfig(record)
    records[#records + 1] = {type = fields.type, content = fields.content, frame = Engine.Time.frameCount}
end)

Scenario.WaitUntil(function() return #records >= 1 end, 20)
check(records[1].type == "START_PLAY", "the first record is " .. tostring(records[1].type))
Scenario.WaitFrames(1)
Scenario.Screenshot("effect_start.png")
check(looks(-150, 0, 1, 0, 0), "the box does not start on the left")
check(not looks(150, 0, 1, 0, 0), "the box is on the right already")
check(looks(0, -80, 22 / 255, 27 / 255, 34 / 255), "the bar shows before it fades in")

Scenario.WaitUntil(function() return #records >= 4 end, 5)
Scenario.Screenshot("effect_end.png")
check(records[2].type == "CALL_FUNC" and records[2].content == "half", "the half-way call came as " .. records[2].type)
check(records[3].type == "PLAY_SOUND" and records[3].frame == records[2].frame,
    "the sound of the same event came apart from its call")
check(records[4].content == "done" and records[4].frame > records[3].frame, "the end came with the half-way event")
Scenario.WaitFrames(2)
check(looks(150, 0, 1, 0, 0), "the box did not reach the right")
check(not looks(-150, 0, 1, 0, 0), "the box stayed on the left")
check(looks(0, -80, 0, 1, 0), "the bar did not fade in")
Scenario.Screenshot("effect_done.png")

-- Graphics made from a script on the open panel: half a ring, a polygon image in its authored linear colour, and a
-- gradient across an image.
local function add(name, x, y, width, height, class)
    local object = Engine.GameObject.New(name)
    local rect = object:AddComponent(Engine.RectTransform)
    rect:SetParent(panel.transform, false)
    rect.anchoredPosition = Engine.Vector2.New(x, y)
    rect.sizeDelta = Engine.Vector2.New(width, height)
    return object:AddComponent(class)
end

-- Radius 30, 10 wide, over the upper half.
local ring = add("Ring", -120, 60, 60, 60, CircleRawImage)
ring.Fill, ring.Thickness, ring.FillAmount = false, 10, 0.5
ring:SetVerticesDirty()
local polygon = add("Polygon", 120, 60, 40, 40, PolyImage)
polygon.m_GammaColor = Engine.Color.New(0.5, 0, 0.5, 1)
local tinted = add("Tinted", 0, 60, 120, 40, Engine.Image)
local gradient = tinted.gameObject:AddComponent(UiEffect.GradientColor)
gradient.direction = UiEffect.GradientColor.DIRECTION.Horizontal
gradient:Refresh()
Scenario.WaitFrames(2)
Scenario.Screenshot("effect_graphics.png")

local function isBackground(x, y)
    return looks(x, y, 22 / 255, 27 / 255, 34 / 255)
end
check(looks(-120, 85, 1, 1, 1), "the ring's upper rim is missing")
check(isBackground(-120, 35), "the ring's lower half is drawn")
check(isBackground(-120, 60), "the ring is filled in")
-- 0.5 in linear space is about 0.735 on the screen.
check(looks(120, 60, 0.735, 0, 0.735), "the polygon image does not show its linear colour in gamma space")
check(polygon._GammaColor.r == 0.5, "the polygon image lost the colour as authored")
-- Near each end, as the colours blend in linear space.
local left, right = Scenario.Pixel(at(-57, 60)), Scenario.Pixel(at(57, 60))
check(left.r > 0.9 and left.b < 0.3 and right.b > 0.9 and right.r < 0.3, "the gradient does not run from red to blue")

-- A fog painter started from a script clears a map around a walker, and what it explored comes back from its text.
local walker = Engine.GameObject.New("Walker")
local fog = Engine.GameObject.New("Fog"):AddComponent(UIFowPainter)
fog.fowViewMat = Engine.Material.New(ShaderManager.Find("UI/FogOfWarView"))
fog.fowMaskMat = Engine.Material.New(ShaderManager.Find("UI/FogOfWarMask"))
fog.playerRange = 200
fog:InitFow()
-- 48 by 27 tiles of 40 map units, 5 map units to a world unit: the walker stands on tile (12, 6), near the lower left.
local map = add("Map", 0, -40, 96, 54, Engine.Image)
map.color = Engine.Color.New(0, 0, 1, 1)
map.material = fog.fowViewMat
walker.transform.position = Engine.Vector3.New(100, 0, 52)
fog.player = walker
Scenario.WaitFrames(15)
Scenario.Screenshot("effect_fog.png")
local explored, far = {-23, -54}, {40, -22}
local function isFog(point)
    return looks(point[1], point[2], 0, 0, 1)
end
check(not isFog(explored) and isBackground(explored[1], explored[2]), "the fog did not clear around the walker")
check(isFog(far), "the fog cleared far from the walker")

fog.player = nil
local saved = fog:GetFowIndices()
check(saved:match("^%d+[,%d]*$"), "the explored tiles came as " .. saved)
fog:ResetFow()
Scenario.WaitFrames(15)
check(isFog(explored), "the fog did not come back")
fog:ReComputeFow(saved)
Scenario.WaitFrames(1)
check(not isFog(explored) and isFog(far), "the explored tiles did not come back from their text")
check(fog:GetFowIndices() == saved, "the explored tiles came back otherwise")
