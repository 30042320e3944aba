-- A fight in the yard as a player has it, one skill frame to a client frame: taps on the HUD's skill buttons cast the
-- hero's shot, dash and quake at the training enemy that the server spawns, each hit shows its number and counts in
-- the combo, the quake shakes the view, and a quake out of range hits nothing.
local Fight = require("Logic.Fight")
local World = require("Logic.World")

local check = Scenario.Check
local find = Engine.GameObject.Find
local Vector3 = Engine.Vector3

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
local hud = "BraskManager/UIManager/ViewNode/PnlView/PanelHud"
local function tap(object)
    Scenario.Tap(Scenario.Centre(object))
    Scenario.WaitFrames(2)
end
Scenario.WaitUntil(function() return find(login) end, 30)
Scenario.WaitFrames(5)
tap(Scenario.WaitUntil(function() return find(login .. "/LogIn") end, 10))
tap(Scenario.WaitUntil(function() return find(login .. "/Servers/Content/Item(Clone)") end, 10))
tap(Scenario.WaitUntil(function() return find(login .. "/Enter") end, 10))
Scenario.WaitUntil(function() return World.hero end, 30)
local enemy = Scenario.WaitUntil(function() return Fight.enemy() end, 10)
local hero = World.hero.transform
check(enemy.name == "Training dummy", "the enemy is called " .. enemy.name)
local function apart()
    local way = enemy.transform.position - hero.position
    return math.sqrt(way.x * way.x + way.z * way.z)
end
check(math.abs(apart() - 4.5) < 0.3, ("the enemy stands %.2f m from the hero"):format(apart()))
Scenario.WaitFrames(30)
Scenario.Screenshot("fight-start.png")

local function button(name)
    return find(hud .. "/Skills/" .. name)
end
local function count()
    return find("BraskManager/UIManager/ViewNode/PnlView/PanelCombo/Combo/Count"):GetComponent(Engine.Text).text
end
local function numbersShown()
    local shown = 0
    local panel = find("BraskManager/UIManager/ViewNode/PnlView/PanelCombo").transform
    for i = 0, panel.childCount - 1 do
        local child = panel:GetChild(i)
        shown = shown + ((child.name == "HitTip" and child.gameObject.activeSelf) and 1 or 0)
    end
    return shown
end
local function hits(n, what)
    Scenario.WaitUntil(function() return Fight.hits >= n end, 5)
    check(Fight.hits == n, what .. " made " .. Fight.hits .. " hits in all, not " .. n)
    Scenario.WaitFrames(2)
end

-- The shot's bullet meets the enemy from where the hero stands.
tap(button("Shot"))
hits(1, "the shot")
check(numbersShown() == 1, "the shot shows " .. numbersShown() .. " numbers")
check(count() == "1", "the combo counts " .. count())
Scenario.Screenshot("fight-shot.png")

-- The dash takes the hero 3 m toward him, which is within reach.
tap(button("Dash"))
hits(2, "the dash")
check(apart() < 2, ("the dash ended %.2f m from the enemy"):format(apart()))
check(count() == "2", "the combo counts " .. count())
Scenario.Screenshot("fight-dash.png")
Scenario.WaitFrames(30)

-- The quake marks its ring, lands on him and rolls the view while it shakes.
local camera = Engine.Camera.main
local aside = enemy.transform.position + Vector3.New(0, 2.5, 0) + hero.right * 2
local rest = camera:WorldToScreenPoint(aside)
tap(button("Quake"))
Scenario.WaitFrames(12)
Scenario.Screenshot("fight-quake-ring.png")
hits(3, "the quake")
Scenario.WaitFrames(3)
local shaken = camera:WorldToScreenPoint(aside)
local moved = math.sqrt((shaken.x - rest.x) ^ 2 + (shaken.y - rest.y) ^ 2)
check(moved > 4, ("the quake moved the view by %.1f pixels"):format(moved))
check(count() == "3", "the combo counts " .. count())
check(numbersShown() >= 1, "the quake shows no number")
Scenario.Screenshot("fight-quake.png")

-- Out of the ring's reach the quake lands on nothing.
Scenario.WaitFrames(40)
hero.position = hero.position - hero.forward * 6
Scenario.WaitFrames(5)
tap(button("Quake"))
Scenario.WaitFrames(45)
check(Fight.hits == 3, "a quake 7 m away hit the enemy")
check(count() == "3", "a quake out of reach counts " .. count())
