-- A preview screen in the real client: a stage with a red model and a green range fan drawn by its own camera; a drag
-- on the screen's surface turns the model, and a tap and a pinch reach Lua; a dial follows the finger; the small
-- cameras chase, orbit and look at the model; the phone's tilt turns a view around it within its limit; the selection
-- marker hovers over whatever is selected; a colourise helper recolours a lit model's clothes; the second light throws
-- its shadow on a wall; a projector throws a square on it; a far-view component draws a cube beyond the far plane;
-- a path lays dots along a curve; and a field-of-view changer sets the camera's by its depth.
-- luacheck: read globals ColorizeHelper GyroscopeControl MapBezierPath MoveCamera SelectEffectController SimpleLookAt

local Assets = require("Common.Assets")
local Ui = require("Common.Ui")

local check = Scenario.Check

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
Scenario.WaitUntil(function() return Engine.GameObject.Find(login) end, 30)
-- The stage's camera is the main one, which the title screen lacks; its panel would lie over the stage.
Engine.GameObject.Find(login):SetActive(false)

local stage
Assets.instantiate("Stage", nil, function(object) stage = object end)
Scenario.WaitUntil(function() return stage end, 20)
Scenario.WaitFrames(2)
local function part(name)
    return Ui.find(stage, name)
end
local camera = part("Camera"):GetComponent(Engine.Camera)
local model = part("Model").transform

local function pixelAt(point)
    local screen = camera:WorldToScreenPoint(point)
    return Scenario.Pixel(screen.x, screen.y)
end
local function isColour(colour, r, g, b)
    return math.abs(colour.r - r) < 0.1 and math.abs(colour.g - g) < 0.1 and math.abs(colour.b - b) < 0.1
end
local function near(a, b, tolerance)
    return Engine.Vector3.Distance(a, b) < (tolerance or 0.05)
end

-- The fan opens along its +x, from half a unit to two units out, about 92 degrees wide.
Scenario.Screenshot("views_stage.png")
local fan = part("Fan").transform.position
check(isColour(pixelAt(model.position), 1, 0, 0), "the model is not drawn")
check(isColour(pixelAt(fan + Engine.Vector3.New(1.2, 0, 0)), 0, 1, 0), "the fan is not drawn along its direction")
check(isColour(pixelAt(fan), 0, 0, 0), "the fan covers its inner ring")
check(isColour(pixelAt(fan - Engine.Vector3.New(1.2, 0, 0)), 0, 0, 0), "the fan is drawn behind itself")
check(isColour(pixelAt(fan + Engine.Vector3.New(0.8, 1.0, 0)), 0, 0, 0), "the fan is wider than its angle")

-- The viewer's surface covers the screen: a drag to the right turns the model about y, the other way round.
local surface = Engine.GameObject.New("Viewer")
local rect = surface:AddComponent(Engine.RectTransform)
rect:SetParent(Ui.layer(), false)
rect.anchorMin, rect.anchorMax = Engine.Vector2.New(0, 0), Engine.Vector2.New(1, 1)
rect.sizeDelta = Engine.Vector2.New(0, 0)
surface:AddComponent(Engine.Image).color = Engine.Color.New(0, 0, 0, 0)
local viewer = surface:AddComponent(BraskEngine.ModelRotation)
viewer.m_Target = model.gameObject
local taps = {}
viewer.luaTable = {name = "hero"}
viewer.onClickFunc = function(object, owner) taps[#taps + 1] = {object = object, name = owner.name} end

local Phase = Engine.TouchPhase
Scenario.Touch(0, Phase.Began, 200, 180)
for step = 1, 10 do
    Scenario.WaitFrames(1)
    Scenario.Touch(0, Phase.Moved, 200 + 10 * step, 180)
end
Scenario.WaitFrames(1)
Scenario.Touch(0, Phase.Ended, 300, 180)
Scenario.WaitFrames(2)
local yaw = model.eulerAngles.y
-- 20 degrees a pixel-second at 0.02 s a frame: up to 40 degrees for the 100 pixels.
check(yaw > 315 and yaw < 355, "the drag turned the model to " .. yaw)
check(#taps == 0, "the tap that ended the drag reached Lua")
Scenario.Tap(320, 180)
Scenario.WaitFrames(2)
check(#taps == 1 and taps[1].object == surface and taps[1].name == "hero", "a tap on the viewer did not reach Lua")
Scenario.Screenshot("views_turned.png")

-- A pinch on the viewer's surface: fingers moving apart zoom in a step at a time, and each step reaches Lua.
local pinch = surface:AddComponent(BraskEngine.TouchZoom)
pinch.m_sensitivity = 5
local steps = {}
pinch.m_LuaTable = {name = "hero"}
pinch.m_OnLuaClickFunc = function(step, owner) steps[#steps + 1] = {step = step, name = owner.name} end
Scenario.Touch(2, Phase.Began, 280, 180)
Scenario.Touch(3, Phase.Began, 360, 180)
for step = 1, 4 do
    Scenario.WaitFrames(1)
    Scenario.Touch(3, Phase.Moved, 360 + 20 * step, 180)
end
Scenario.WaitFrames(1)
Scenario.Touch(2, Phase.Ended, 280, 180)
Scenario.Touch(3, Phase.Ended, 440, 180)
Scenario.WaitFrames(2)
check(#steps >= 3, "the pinch gave " .. #steps .. " zoom steps")
for _, each in ipairs(steps) do
    check(math.abs(each.step + 0.03) < 1e-6 and each.name == "hero", "a zoom step came as " .. each.step)
end
pinch.enabled = false

-- A dial: the finger's place in its rectangle, from -1 to 1 on each axis, and its angle from the centre.
local dial = Engine.GameObject.New("Dial")
local dialRect = dial:AddComponent(Engine.RectTransform)
dialRect:SetParent(Ui.layer(), false)
dialRect.sizeDelta = Engine.Vector2.New(100, 100)
dial:AddComponent(Engine.Image).color = Engine.Color.New(1, 1, 1, 0.2)
local touch = dial:AddComponent(BraskEngine.TouchUIGameObject)
Scenario.WaitFrames(1)
local centre = dial.transform.position
local scale = dial.transform.lossyScale.x
-- A drag from near the right edge up to halfway above the centre.
Scenario.Touch(1, Phase.Began, centre.x + 40 * scale, centre.y)
for step = 1, 5 do
    Scenario.WaitFrames(1)
    Scenario.Touch(1, Phase.Moved, centre.x + (40 - 8 * step) * scale, centre.y + 5 * step * scale)
end
Scenario.WaitFrames(2)
check(touch.IsDrag, "the dial does not know that it is held")
check(math.abs(touch.Value.x) < 0.05 and math.abs(touch.Value.y - 0.5) < 0.05,
    ("the dial reads %g, %g"):format(touch.Value.x, touch.Value.y))
check(touch.Angle == 90, "the dial's angle is " .. touch.Angle)
check(math.abs(touch.DragDeltaY + 25) < 1, "the dial was dragged " .. touch.DragDeltaY .. " down")
Scenario.Touch(1, Phase.Ended, centre.x, centre.y + 25 * scale)
Scenario.WaitFrames(2)
check(not touch.IsDrag, "the dial is held after the finger left")
dial:SetActive(false)

-- The small cameras settle where their fields put them, against the model as it now stands.
part("Orbiter"):GetComponent(MoveCamera):SetTarget(model)
-- The look-at camera lifts its point with any left-button drag, so it waits inactive until now.
part("Looker"):SetActive(true)
part("Looker"):GetComponent(SimpleLookAt):SetTarget(model)
local spinner = part("Spinner").transform
local spun = spinner.eulerAngles.y
Scenario.WaitSeconds(3)
local chaser = part("Chaser").transform
check(near(chaser.position, model.position - model.forward * 4 + model.up * 1, 0.1),
    "the chasing camera is not behind the model")
local orbiter = part("Orbiter").transform
check(near(orbiter.position, model.position + Engine.Quaternion.Euler(20, 30, 0) * Engine.Vector3.New(0, 0, -3)),
    "the orbiting camera is not three units off the model")
local looker = part("Looker").transform
local raised = model.position + Engine.Vector3.New(0, 1, 0)
check(math.abs(Engine.Vector3.Distance(looker.position, raised) - 5) < 0.1, "the look-at camera is not five units off")
check(Engine.Vector3.Angle(looker.forward, raised - looker.position) < 1, "the look-at camera looks away")
-- 90 degrees a second, over the three seconds and the frames around them.
local turned = (spinner.eulerAngles.y - spun) % 360
check(turned > 265 and turned < 285, "the rotator turned " .. turned .. " degrees")

-- The tilt turns a view about the model: 3 rad/s of yaw for 10 readings is 6 degrees; past 45 it stops.
local tilted = part("Tilted"):GetComponent(GyroscopeControl)
local function bearing()
    local offset = tilted.transform.position - model.position
    return math.deg(math.atan2(offset.x, -offset.z))
end
tilted:PlayStart(model)
check(Engine.Input.gyro.enabled, "the view did not switch the gyroscope on")
for _ = 1, 10 do
    Scenario.Turn(0, 3, 0)
    Scenario.WaitFrames(1)
end
Scenario.Turn(0, 0, 0)
Scenario.WaitFrames(2)
local first = bearing()
check(math.abs(first + 6) < 1.5 or math.abs(first - 6) < 1.5, "the tilt turned the view to " .. first .. " degrees")
for _ = 1, 200 do
    Scenario.Turn(0, 3, 0)
    Scenario.WaitFrames(1)
end
Scenario.Turn(0, 0, 0)
Scenario.WaitFrames(2)
check(math.abs(math.abs(bearing()) - 45) < 1.5, "the tilt turned the view past its limit to " .. bearing())
check(math.abs(Engine.Vector3.Distance(tilted.transform.position, model.position) - 5) < 0.01,
    "the tilt moved the view off its orbit")
tilted:Close()
check(not Engine.Input.gyro.enabled, "the view left the gyroscope on")

-- The selection marker waits far away once loaded, then hovers 1.5 units over the selected model, and goes back when
-- the selection is cleared.
local marker = SelectEffectController.Instance
check(marker and marker.gameObject == stage, "the stage's selection marker is not the one in use")
marker:SetEffect("Marker")
local mark = Scenario.WaitUntil(function() return Engine.GameObject.Find("Marker(Clone)") end, 10)
Scenario.WaitFrames(2)
check(mark.transform.position.y > 1000, "the marker is not parked before anything is selected")
marker:SetOffsetY(1.5)
marker:SelectTarget(model)
Scenario.WaitFrames(2)
check(near(mark.transform.position, model.position + Engine.Vector3.New(0, 1.5, 0)), "the marker is not over the model")
Scenario.Screenshot("views_marked.png")
check(isColour(pixelAt(mark.transform.position), 1, 1, 0), "the marker is not drawn over the model")
marker:ShowEffect(false)
Scenario.WaitFrames(1)
check(isColour(pixelAt(mark.transform.position), 0, 0, 0), "the hidden marker is drawn")
marker:ShowEffect(true)
marker:Reset()
Scenario.WaitFrames(2)
check(mark.transform.position.y > 1000, "the marker stayed after the selection was cleared")

-- A colourise helper recolours the clothes of a lit model: a hue for the third area puts in the colourising material,
-- and the model turns blue; asking for the plain look puts the normal material back.
local dressed = part("Dressed")
local clothes = Ui.find(dressed, "Clothes"):GetComponent(Engine.MeshRenderer)
local colourise = dressed:GetComponent(ColorizeHelper)
local function isGrey(colour)
    return colour.r > 0.1 and math.abs(colour.r - colour.g) < 0.05 and math.abs(colour.r - colour.b) < 0.05
end
local function isBlue(colour)
    return colour.b > 0.3 and colour.b > colour.r + 0.25 and colour.b > colour.g + 0.2
end
check(isGrey(pixelAt(dressed.transform.position)), "the dressed model is not lit grey")
colourise:UpdateColorize({0.66, 1, 1}, 3, 0, false)
Scenario.WaitFrames(2)
Scenario.Screenshot("views_recoloured.png")
check(clothes.sharedMaterial.name == "ClothColorize", "the clothes wear " .. clothes.sharedMaterial.name)
check(isBlue(pixelAt(dressed.transform.position)), "the clothes did not turn blue")
colourise:UpdateColorize(nil, 0, 0, true)
Scenario.WaitFrames(2)
check(clothes.sharedMaterial.name == "Cloth", "the plain clothes came back as " .. clothes.sharedMaterial.name)
check(isGrey(pixelAt(dressed.transform.position)), "the clothes stayed recoloured")

-- The second light, along +z turned 30 degrees to +x, throws the dressed model's shadow on the wall behind it, 0.8
-- strong; the same wall as far to the left lies outside the map. Without its maker the wall is whole again.
local wallAt = function(x) return Engine.Vector3.New(x, -97.5, 2) end
local shadowed, open = pixelAt(wallAt(1.15)), pixelAt(wallAt(-1.15))
Scenario.Screenshot("views_second_shadow.png")
check(open.r > 0.3, "the wall is not lit")
-- The screen is in sRGB, and the shadow takes 0.8 of the linear light away.
local function toLinear(c) return c <= 0.04045 and c / 12.92 or ((c + 0.055) / 1.055) ^ 2.4 end
local function toScreen(c) return c <= 0.0031308 and c * 12.92 or 1.055 * c ^ (1 / 2.4) - 0.055 end
local expected = toScreen(0.2 * toLinear(open.r))
check(math.abs(shadowed.r - expected) < 0.03,
    ("the second light's shadow is %g against %g, not %g"):format(shadowed.r, open.r, expected))
part("SecondShadow"):SetActive(false)
Scenario.WaitFrames(2)
local after = pixelAt(wallAt(1.15))
check(math.abs(after.r - open.r) < 0.05, "the shadow stayed without its maker")

-- A cube far beyond the camera's far plane shows only while a far-view component lets its layer through.
local distant = part("Distant").transform.position
check(isColour(pixelAt(distant), 0, 0, 0), "the distant cube shows beyond the far plane")
part("FarView"):SetActive(true)
Scenario.WaitFrames(2)
Scenario.Screenshot("views_far.png")
check(isColour(pixelAt(distant), 1, 0, 0), "the far view does not draw the distant cube")
part("FarView"):SetActive(false)
Scenario.WaitFrames(2)
check(isColour(pixelAt(distant), 0, 0, 0), "the distant cube stayed without the far view")

-- A projector throws its blue square on the wall's upper left, through the pipeline's projector drawing, and takes it
-- away when it goes.
local lit = pixelAt(wallAt(-1.5) + Engine.Vector3.New(0, 1.5, 0))
part("Projector"):SetActive(true)
Scenario.WaitFrames(2)
Scenario.Screenshot("views_projector.png")
local thrown = pixelAt(wallAt(-1.5) + Engine.Vector3.New(0, 1.5, 0))
check(isColour(thrown, 0, 0, 1), ("the projector throws %g, %g, %g"):format(thrown.r, thrown.g, thrown.b))
check(isColour(pixelAt(wallAt(-1.5) + Engine.Vector3.New(0, 0.8, 0)), lit.r, lit.g, lit.b),
    "the projection is larger than the projector's square")
part("Projector"):SetActive(false)
Scenario.WaitFrames(2)
check(isColour(pixelAt(wallAt(-1.5) + Engine.Vector3.New(0, 1.5, 0)), lit.r, lit.g, lit.b), "the projection stayed")

-- A path lays four dots along the curve through three points, at a quarter of the way each, the end left out; a second
-- run replaces them.
local path = part("Path"):GetComponent(MapBezierPath)
path:Excute()
path:Excute()
local dots = Ui.find(stage, "Path/Dots").transform
check(dots.childCount == 4, "the path laid " .. dots.childCount .. " dots")
for index = 0, 3 do
    -- (1 - t)² A + 2t(1 - t) B + t² C, with A at the origin, B at (2, 2) and C at (4, 0).
    local t = index / 4
    local onCurve = Engine.Vector3.New(4 * t, 4 * t * (1 - t), 0)
    check(near(dots:GetChild(index).localPosition, onCurve, 1e-4), "dot " .. index .. " is off the curve")
end
Scenario.WaitFrames(1)
Scenario.Screenshot("views_path.png")

-- A field-of-view changer four units deep gives the main camera 40 degrees, ten a unit.
part("Zoomer"):SetActive(true)
Scenario.WaitFrames(1)
check(math.abs(camera.fieldOfView - 40) < 1e-4, "the field of view is " .. camera.fieldOfView)
