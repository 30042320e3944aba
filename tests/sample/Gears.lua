-- The gear walk above the login screen: the walker passes the event zone, which tells the scripts enter, stay and exit
-- with the walker's root (on an emulator, polled events come as well, so each type is heard more often), the effect
-- box, which puts one effect on him and takes it off, the fight wall, which ripples, and the move point, which reaches
-- the task modules; a crate falls on a 2D ground and is heard landing once; the turntable snaps to the nearest
-- quarter-turn, and the block, dropped near its slot, glides into it; both tell the scripts.
-- luacheck: read globals TaskManager AnecdoteDataMgr

local Gears = require("Logic.Gears")

local check = Scenario.Check
local find = Engine.GameObject.Find
local Phase = Engine.TouchPhase
local V3 = Engine.Vector3.New

Scenario.WaitUntil(function() return find("BraskManager/UIManager/ViewNode/PnlView/PanelLogin") end, 30)
local emulated = find("BraskManager"):GetComponent(BraskClient.GameManager):IsSimulator()
find("BraskManager/UIManager/ViewNode/PnlView/PanelLogin"):SetActive(false)

local walk
Gears.open(function(opened) walk = opened end)
Scenario.WaitUntil(function() return walk end, 30)
Scenario.WaitFrames(2)

local walker = walk.walker
local function count(list, value)
    local found = 0
    for _, item in ipairs(list) do found = found + (item == value and 1 or 0) end
    return found
end

--- Walks the walker along x to `x` at 2 units a second, calling `each()` every frame.
local function walkTo(x, each)
    while walker.position.x < x do
        walker.position = walker.position + V3(0.04, 0, 0)
        Scenario.WaitFrames(1)
        if each then each() end
    end
end

-- Through the zone.
walkTo(-3.8)
local enters, exits = count(walk.zone, "1:Walker"), count(walk.zone, "4:Walker")
check(enters >= 1 and exits >= 1 and count(walk.zone, "2:Walker") >= 1,
    "the zone did not tell enter, stay and exit: " .. table.concat(walk.zone, " "))
if emulated then
    check(enters == 2 and exits == 2,
        "on an emulator the polled events did not match the contacts: " .. table.concat(walk.zone, " "))
else
    check(enters == 1 and exits == 1, "the zone told more than one enter and exit: " .. table.concat(walk.zone, " "))
end

-- Into the effect box: one effect over his head, gone when he leaves.
walkTo(-3)
local aura = walker:Find("Aura(Clone)")
check(aura ~= nil, "the effect box put no effect on the walker")
Scenario.Screenshot("gears_effect.png")
walkTo(-1.6)
check(walker:Find("Aura(Clone)") == nil, "the effect stayed after the walker left the box")

-- Through the fight wall: its ripple shows where he touches it.
local ripple = walk.stage.transform:Find("FightWall/Ripple").gameObject
local rippled = false
walkTo(-0.6, function() rippled = rippled or ripple.activeSelf end)
check(rippled, "the fight wall did not ripple")

-- To the move point.
walkTo(1.2)
check(TaskManager.reached[1] == "7:2", "the task module heard " .. tostring(TaskManager.reached[1]))
check(AnecdoteDataMgr.reached[1] == "7:3:2", "the side-story module heard " .. tostring(AnecdoteDataMgr.reached[1]))

-- The crate has fallen on the 2D ground by now, and was heard landing once.
local crate = walk.stage.transform:Find("Crate2D")
check(math.abs(crate.position.y - 0.55) < 0.05, "the crate did not land: " .. tostring(crate.position))
check(walk.landings == 1, "the landing was heard " .. walk.landings .. " times")

local function screenOf(position)
    return walk.camera:WorldToScreenPoint(position)
end

local function drag(from, to, steps)
    local a, b = screenOf(from), screenOf(to)
    Scenario.Touch(0, Phase.Began, a.x, a.y)
    Scenario.WaitFrames(1)
    for step = 1, steps do
        local share = step / steps
        Scenario.Touch(0, Phase.Moved, a.x + (b.x - a.x) * share, a.y + (b.y - a.y) * share)
        Scenario.WaitFrames(1)
    end
    Scenario.Touch(0, Phase.Ended, b.x, b.y)
    Scenario.WaitFrames(1)
end

-- The turntable, dragged by some pixels, snaps to the nearest quarter-turn.
local turntable = walk.stage.transform:Find("Turntable")
local disc = V3(-3, 0.4, 4)
local a = screenOf(disc)
Scenario.Touch(0, Phase.Began, a.x, a.y)
Scenario.WaitFrames(1)
for step = 1, 10 do
    Scenario.Touch(0, Phase.Moved, a.x + 11 * step, a.y)
    Scenario.WaitFrames(1)
end
Scenario.Touch(0, Phase.Ended, a.x + 110, a.y)
Scenario.WaitFrames(30)
local angle = turntable.localEulerAngles.y
check(math.abs(angle - 90) < 0.5, "the turntable did not snap to 90: " .. angle)
check(count(walk.heard, "end Disc off") >= 1,
    "the turntable's end was not told: " .. table.concat(walk.heard, " "))

-- The block, dropped 0.3 short of its slot, glides in.
drag(V3(-1.2 + 3, 0.35, 4), V3(0.9 + 3, 0.1, 4), 8)
Scenario.WaitFrames(30)
local block = walk.stage.transform:Find("Blocks/Block")
check(math.abs(block.localPosition.x - 1.2) <= 0.1,
    "the block did not glide into its slot: " .. tostring(block.localPosition))
check(walk.block.m_bSuccess, "the block is not on its target")
check(count(walk.heard, "end Block on") == 1, "the block's end was not told: " .. table.concat(walk.heard, " "))
Scenario.Screenshot("gears_done.png")
walk:close()
