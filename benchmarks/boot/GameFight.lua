-- Logs in, enters the yard, and waits there until the crowd that the benchmark's server walks about has come. With
-- BRASK_BENCH_FIGHT=1, twenty of the crowd then fight in a ring, each casting at the next in turn: a shot whose bullet
-- flies at him, a burst of effects and a ping of sound. Each hit shows its number over the one hit, counts in the
-- combo and flashes him. The benchmark times the frames while this goes on; without the fight, the same frames pass
-- with the crowd alone.

local BattleNumbers = require("Logic.BattleNumbers")
local Players = require("Logic.Players")
local Skills = require("Logic.Skills")

local PLAYERS = tonumber(os.getenv("BRASK_BENCH_PLAYERS") or "") or 3
local FIGHTS = os.getenv("BRASK_BENCH_FIGHT") == "1"
local CASTERS = 20
local EVERY = 0.6  -- Seconds between one caster's casts.
local DAMAGE = 120
local HIT_EVENT = 800  -- A bullet met a character.

local Vector3 = Engine.Vector3
local Event = SkillsEditor.SkillConstEvent
local Key = SkillsEditor.ServerDataKey
local CHEST = Vector3.New(0, 1.3, 0)

Scenario.Include("EnterYard.lua")
Scenario.WaitUntil(function() return Players.count() >= PLAYERS end, 300)

if not FIGHTS then
    GameBench = {isReady = true}
    Scenario.WaitSeconds(1e6)
end

-- The copies of the others, in a fixed order.
local crowd = {}
for _, animator in ipairs(Engine.Object.FindObjectsOfType(Engine.Animator)) do
    local object = animator.gameObject
    if object.name:find("^Other") then
        crowd[#crowd + 1] = object
    end
end
Scenario.Check(#crowd >= CASTERS, "the yard holds only " .. #crowd .. " other players")

local shown = false
BattleNumbers.show(function() shown = true end)
Scenario.WaitUntil(function() return shown end, 60)

local fighters = {}
local hits = 0
local function struck(fighter)
    local target = fighter.target
    hits = hits + 1
    GameBench.hits = hits
    BattleNumbers.hit(target.object.transform.position, DAMAGE)
    target.host:Play(Skills.FLASH, 1)
end
for i = 1, CASTERS do
    local object = crowd[i]
    local fighter = {object = object, turn = 0, next = (i - 1) * EVERY / CASTERS}
    fighter.host = object:AddComponent(SkillsEditor.SkillSystem)
    fighter.host.OnEvents = function(id)
        if GameBench and (id == HIT_EVENT or id == Event.ATTACK_EVENT) then
            struck(fighter)
        end
    end
    fighters[i] = fighter
end
for i, fighter in ipairs(fighters) do
    fighter.target = fighters[i % CASTERS + 1]
end

local function cast(fighter)
    local host = fighter.host
    fighter.turn = fighter.turn % 3 + 1
    if fighter.turn == 1 then
        local from = fighter.object.transform.position + CHEST
        local to = fighter.target.object.transform.position + CHEST
        local guid = host:Play(Skills.SHOT, 1)
        host:SetServerData(guid, Key.BULLET_ORIGIN, from)
        host:SetServerData(guid, Key.BULLET_DIRECTION, to - from)
    elseif fighter.turn == 2 then
        host:Play(Skills.BURST, 1)
    else
        host:Play(Skills.RESOUND, Skills.RESOUND_GROUPS.ping)
    end
end

local clock = 0
GameBench = {isReady = true, hits = 0}
while true do
    for _, fighter in ipairs(fighters) do
        if clock >= fighter.next then
            fighter.next = fighter.next + EVERY
            cast(fighter)
        end
    end
    Scenario.WaitFrames(1)
    clock = clock + Engine.Time.deltaTime
end
