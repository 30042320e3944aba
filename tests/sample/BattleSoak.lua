-- Battles for a while of the game's clock: the hero clashes with a dummy, a hit number rising for each hit and the
-- combo counter counting them, beside a running hero who leaves an after-image trail and ghost copies and is gone when
-- the battle ends. After the first rounds the live objects, the meshes among them and the GL objects must stay flat.
-- Drawing keeps a mesh for each run of small meshes that it merged in the last few frames, as many as the view showed
-- just then: those are counted apart from what the game made, and may only be the runs that the last frames drew.
-- BRASK_BATTLE_MINUTES sets the time (10 by default), as simulated minutes.
-- luacheck: read globals AfterImageEffects Ghost

local Assets = require("Common.Assets")
local BattleNumbers = require("Logic.BattleNumbers")
local Skills = require("Logic.Skills")
local World = require("Logic.World")

local MINUTES = tonumber(os.getenv("BRASK_BATTLE_MINUTES") or "") or 10
local WARM_ROUNDS = 3  -- Those first rounds fill the pools: ghost copies, hit numbers and effects.
local SLACK = 1.02  -- What the later rounds may hold beyond the warm ones: a hit number or effect caught in flight.

local check = Scenario.Check
local Time = Engine.Time
local Event = SkillsEditor.SkillConstEvent

World.enter(require("Logic.Login").close)
Scenario.WaitUntil(function() return World.hero end, 30)
local hero = World.hero.transform
local host = World.hero.skills
Scenario.WaitFrames(10)

local function spawn(name)
    local object
    Assets.instantiate(name, nil, function(made) object = made end)
    Scenario.WaitUntil(function() return object end, 20)
    return object
end

local dummy = spawn("TargetDummy")
dummy.transform.position = hero.position + hero.forward * 4
dummy.transform.rotation = Engine.Quaternion.Euler(0, hero.eulerAngles.y + 180, 0)
local across = hero.right
local start = hero.position + hero.forward * 2 - across * 2

local shown = false
BattleNumbers.show(function() shown = true end)
Scenario.WaitUntil(function() return shown end, 10)

local hits = {
    {"1234", {percent = 30, prefix = "+", suffix = "万"}},
    {"88", {percent = 1200, suffix = "亿万", block = "格挡 12"}},
    {"56789", {font = 1, phrase = "暴击", suffix = "abc"}},
    {"7", {}},
}

--- One battle: the clash with a number for each hit, while a runner crosses the view and leaves his copies. Each
--- battle has a runner of its own, who leaves with his copies still fading.
local function battle(round)
    local runner = spawn("GhostHero")
    runner.transform.position = start
    local trail = runner.transform:Find("Body").gameObject:GetComponent(AfterImageEffects)
    local ghost = runner:GetComponent(Ghost)
    check(trail and ghost, "the ghost hero lacks its after-images or its ghost copies")
    runner:GetComponent(Engine.Animator):SetFloat("Speed", 4)
    local over, hit = false, 0
    local guid
    local handle = function(id, _, from)
        if from ~= guid then
            return
        end
        if id == Event.ATTACK_EVENT then
            hit = hit + 1
            BattleNumbers.hit(dummy.transform.position, hits[(hit - 1) % #hits + 1][1], hits[(hit - 1) % #hits + 1][2])
        elseif id == Event.SKILL_OVER then
            over = true
        end
    end
    Skills.listen(handle)
    guid = host:Play(Skills.RESOUND, Skills.RESOUND_GROUPS.clash, dummy)
    runner.transform.position = start
    trail._OpenAfterImage = true
    ghost:CreateGhost(1.5, true, round % 2 == 0, "", false)
    for frame = 1, 60 do
        runner.transform.position = runner.transform.position + across * 0.06
        if frame % 20 == 0 then
            ghost:CreateGhost(1.5, false, false, "Move", false)
        end
        Scenario.WaitFrames(1)
        if round == 2 and frame == 40 then
            Scenario.Screenshot("battle_soak.png")
        end
    end
    ghost:CreateGhost(5, true, true, "", false)
    Scenario.WaitUntil(function() return over end, 10)
    Skills.unlisten(handle)
    check(hit > 0, "the clash of round " .. round .. " hit nothing")
    check(#trail._AfterImageList > 0, "the runner of round " .. round .. " leaves no after-images")
    Engine.Object.Destroy(runner)
    -- The copies go back to their pool, the numbers to theirs, and the counter is gone 10 s after the last hit.
    Scenario.WaitSeconds(11)
end

local samples = {}
local function measure()
    collectgarbage("collect")
    local merged = Scenario.MergedMeshes()
    samples[#samples + 1] = {Engine.Object.liveCount - merged.meshes, Scenario.Objects(Engine.Mesh) - merged.meshes,
                             Scenario.GpuObjects() - merged.gpuObjects, merged.meshes, merged.runsDrawnLately}
end

local began = Time.unscaledTime
local round = 0
while Time.unscaledTime - began < MINUTES * 60 do
    round = round + 1
    battle(round)
    measure()
end
print(("battle soak: %d rounds, %.0f s; live objects, meshes and GL objects without drawing's merged meshes, and the "
    .. "merged meshes for the runs drawn lately, by round:"):format(round, Time.unscaledTime - began))
for index, sample in ipairs(samples) do
    print(("battle soak: %3d  %6d  %5d  %5d  %3d/%d"):format(index, unpack(sample)))
end
for index, sample in ipairs(samples) do
    check(sample[4] <= sample[5], ("drawing held %d merged meshes for the %d runs that the last frames drew, "
        .. "by round %d"):format(sample[4], sample[5], index))
end
local warm = samples[WARM_ROUNDS]
check(warm, "the battles ended before the pools were warm: " .. #samples .. " rounds")
local names = {"live objects", "meshes", "GL objects"}
for index = WARM_ROUNDS + 1, #samples do
    for kind = 1, 3 do
        check(samples[index][kind] <= warm[kind] * SLACK, ("the %s grew from %d to %d by round %d")
            :format(names[kind], warm[kind], samples[index][kind], index))
    end
end
BattleNumbers.close()
