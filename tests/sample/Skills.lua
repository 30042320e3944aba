-- Skills in the real client: the sample's skill table fills the cache when the scripts start, and the hero plays a
-- skill by id. The event plug-ins' events reach Lua at the same world frames whatever the client's step; at a step of
-- 1/30 s a host pause, a frame pause, a close, a cancel and the start queue's limit show in the frames of the events.
local Skills = require("Logic.Skills")
local World = require("Logic.World")

local check = Scenario.Check
local Time = Engine.Time

check(SkillsEditor.Framework.ConfigCacheManager.instance():IsCache(Skills.STRIKE), "the skill table was not loaded")

World.enter(require("Logic.Login").close)
Scenario.WaitUntil(function() return World.hero end, 30)
local host = World.hero.skills
check(Engine.IsAlive(host), "the hero has no skill host")
Scenario.WaitFrames(2)
local step = Time.deltaTime

local events = {}
Skills.listen(function(id, data, guid)
    events[#events + 1] = {id = id, data = data, guid = guid, frame = Time.frameCount, time = Time.time}
end)

--- The events of one play, until its removal.
local function play(group, during)
    events = {}
    local guid = host:Play(Skills.STRIKE, group)
    local function ofPlay()
        local own = {}
        for _, event in ipairs(events) do
            if event.guid == guid then
                own[#own + 1] = event
            end
        end
        return own
    end
    if during then
        during(guid, ofPlay)
    end
    Scenario.WaitUntil(function()
        local own = ofPlay()
        return #own > 0 and own[#own].id == 102
    end, 10)
    return ofPlay(), guid
end

local function ids(list)
    local out = {}
    for i, event in ipairs(list) do
        out[i] = event.id
    end
    return table.concat(out, " ")
end

local function first(list, id)
    for _, event in ipairs(list) do
        if event.id == id then
            return event
        end
    end
end

-- World frame of each event of the first group, in the order they come.
local EXPECTED = {
    {0, 600}, {0, 1200}, {2, 604}, {3, 200}, {5, 605}, {6, 300}, {9, 200}, {10, 1200}, {12, 300}, {15, 9999},
    {20, 601}, {20, 1200},
}

local baseline = play(1)
check(ids(baseline) == "101 600 1200 604 200 605 300 200 1200 300 9999 601 1200 100 102",
    "the events came as " .. ids(baseline))
check(baseline[2].data == 2, "600 carries the number of event frames")
check(baseline[3].data[1] == 7 and baseline[3].data[2] == 0, "the first frequency event carries (7, 0)")
check(first(baseline, 9999).data == "flash", "the custom event carries its text")
check(first(baseline, 100).data == 1 and first(baseline, 102).data == 1, "100 and 102 carry the group id")
local start = baseline[2].time
for i, expected in ipairs(EXPECTED) do
    local event = baseline[i + 1]
    local frames = (event.time - start) * 30
    check(frames > expected[1] - 0.01 and frames < expected[1] + step * 30 + 0.01,
        ("event %d came %.3f frames in, not at world frame %d (step %.4f)"):format(event.id, frames, expected[1], step))
end
local over = (first(baseline, 100).time - start) * 30
check(over > 31 - 0.01 and over < 31 + 2 * step * 30 + 0.01, "100 came " .. over .. " frames in")

local short = play(2)
check(ids(short) == "101 100 102", "the short group gave " .. ids(short))

if math.abs(step - 1 / 30) > 1e-4 then
    return
end

local function delays(list, from)
    local out = {}
    for i = 1, #list do
        if list[i].id ~= 101 and EXPECTED[i - 1] and EXPECTED[i - 1][1] >= from then
            out[#out + 1] = list[i].frame - list[2].frame - (baseline[i].frame - baseline[2].frame)
        end
    end
    return out
end

-- A host pause of four frames delays every later event by four.
local paused = play(1, function(guid, own)
    Scenario.WaitUntil(function() return first(own(), 604) end, 5)
    host:PauseSkill(true, guid)
    Scenario.WaitFrames(4)
    host:PauseSkill(false, guid)
end)
check(ids(paused) == ids(baseline), "the paused play gave " .. ids(paused))
for _, delay in ipairs(delays(paused, 5)) do
    check(delay == 4, "an event after the host pause moved by " .. delay)
end

-- The frame pause holds the world frame for five frames between 103 and 104.
local held = play(1, function(guid) host:SetServerData(guid, SkillsEditor.ServerDataKey.FRAME_PAUSE_WORK, 1) end)
local pause, resume = first(held, 103), first(held, 104)
check(pause and resume, "the frame pause gave " .. ids(held))
check(pause.data == 5, "103 carries the pause")
check(resume.frame - pause.frame == 6, "104 came " .. (resume.frame - pause.frame) .. " frames after 103")
local late = (first(held, 9999).frame - first(held, 600).frame)
    - (first(baseline, 9999).frame - first(baseline, 600).frame)
check(late == 5, "the frame pause delayed a later event by " .. late)

-- After a close nothing reaches Lua but the removal, after the frame count.
local closed = play(1, function(guid, own)
    Scenario.WaitUntil(function() return first(own(), 604) end, 5)
    host:CloseSkill(guid)
end)
check(ids(closed):match("604 (.*)102$") ~= nil and not ids(closed):find("100"), "the closed play gave " .. ids(closed))
local afterClose = ids(closed):match("604 (.*)$")
check(afterClose == "102" or afterClose == "200 102", "after the close came " .. tostring(afterClose))

-- Cancelling drops the plays that wait and keeps the one that plays.
events = {}
local playing = host:Play(Skills.STRIKE, 2)
Scenario.WaitUntil(function() return first(events, 101) end, 5)
local queued = {host:Play(Skills.STRIKE, 2), host:Play(Skills.STRIKE, 2)}
host:CancelSkill(-1)
Scenario.WaitUntil(function() return first(events, 102) end, 10)
for _, event in ipairs(events) do
    check(event.guid == playing, "a cancelled play reported " .. event.id)
end
check(queued[1] ~= playing and ids(events) == "101 100 102", "the playing one gave " .. ids(events))

-- 25 plays of a preloaded skill in one frame start ten, ten and five in the next three frames.
SkillsEditor.Framework.AssetCacheManager.instance():add(Skills.STRIKE)
Scenario.WaitUntil(function() return SkillsEditor.Framework.AssetCacheManager.instance():isOK(Skills.STRIKE) end, 5)
events = {}
local asked = Time.frameCount
for _ = 1, 25 do
    host:Play(Skills.STRIKE, 2)
end
Scenario.WaitUntil(function()
    local count = 0
    for _, event in ipairs(events) do
        count = count + (event.id == 101 and 1 or 0)
    end
    return count == 25
end, 5)
local perFrame = {}
for _, event in ipairs(events) do
    if event.id == 101 then
        perFrame[event.frame - asked] = (perFrame[event.frame - asked] or 0) + 1
    end
end
local counts = {}
for frame = 0, 5 do
    if perFrame[frame] then
        counts[#counts + 1] = perFrame[frame]
    end
end
check(table.concat(counts, " ") == "10 10 5", "the plays started " .. table.concat(counts, " ") .. " a frame")
Scenario.WaitUntil(function() return host:PlayerCount() == 0 end, 10)

-- With warm pools, a thousand plays of the preloaded skill leave the pools and the GL objects as they were.
local Framework = SkillsEditor.Framework
local function state()
    return {groups = Framework.SkillDataCacheManager.FreeCount(), gpu = Scenario.GpuObjects(),
            instances = Framework.GameObjectCacheManager.instance():GameObjectCount()}
end
local function thousand()
    for _ = 1, 40 do
        for _ = 1, 25 do
            host:Play(Skills.STRIKE, 2)
        end
        Scenario.WaitFrames(3)
    end
    Scenario.WaitUntil(function() return host:PlayerCount() == 0 end, 20)
    Scenario.WaitFrames(2)
end
thousand()  -- The pools grow to the most plays at once.
local warm = state()
thousand()
local after = state()
for key, value in pairs(warm) do
    check(after[key] == value, ("after a thousand plays %s went from %s to %s"):format(key, value, after[key]))
end

-- The spark's preload puts its effect in the template pool. An instance that EffectControl switches off keeps its
-- object active while its slab leaves the screen; its delayed flash shows after the delay over the play speed.
local preloads, pool = Framework.AssetCacheManager.instance(), Framework.GameObjectCacheManager.instance()
preloads:add(Skills.SPARK)
Scenario.WaitUntil(function() return preloads:isOK(Skills.SPARK) end, 10)
check(pool:IsUrlCache(Skills.SPARK_EFFECT), "the spark's effect is not in the template pool")
local effect = pool:GetUrl(Skills.SPARK_EFFECT, true)
local camera = Engine.Camera.main.transform
effect.transform.position = camera.position + camera.forward * 4
effect.transform.rotation = camera.rotation
local cx, cy = Engine.Screen.width / 2, Engine.Screen.height / 2
local function colourAt(x, y)
    local colour = Scenario.Pixel(x, y)
    return colour.r, colour.g, colour.b
end
local function magenta()
    local r, g, b = colourAt(cx + 40, cy)
    return r > 0.8 and g < 0.2 and b > 0.8
end
local function yellow()
    local r, g, b = colourAt(cx, cy)
    return r > 0.8 and g > 0.8 and b < 0.2
end
local Hooks = SkillsEditor.Difference.Difference
local Runtime = Framework.ComplexEffectsRuntime.instance()
local sparks = effect.transform:Find("Sparks"):GetComponent(Engine.ParticleSystem)
Scenario.WaitFrames(3)
Scenario.Screenshot("effect-on.png")
check(magenta(), "the effect's slab does not show")
check(not yellow(), "the delayed flash shows at once")

Hooks.GameObjectSetActive(effect, false)
Scenario.WaitFrames(2)
Scenario.Screenshot("effect-off.png")
check(effect.activeSelf, "switching the effect off deactivated its object")
check(not magenta(), "the switched-off slab still shows")

Runtime:Speed(1, effect, 2)
Hooks.GameObjectSetActive(effect, true)
local shown = Time.time
Scenario.WaitUntil(function() return sparks.particleCount > 0 end, 2)
check(magenta(), "the slab did not come back")
Scenario.WaitUntil(yellow, 3)
local delay = Time.time - shown
check(delay > 0.2 and delay < 0.35, "the flash came after " .. delay .. " s, not its 0.5 s over speed 2")
Scenario.Screenshot("effect-flash.png")

Runtime:Pause(1, effect)
check(sparks.isPaused, "the pause did not reach the sparks")
Runtime:Start(1, effect)
check(not sparks.isPaused, "the sparks stayed paused")
check(sparks.settings.simulationSpeed == 2, "the speed did not reach the sparks")
pool:Free(effect)
Scenario.Screenshot("skills.png")
