-- Plays on for a while of the game's clock, in rounds: each logs in, enters the yard, walks, casts at the training
-- enemy with the HUD's skill buttons, chats, changes the quality and returns, to login mostly and every few rounds to
-- the update screen, which starts a new Lua state. One round between two such returns is the full one: its walk is
-- longer, the enemy is fought until he falls and stands again, the hero runs out through the gate into the streamed
-- town and back, and steps on the gold mark and watches the cut-scene to its end. Each time the login screen comes
-- back the Lua heap, the live objects, the GL objects and the sound's voices are counted, and after the first rounds
-- they must level off. Before most rounds what was let go is unloaded first, so that the counts hold only what is
-- still in use: the live objects then may not grow over a period of rounds at all, nor the heap of a new Lua state at
-- the login screen by more than HEAP_SLACK. The round after the full one begins with what that one let go still
-- loaded. BRASK_SOAK_MINUTES sets the time (2 by default), as simulated minutes, of at least MIN_ROUNDS rounds; state
-- that must outlive a Lua state lies in files of the persistent folder.
-- luacheck: read globals ChunkManager

local MINUTES = tonumber(os.getenv("BRASK_SOAK_MINUTES") or "") or 2
local UPDATE_EVERY = 3  -- Every so many rounds return to the update screen; the rounds repeat with that period.
local FULL = 2  -- Which round of a period is the full one.
local CACHED = FULL + 1  -- Which round begins without unloading what the round before let go.
-- The rounds of the first Lua state fill caches and pools, and so does the first round of the next, once.
local WARM = UPDATE_EVERY + 1
local GROWTH = 1.25  -- How much the later samples may hold beyond the warm one.
-- Enough rounds that the live objects after each round of a period are compared with those a period before once.
local MIN_ROUNDS = WARM + 2 * UPDATE_EVERY - 2

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
local hud = "BraskManager/UIManager/ViewNode/PnlView/PanelHud"
local settings = "BraskManager/UIManager/ViewNode/PnlView/PanelSettings"
local folder = Engine.Application.persistentDataPath
-- "SECONDS CYCLE": the game's seconds that the rounds have taken, and how many were played.
local record = folder .. "/soak.txt"
-- A line "LUA_KB OBJECTS GL_OBJECTS VOICES" for each return to the login screen, followed by the GL objects of each
-- of KINDS. It is read only to be checked, after the Lua heap has been counted, so that it is no part of that count.
local samplesFile = folder .. "/soak-samples.txt"
-- The live objects by class at each sample, so that a later one can say what grew since.
local function classesFile(index)
    return ("%s/soak-classes-%d.txt"):format(folder, index)
end
-- The live objects at each sample, a line "COUNT\tDESCRIPTION" each (as Scenario.LiveObjects describes them), so that
-- a later one can say which grew.
local function objectsFile(index)
    return ("%s/soak-objects-%d.txt"):format(folder, index)
end
local KINDS = {"textures", "buffers", "vertexArrays", "programs", "framebuffers", "renderbuffers"}
local NAMES = {"Lua heap", "live objects", "GL objects", "voices"}
local HEAP = 1
local HEAP_SLACK = 1  -- KiB, for what the soak's own numbers take as they grow longer.
local OBJECTS = 2
local GL = 3
local VOICES = 4
-- What each round of a period casts at the training enemy. The full round's list takes his whole health, on and on
-- until he falls, after which he stands again and takes one more shot: a dash brings the hero within the quake's reach.
local FIGHTS = {{"Shot"}, {"Dash", "Quake", "Shot", "Quake"}, {"Dash", "Quake"}}
-- The quality each round of a period leaves for the next: the full round plays at the high one.
local QUALITIES = {"High", "Low", "Low"}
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

local function load()
    local file = io.open(record, "r")
    if not file then
        return {seconds = 0, cycle = 0}
    end
    local state = {}
    state.seconds, state.cycle = file:read("*n", "*n")
    file:close()
    return state
end

local function save(state)
    local file = assert(io.open(record, "w"))
    file:write(("%.1f %d\n"):format(state.seconds, state.cycle))
    file:close()
end

local function samples()
    local list = {}
    local file = io.open(samplesFile, "r")
    if not file then
        return list
    end
    for line in file:lines() do
        local sample = {}
        for number in line:gmatch("%S+") do
            sample[#sample + 1] = tonumber(number)
        end
        list[#list + 1] = sample
    end
    file:close()
    return list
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

-- Casts the round's skills at the training enemy; in the full round, until he falls, stands again and is hit again.
local function fight(turn)
    local Fight = require("Logic.Fight")
    Scenario.WaitUntil(function() return Fight.enemy() end, 20)
    local skills = FIGHTS[turn]
    if turn ~= FULL then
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

-- Out through the gate at the yard's back into the town, a run of `seconds` along its main street, and back through
-- the town's own gate.
local function town(seconds, spawn)
    local Places = require("Logic.Places")
    -- Back where he came into the yard first, which lies on the straight way to the gate.
    runTo(spawn)
    runTo(place("toTown"), function() return Places.inTown end)
    Scenario.WaitUntil(function() return ChunkManager.Instance:IsChunkActive("Chunk_1_1") end, 20)
    walk({"W", "LeftShift"}, seconds)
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
    local turn = state.cycle % UPDATE_EVERY + 1
    local full = turn == FULL
    -- Longer or shorter by turns, one Lua state to the next.
    local period = math.floor(state.cycle / UPDATE_EVERY)
    tap(login .. "/LogIn")
    Scenario.WaitUntil(function() return find(login .. "/Servers/Content/Item(Clone)") end, 20)
    tap(login .. "/Enter")
    Scenario.WaitUntil(function() return World.hero end, 30)
    local spawn = World.hero.transform.position
    -- To the hero's right and back, on the side away from the gold mark, or only back and forth; a walk, since a run
    -- that long would reach the corner's layout mark.
    local legs = full and {{"S"}, {"D"}, {"W"}, {"A"}} or {{"S"}, {"W"}}
    for _, keys in ipairs(legs) do
        walk(keys, full and 1 + period % 3 / 2 or 1)
    end
    fight(turn)
    if full then
        town(1 + period % 3, spawn)
        cutscene()
    end
    find(hud .. "/Chat/Input"):GetComponent(Engine.InputField).text = "Cycle " .. state.cycle
    tap(hud .. "/Chat/Send")
    tap(hud .. "/Settings")
    tap(settings .. "/Box/" .. QUALITIES[turn])
    Scenario.WaitSeconds(2)
    state.cycle = state.cycle + 1
    tap(settings .. (state.cycle % UPDATE_EVERY == 0 and "/Box/Update" or "/Box/Login"))
end

-- The round of a period that the login screen at sample `index` leads to.
local function turnAt(index)
    return (index - 1) % UPDATE_EVERY + 1
end

-- What was let go waits a while before it is unloaded, which would make each count depend on how long ago the round
-- let it go: it is unloaded now, as on a phone that runs short of memory, with what no living object uses. The unload
-- visits the objects a share a frame, which at the login screen takes a few dozen frames; the counts wait for its end.
local function settle()
    collectgarbage("collect")
    BraskEngine.ResourcesManager.SetReleaseWaitUnload(true)
    Scenario.WaitFrames(5)
    BraskClient.BKUtil.ClearMemory()
    -- Asked for in the same frame, it is answered by the same sweep.
    local sweep = Engine.Resources.UnloadUnusedAssets()
    Scenario.WaitUntil(function() return sweep.isDone end, 60)
end

-- The KiB of the Lua heap that hold the state's values. The JIT's traces are compiled code that it makes again as it
-- needs, and the heap holds them too: how many a new state has made by the login screen depends on how many frames its
-- update took, which a slow machine stretches, so they are flushed first. What the heap keeps beyond its values (the
-- string table, the room of the buffer that formats text, the stack of a coroutine that is not running) a collection
-- halves only where it is mostly unused, one halving a collection, so the heap is collected until it holds no less.
local function settledHeap()
    jit.flush()
    local heap = math.huge
    repeat
        local before = heap
        collectgarbage("collect")
        heap = collectgarbage("count")
    until heap >= before
    return heap
end

-- Appends this sample, and returns its number.
local function measure()
    local sample = {settledHeap(), Engine.Object.liveCount, Scenario.GpuObjects(), Scenario.Voices()}
    for _, kind in ipairs(KINDS) do
        sample[#sample + 1] = Scenario.GpuObjects(kind)
    end
    local index = #samples() + 1
    local file = assert(io.open(samplesFile, "a"))
    file:write(("%.0f %s\n"):format(sample[1], table.concat(sample, " ", 2)))
    file:close()
    file = assert(io.open(classesFile(index), "w"))
    for name, count in pairs(Scenario.ObjectsByClass()) do
        file:write(name, " ", count, "\n")
    end
    file:close()
    file = assert(io.open(objectsFile(index), "w"))
    for description, count in pairs(Scenario.LiveObjects()) do
        file:write(count, "\t", description, "\n")
    end
    file:close()
    return index
end

-- The kinds of GL objects and the classes of live objects that grew most from sample `from` to sample `to`.
local function grown(list, from, to)
    local parts = {}
    for index, kind in ipairs(KINDS) do
        local before, now = list[from][4 + index], list[to][4 + index]
        if before and now and now > before then
            parts[#parts + 1] = ("%s %d to %d"):format(kind, before, now)
        end
    end
    local function classes(index)
        local counts = {}
        local file = io.open(classesFile(index), "r")
        if file then
            for name, count in file:read("*a"):gmatch("(%S+) (%d+)") do
                counts[name] = tonumber(count)
            end
            file:close()
        end
        return counts
    end
    local before, more = classes(from), {}
    for name, count in pairs(classes(to)) do
        if count > (before[name] or 0) then
            more[#more + 1] = {name = name, more = count - (before[name] or 0)}
        end
    end
    table.sort(more, function(a, b) return a.more > b.more or a.more == b.more and a.name < b.name end)
    for index = 1, math.min(8, #more) do
        parts[#parts + 1] = ("%s +%d"):format(more[index].name, more[index].more)
    end
    return #parts > 0 and table.concat(parts, ", ") or "nothing that is counted by kind or class"
end

-- The live objects that sample `to` holds beyond sample `from`, as where they are; the first `most` of them.
local function grownObjects(from, to, most)
    local function objects(index)
        local counts = {}
        local file = io.open(objectsFile(index), "r")
        if file then
            for line in file:lines() do
                local count, description = line:match("^(%d+)\t(.*)$")
                if count then
                    counts[description] = tonumber(count)
                end
            end
            file:close()
        end
        return counts
    end
    local before, more = objects(from), {}
    for description, count in pairs(objects(to)) do
        local extra = count - (before[description] or 0)
        if extra > 0 then
            more[#more + 1] = extra > 1 and ("%s x%d"):format(description, extra) or description
        end
    end
    table.sort(more)
    if #more > most then
        more[most + 1] = ("and %d more"):format(#more - most)
        for index = #more, most + 2, -1 do
            more[index] = nil
        end
    end
    return #more > 0 and table.concat(more, "; ") or "none"
end

-- The latest sample against the warm one of the same round of a period, and, where what was let go has been unloaded,
-- its live objects and the heap of a new Lua state against those of the same round a period before.
local function check(list, index)
    if index < WARM + UPDATE_EVERY then
        return
    end
    local sample = list[index]
    local warmIndex = WARM + (index - WARM) % UPDATE_EVERY
    local warm = list[warmIndex]
    for kind, name in ipairs(NAMES) do
        -- The click of the tap that left the yard may still sound.
        local slack = kind == VOICES and 1 or 0
        if sample[kind] > warm[kind] * GROWTH + slack then
            local format = kind == HEAP and "%.0f KiB" or "%d"
            local from, to = format:format(warm[kind]), format:format(sample[kind])
            local since = (kind == OBJECTS or kind == GL) and "; grown: " .. grown(list, warmIndex, index) or ""
            error(("the %s grew from %s at sample %d to %s at sample %d%s"):format(name, from, warmIndex, to, index,
                                                                                  since))
        end
    end
    if turnAt(index) == CACHED then
        return
    end
    local before = index - UPDATE_EVERY
    if sample[OBJECTS] > list[before][OBJECTS] then
        error(("the live objects grew from %d at sample %d to %d at sample %d, a period of rounds later; grown: %s;"
            .. " beyond those before: %s"):format(list[before][OBJECTS], before, sample[OBJECTS], index,
                                                  grown(list, before, index), grownObjects(before, index, 16)))
    end
    -- A new Lua state at the login screen holds what the one before held there.
    if turnAt(index) == 1 and sample[HEAP] > list[before][HEAP] + HEAP_SLACK then
        error(("the Lua heap of a new state grew from %.0f KiB at sample %d to %.0f KiB at sample %d")
            :format(list[before][HEAP], before, sample[HEAP], index))
    end
end

local state
if Scenario.Round == 1 then
    state = {seconds = 0, cycle = 0}
    os.remove(samplesFile)
else
    state = load()
end
while true do
    Scenario.WaitUntil(function() return find(login) end, 60)
    Scenario.WaitFrames(5)
    if turnAt(state.cycle + 1) ~= CACHED then
        settle()
    end
    local index = measure()
    check(samples(), index)
    if state.seconds >= MINUTES * 60 and state.cycle >= MIN_ROUNDS then
        break
    end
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
print(("soak: %d rounds, %.0f s; by sample the Lua heap, live objects, GL objects and voices, then the GL objects of"
    .. " each kind (%s):"):format(state.cycle, state.seconds, table.concat(KINDS, ", ")))
for index, sample in ipairs(samples()) do
    print(("soak: %2d  %6.0f KiB  %6d  %5d  %3d  %s"):format(index, sample[1], sample[2], sample[3], sample[4],
                                                              table.concat(sample, " ", 5)))
end
