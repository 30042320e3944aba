-- The aiming crosshair in the real client: Lua picks the rifle with its spread and shows the full crosshair, whose
-- arcs and cross its shaders draw; shots widen the arcs and the physics steps shrink them back; a hit flashes the
-- lines, a reload ring fills and goes, and the disabled mark stands in for it all, also while the player cannot aim.
-- luacheck: read globals CrosshairManager
local Assets = require("Common.Assets")
local Ui = require("Common.Ui")

local check = Scenario.Check

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
Scenario.WaitUntil(function() return Engine.GameObject.Find(login) end, 30)

local panel
Assets.instantiate("PanelCrosshair", Ui.layer(), function(object) panel = object end)
Scenario.WaitUntil(function() return panel end, 20)
local manager = CrosshairManager.Instance
local State, Type = CrosshairManager.CrosshairState, CrosshairManager.CrosshairType
check(manager ~= nil and manager.gameObject == panel, "the crosshair's manager did not register")

local function shown(path)
    return panel.transform:Find(path).gameObject.activeSelf
end

--- Whether the pixel at a point given in the panel's own units from its centre is white.
local function white(x, y)
    local centre, scale = panel.transform.position, panel.transform.lossyScale.x
    local colour = Scenario.Pixel(centre.x + x * scale, centre.y + y * scale)
    return colour.r > 0.85 and colour.g > 0.85 and colour.b > 0.85
end

--- Whether an arc of the spread circle lies within a unit of `radius`, on the diagonals where the open crosshair has
--- its arcs.
local function arcAt(radius)
    for r = radius - 1, radius + 1 do
        local d = r / math.sqrt(2)
        if white(d, d) and white(-d, -d) then
            return true
        end
    end
    return false
end

local data = CrosshairManager.CrosshairData.New()
data.InitSize, data.Size1, data.Size2 = 64, 80, 96
data.Increment1, data.Increment2 = 8, 6
data.Decrement1, data.Decrement2, data.DecrementFree = 1, 2, 4
data.ExitDelayTime, data.LineTweenDuration = 0.5, 0.2
manager:Change(Type.Rifle, data)
check(shown("Rifle") and shown("Rifle/Thumb") and not shown("Shotgun"), "the rifle does not rest on its dot")
manager:ShowCrosshair()
Scenario.WaitSeconds(0.6)
Scenario.Screenshot("crosshair_open.png")
check(shown("Rifle/Scale") and not shown("Rifle/Thumb"), "the full crosshair did not replace the dot")
-- The opening tween leaves the arcs at 18; the spread sizes them only when it changes.
check(arcAt(18), "the arcs did not open to 18")
check(white(0, 24) and white(24, 0) and not white(0, 0), "the cross is not drawn round an empty middle")

for _ = 1, 3 do
    manager:OnFire()
end
check(manager.CurrentSize == 86, "three shots gave " .. manager.CurrentSize)
Scenario.WaitFrames(1)
check(arcAt(16 * 86 / 64) and not arcAt(18), "the shots did not widen the arcs")
Scenario.WaitSeconds(1.2)
Scenario.Screenshot("crosshair_rest.png")
check(arcAt(16) and not arcAt(16 * 86 / 64), "the arcs did not shrink back to their resting radius")

manager:PlayLineTween(true)
check(shown("Rifle/Lines/Hits"), "a hit shows no lines")
Scenario.WaitSeconds(0.3)
check(not shown("Rifle/Lines/Hits"), "the hit lines stayed")

manager:Reload(0.3)
check(shown("Rifle/Scale/Outer"), "a reload shows no ring")
Scenario.WaitSeconds(0.4)
check(not shown("Rifle/Scale/Outer"), "the reload ring stayed")

manager:ShowDisable()
manager:ShowCrosshair()
check(shown("Rifle/Disable") and not shown("Rifle/Scale"), "the disabled mark does not stand in")
check(manager.PreEnableState == State.Crosshair, "the crosshair to come back is " .. manager.PreEnableState)
manager:Hide()
check(not shown("Rifle/Disable") and not shown("Rifle/Scale") and not shown("Rifle/Thumb"), "the crosshair stayed")
-- With a player: a shot clears the player's resting flag until the spread is back, and while the player cannot aim
-- the disabled mark stands in for the crosshair.
local player = Engine.GameObject.New("ScenarioPlayer"):AddComponent(BraskEngine.PlayerController)
manager:ShowCrosshair()
Scenario.WaitFrames(2)
check(player.IsCrosshairOriginSize, "a crosshair at rest does not say so")
manager:OnFire()
check(not player.IsCrosshairOriginSize, "a shot left the crosshair at rest")
Scenario.WaitSeconds(1)
check(player.IsCrosshairOriginSize, "the spread did not come back to rest")
player.InvalidAim = true
Scenario.WaitFrames(1)
check(manager.CurrentState == State.Disable and shown("Rifle/Disable") and not shown("Rifle/Scale"),
    "a player who cannot aim sees the crosshair")
player.InvalidAim = false
Scenario.WaitFrames(1)
check(manager.CurrentState == State.Crosshair and shown("Rifle/Scale") and not shown("Rifle/Disable"),
    "the crosshair did not come back")

Engine.Object.Destroy(panel)
Scenario.WaitFrames(1)
check(CrosshairManager.Instance == nil, "the manager outlived its panel")
