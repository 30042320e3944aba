-- A fight in the yard as a player has it, one skill frame to a client frame: taps on the HUD's skill buttons cast the
-- hero's shot, dash and quake at the training enemy that the server spawns, each hit shows its number and counts in
-- the combo and each skill sounds its own tone, the dash leaves after-images, the quake shakes the view and breaks the
-- crate, a quake out of range hits nothing, and once his health is gone the enemy dissolves and stands again. The
-- server's sparring partner casts at him meanwhile, and his skills play on the copy that stands for him.
local Fight = require("Logic.Fight")
local Players = require("Logic.Players")
local World = require("Logic.World")

local check = Scenario.Check
local find = Engine.GameObject.Find
local Vector3 = Engine.Vector3

-- The amplitude of a tone over a recording, by the Goertzel filter over a Hann window (a sine of amplitude A gives A),
-- over both channels together.
local function level(samples, frequency, rate)
    local k = 2 * math.cos(2 * math.pi * frequency / rate)
    local s1, s2, sum = 0, 0, 0
    for i = 1, #samples do
        local w = 0.5 - 0.5 * math.cos(2 * math.pi * (i - 0.5) / #samples)
        sum = sum + w
        local s0 = samples[i] * w + k * s1 - s2
        s2, s1 = s1, s0
    end
    return 2 * math.sqrt(math.max(s1 * s1 + s2 * s2 - k * s1 * s2, 0)) / sum
end
--- Records `seconds` from the next frame on, and gives the amplitude of each tone of `frequencies` in it.
local function heard(name, seconds, frequencies)
    local rate, left, right = Scenario.Record(seconds)
    Scenario.SaveWav("fight-" .. name .. ".wav", rate, left, right)
    local levels = {}
    for _, frequency in ipairs(frequencies) do
        local l, r = level(left, frequency, rate), level(right, frequency, rate)
        levels[#levels + 1] = math.sqrt(l * l + r * r)
    end
    return unpack(levels)
end

local hud = "BraskManager/UIManager/ViewNode/PnlView/PanelHud"
local function tap(object)
    Scenario.Tap(Scenario.Centre(object))
    Scenario.WaitFrames(2)
end
Scenario.Include("EnterYard.lua")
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

-- The sparring partner's skills play on his copy at the server's word, and his shot flashes the enemy; his hits are
-- no part of the hero's count.
local partner = Scenario.WaitUntil(function() return Players.object("s1") end, 10)
Scenario.WaitUntil(function() return Fight.othersHits >= 1 end, 20)
check(Fight.hits == 0, "the partner's hits counted as the hero's")
local partnerHost = partner:GetComponent(SkillsEditor.SkillSystem)
check(Engine.IsAlive(partnerHost), "the partner's skills played on no host of his copy")
Scenario.WaitUntil(function() return Fight.othersHits >= 1 and partnerHost:PlayerCount() > 0 end, 20)
Scenario.Screenshot("fight-partner.png")

-- From here on the hero's skills are judged by what they sound like, so the partner's later casts go unplayed and
-- his last one ends first: the server casts by its own clock, which a slow client's frames do not follow.
require("Logic.Network").listen(Fight.CAST, function() end)
Scenario.WaitUntil(function() return partnerHost:PlayerCount() == 0 end, 20)
Scenario.WaitSeconds(1)

-- The shot's bullet meets the enemy from where the hero stands, with the local player's own shot sound.
Scenario.Tap(Scenario.Centre(button("Shot")))
local shotPC, shotPlain = heard("shot", 0.4, {4100, 4000})
check(shotPC > 0.05, ("the hero's shot sounded %.4f"):format(shotPC))
check(shotPlain < shotPC / 4, ("the hero's shot sounded the others' shot at %.4f"):format(shotPlain))
hits(1, "the shot")
check(numbersShown() == 1, "the shot shows " .. numbersShown() .. " numbers")
check(count() == "1", "the combo counts " .. count())
Scenario.Screenshot("fight-shot.png")

-- The dash takes the hero 3 m toward him, which is within reach, sounds and leaves after-images behind him.
local trail = World.hero.transform:Find("Body"):GetComponent(AfterImageEffects)
tap(button("Dash"))
local dashPC = heard("dash", 0.3, {4900})
check(dashPC > 0.05, ("the hero's dash sounded %.4f"):format(dashPC))
Scenario.WaitUntil(function() return #trail._AfterImageList >= 2 end, 2)
Scenario.Screenshot("fight-dash-trail.png")
hits(2, "the dash")
check(apart() < 2, ("the dash ended %.2f m from the enemy"):format(apart()))
check(count() == "2", "the combo counts " .. count())
Scenario.WaitFrames(40)
check(#trail._AfterImageList == 0, "the dash left " .. #trail._AfterImageList .. " after-images for good")
Scenario.Screenshot("fight-dash.png")
Scenario.WaitFrames(30)

-- The quake marks its ring, lands on him with its sound, rolls the view while it shakes and blows the crate apart.
local camera = Engine.Camera.main
local aside = enemy.transform.position + Vector3.New(0, 2.5, 0) + hero.right * 2
local rest = camera:WorldToScreenPoint(aside)
local crate = Fight.crate()
check(crate and not select(2, Fight.crate()), "no whole crate stands beside the enemy")
local crateAt = crate.transform.position
tap(button("Quake"))
Scenario.WaitFrames(12)
Scenario.Screenshot("fight-quake-ring.png")
Scenario.WaitFrames(8)
local quakePC = heard("quake", 0.4, {4400})
check(quakePC > 0.05, ("the hero's quake sounded %.4f"):format(quakePC))
hits(3, "the quake")
Scenario.WaitFrames(3)
local shaken = camera:WorldToScreenPoint(aside)
local moved = math.sqrt((shaken.x - rest.x) ^ 2 + (shaken.y - rest.y) ^ 2)
check(moved > 4, ("the quake moved the view by %.1f pixels"):format(moved))
check(count() == "3", "the combo counts " .. count())
check(numbersShown() >= 1, "the quake shows no number")
Scenario.Screenshot("fight-quake.png")
Scenario.WaitSeconds(1)
local scattered = 0
for _, piece in ipairs(crate:GetComponentsInChildren(Engine.Rigidbody)) do
    scattered = scattered + (Vector3.Distance(piece.position, crateAt) > 0.8 and 1 or 0)
end
check(select(2, Fight.crate()) and scattered >= 6, "the quake blew " .. scattered .. " of the crate's 8 pieces apart")
Scenario.Screenshot("fight-crate.png")

-- Out of the ring's reach the quake lands on nothing.
Scenario.WaitFrames(40)
hero.position = hero.position - hero.forward * 6
Scenario.WaitFrames(5)
tap(button("Quake"))
Scenario.WaitFrames(45)
check(Fight.hits == 3, "a quake 7 m away hit the enemy")
check(count() == "3", "a quake out of reach counts " .. count())

-- Two more shots take the rest of his health: he dissolves into the ground, and stands again with a whole crate.
for n = 4, 5 do
    Scenario.WaitFrames(30)
    tap(button("Shot"))
    hits(n, "the shot")
end
check(Fight.falls == 1, "the enemy fell " .. Fight.falls .. " times after " .. Fight.hits .. " hits")
local body = enemy.transform:Find("Body"):GetComponent(Engine.SkinnedMeshRenderer)
Scenario.WaitFrames(8)
local dissolved = body.material:GetFloat("_Dissolve")
check(dissolved > 0.1 and dissolved < 0.9, ("halfway, the enemy is %.2f dissolved"):format(dissolved))
Scenario.Screenshot("fight-dissolve.png")
Scenario.WaitUntil(function() return not Fight.enemy() end, 5)
Scenario.WaitFrames(1)
check(not Engine.IsAlive(enemy), "the fallen enemy stays")
local again = Scenario.WaitUntil(function() return Fight.enemy() end, 10)
local newCrate = Scenario.WaitUntil(function() return Fight.crate() end, 5)
check(newCrate ~= crate and not select(2, Fight.crate()), "no whole crate came back with the enemy")
Scenario.WaitFrames(5)
tap(button("Shot"))
hits(6, "a shot at the enemy who stands again")
check(again.name == "Training dummy", "the enemy who came back is called " .. again.name)
