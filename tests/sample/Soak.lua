-- Plays on for a while of the game's clock: logs in, enters the yard, walks, fights the training enemy with the HUD's
-- skill buttons (now and then until he falls and stands again), runs out through the gate into the streamed town and
-- back, steps on the gold mark and watches the cut-scene to its end, chats, changes the quality and returns, to login
-- mostly and now and then to the update screen, which starts a new Lua state. After the first rounds the Lua heap, the
-- count of live objects, the GL objects and the sound's voices must level off. BRASK_SOAK_MINUTES sets the time (2 by
-- default), as simulated minutes; state that must outlive a Lua state lies in a file of the persistent folder.
-- luacheck: read globals ChunkManager

local MINUTES = tonumber(os.getenv("BRASK_SOAK_MINUTES") or "") or 2
local WARM_CYCLES = 3  -- Those first cycles fill caches and pools.
local GROWTH = 1.25  -- How much the later cycles may hold beyond the warm ones.
local UPDATE_EVERY = 4  -- Every so many cycles return to the update screen.

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
local hud = "BraskManager/UIManager/ViewNode/PnlView/PanelHud"
local settings = "BraskManager/UIManager/ViewNode/PnlView/PanelSettings"
local record = Engine.Application.persistentDataPath .. "/soak.txt"
-- The live objects by class at the last warm cycle, so that a later state can say what grew since.
local warmClasses = Engine.Application.persistentDataPath .. "/soak-classes.txt"
local KINDS = {"textures", "buffers", "vertexArrays", "programs", "framebuffers", "renderbuffers"}
local NAMES = {"Lua heap", "live objects", "GL objects", "voices"}
local VOICES = 4
-- What each cycle casts at the training enemy, by turns. The last takes his whole health, on and on until he falls,
-- after which he stands again and takes one more shot: a dash brings the hero within the quake's reach.
local FIGHTS = {{"Shot"}, {"Dash", "Quake"}, {"Dash", "Quake", "Shot", "Quake"}}
local KILL = #FIGHTS
local NEAR = 0.3  -- How near a place a run must come on each axis.

local function find(path)
    return Engine.GameObject.Find(path)
end

local function tap(path)
    local object = Scenario.WaitUntil(function() return find(path) end, 20)
    local rect = object:GetComponent(Engine.RectTransform).rect
    local centre = Engine.Vector3.New(rect.x + rect.width / 2, rect.y + rect.height / 2, 0)
    local middle = object.transform:TransformPoint(centre)
    Scenario.Tap(middle.x, middle.y)
    Scenario.WaitFrames(2)
end

-- The record: "SECONDS CYCLE", then a line "LUA_KB OBJECTS GL_OBJECTS VOICES" for each cycle, followed by the GL
-- objects of each of KINDS.
local function load()
    local file = io.open(record, "r")
    if not file then
        return {seconds = 0, cycle = 0, samples = {}}
    end
    local state = {samples = {}}
    state.seconds, state.cycle = file:read("*n", "*n")
    for line in file:read("*a"):gmatch("[^\n]+") do
        local sample = {}
        for number in line:gmatch("%S+") do
            sample[#sample + 1] = tonumber(number)
        end
        state.samples[#state.samples + 1] = sample
    end
    file:close()
    return state
end

local function save(state)
    local file = assert(io.open(record, "w"))
    file:write(("%.1f %d\n"):format(state.seconds, state.cycle))
    for _, sample in ipairs(state.samples) do
        file:write(("%.0f"):format(sample[1]))
        for index = 2, #sample do
            file:write((" %d"):format(sample[index]))
        end
        file:write("\n")
    end
    file:close()
end

local function walk(keys, seconds)
    for _, key in ipairs(keys) do
        Scenario.Key(key, true)
    end
    Scenario.WaitSeconds(seconds)
    for _, key in ipairs(keys) do
        Scenario.Key(key, false)
    end
end

local function place(step)
    for _, each in ipairs(require("Logic.Places").list) do
        if each.step == step then
            return each.at
        end
    end
end

-- Runs the hero by the keys to `target` on the ground, as the camera looks, until `arrived()`, or without it until he
-- is there: along each axis of the camera's own until he is within NEAR of it, and with `forwardFirst` the forward one
-- before the sideways one, as along the town's streets.
local function runTo(target, arrived, forwardFirst)
    local World = require("Logic.World")
    local hero = World.hero.transform
    local held = {}
    local function hold(key, down)
        if (held[key] or false) ~= down then
            Scenario.Key(key, down)
            held[key] = down
        end
    end
    local way = target - hero.position
    hold("LeftShift", true)
    local ran, failure = pcall(Scenario.WaitUntil, function()
        if arrived and arrived() then
            return true
        end
        local yaw = math.rad(World.camera:yaw())
        local dx, dz = target.x - hero.position.x, target.z - hero.position.z
        local right = dx * math.cos(yaw) - dz * math.sin(yaw)
        local forward = dx * math.sin(yaw) + dz * math.cos(yaw)
        hold("W", forward > NEAR)
        hold("S", forward < -NEAR)
        local sideways = not forwardFirst or math.abs(forward) <= NEAR
        hold("D", sideways and right > NEAR)
        hold("A", sideways and right < -NEAR)
        return not arrived and math.abs(forward) <= NEAR and math.abs(right) <= NEAR
    end, math.sqrt(way.x * way.x + way.z * way.z) / 2 + 10)
    for key in pairs(held) do
        hold(key, false)
    end
    if not ran then
        error(("%s on the way to %s, at %s"):format(failure, tostring(target), tostring(hero.position)), 2)
    end
end

local function skill(name)
    local Fight = require("Logic.Fight")
    local before = Fight.hits
    tap(hud .. "/Skills/" .. name)
    Scenario.WaitUntil(function() return Fight.hits > before end, 5)
    Scenario.WaitSeconds(0.5)
end

-- Casts this cycle's skills at the training enemy; on a killing cycle, until he falls, stands again and is hit again.
local function fight(state)
    local Fight = require("Logic.Fight")
    Scenario.WaitUntil(function() return Fight.enemy() end, 20)
    local turn = state.cycle % #FIGHTS + 1
    local skills = FIGHTS[turn]
    if turn ~= KILL then
        for _, name in ipairs(skills) do
            skill(name)
        end
        return
    end
    local cast = 0
    while Fight.falls == 0 do
        Scenario.Check(cast < 3 * #skills, "the training enemy stood " .. Fight.hits .. " hits")
        cast = cast + 1
        skill(skills[(cast - 1) % #skills + 1])
    end
    Scenario.WaitUntil(function() return not Fight.enemy() end, 10)
    Scenario.WaitUntil(function() return Fight.enemy() end, 10)
    skill("Shot")
end

-- Out through the gate at the yard's back into the town, a run along its main street, longer or shorter by turns, and
-- back through the town's own gate.
local function town(state, spawn)
    local Places = require("Logic.Places")
    -- Back where he came into the yard first, which lies on the straight way to the gate.
    runTo(spawn)
    runTo(place("toTown"), function() return Places.inTown end)
    Scenario.WaitUntil(function() return ChunkManager.Instance:IsChunkActive("Chunk_1_1") end, 20)
    walk({"W", "LeftShift"}, 1 + state.cycle % 3)
    runTo(place("toYard"), function() return not Places.inTown end, true)
    -- The camera eases back behind him.
    Scenario.WaitSeconds(1)
end

-- A tap on the gold mark walks the hero there, and the cut-scene plays to its end with the HUD hidden.
local function cutscene()
    local camera = Engine.Camera.main
    local mark = camera:WorldToScreenPoint(place("cutscene"))
    Scenario.Check(mark.z > 0 and mark.x > 0 and mark.x < Engine.Screen.width, "the gold mark is out of sight")
    Scenario.Tap(mark.x, mark.y)
    local director = Scenario.WaitUntil(function()
        local playing = CutsceneManager.director
        return playing and Engine.IsAlive(playing) and playing.state == Engine.PlayState.Playing and playing
    end, 20)
    Scenario.WaitUntil(function() return not Engine.IsAlive(director) or director.state ~= Engine.PlayState.Playing end,
                       30)
    Scenario.WaitUntil(function() return find(hud) end, 5)
end

local function cycle(state)
    local World = require("Logic.World")
    tap(login .. "/LogIn")
    Scenario.WaitUntil(function() return find(login .. "/Servers/Content/Item(Clone)") end, 20)
    tap(login .. "/Enter")
    Scenario.WaitUntil(function() return World.hero end, 30)
    local spawn = World.hero.transform.position
    -- A round to the hero's right and back, on the side away from the gold mark, longer or shorter by turns; a walk,
    -- since a run that long would reach the corner's layout mark.
    local seconds = 1 + state.cycle % 3 / 2
    for _, keys in ipairs({{"S"}, {"D"}, {"W"}, {"A"}}) do
        walk(keys, seconds)
    end
    fight(state)
    town(state, spawn)
    cutscene()
    find(hud .. "/Chat/Input"):GetComponent(Engine.InputField).text = "Cycle " .. state.cycle
    tap(hud .. "/Chat/Send")
    tap(hud .. "/Settings")
    tap(settings .. (state.cycle % 2 == 0 and "/Box/Low" or "/Box/High"))
    Scenario.WaitSeconds(2)
    state.cycle = state.cycle + 1
    tap(settings .. (state.cycle % UPDATE_EVERY == 0 and "/Box/Update" or "/Box/Login"))
end

local function measure(state)
    collectgarbage("collect")
    local sample = {collectgarbage("count"), Engine.Object.liveCount, Scenario.GpuObjects(), Scenario.Voices()}
    for _, kind in ipairs(KINDS) do
        sample[#sample + 1] = Scenario.GpuObjects(kind)
    end
    state.samples[#state.samples + 1] = sample
    if #state.samples == WARM_CYCLES then
        local file = assert(io.open(warmClasses, "w"))
        for name, count in pairs(Scenario.ObjectsByClass()) do
            file:write(name, " ", count, "\n")
        end
        file:close()
    end
end

-- The kinds of GL objects and the classes of live objects that grew most since the warm cycles.
local function grown(warm, sample)
    local parts = {}
    for index, kind in ipairs(KINDS) do
        local before, now = warm[4 + index], sample[4 + index]
        if before and now and now > before then
            parts[#parts + 1] = ("%s %d to %d"):format(kind, before, now)
        end
    end
    local before = {}
    local file = io.open(warmClasses, "r")
    if file then
        for name, count in file:read("*a"):gmatch("(%S+) (%d+)") do
            before[name] = tonumber(count)
        end
        file:close()
    end
    local classes = {}
    for name, count in pairs(Scenario.ObjectsByClass()) do
        if count > (before[name] or 0) then
            classes[#classes + 1] = {name = name, more = count - (before[name] or 0)}
        end
    end
    table.sort(classes, function(a, b) return a.more > b.more or a.more == b.more and a.name < b.name end)
    for index = 1, math.min(8, #classes) do
        parts[#parts + 1] = ("%s +%d"):format(classes[index].name, classes[index].more)
    end
    return #parts > 0 and table.concat(parts, ", ") or "nothing that is counted by kind or class"
end

local function check(state)
    local warm = state.samples[WARM_CYCLES]
    if not warm then
        return
    end
    for index = WARM_CYCLES + 1, #state.samples do
        local sample = state.samples[index]
        -- What grew is counted now, which is when the latest sample was taken: an earlier one passed when it was.
        for kind, name in ipairs(NAMES) do
            -- The click of the tap that left the yard may still sound.
            local slack = kind == VOICES and 1 or 0
            if sample[kind] > warm[kind] * GROWTH + slack then
                local said = kind == 1 and ("%.0f KiB to %.0f KiB"):format(warm[kind], sample[kind])
                    or ("%d to %d"):format(warm[kind], sample[kind])
                local since = (kind == 2 or kind == 3) and "; grown since: " .. grown(warm, sample) or ""
                error(("the %s grew from %s by cycle %d%s"):format(name, said, index, since))
            end
        end
    end
end

local state = Scenario.Round == 1 and {seconds = 0, cycle = 0, samples = {}} or load()
while state.seconds < MINUTES * 60 do
    Scenario.WaitUntil(function() return find(login) end, 60)
    Scenario.WaitFrames(5)
    measure(state)
    check(state)
    local began = Engine.Time.unscaledTime
    save(state)
    cycle(state)
    state.seconds = state.seconds + Engine.Time.unscaledTime - began
    save(state)
    if state.cycle % UPDATE_EVERY == 0 then
        -- The Lua state is replaced, and the scenario starts again in the new one.
        Scenario.WaitSeconds(120)
        error("the return to the update screen did not replace the Lua state")
    end
end
print(("soak: %d cycles, %.0f s; Lua heap, live objects, GL objects and voices by cycle, then the GL objects of each"
    .. " kind (%s):"):format(state.cycle, state.seconds, table.concat(KINDS, ", ")))
for index, sample in ipairs(state.samples) do
    print(("soak: %2d  %6.0f KiB  %6d  %5d  %3d  %s"):format(index, sample[1], sample[2], sample[3], sample[4],
                                                              table.concat(sample, " ", 5)))
end
