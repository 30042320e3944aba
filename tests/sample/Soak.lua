-- Plays on for a while of the game's clock: logs in, enters the yard, walks, chats, changes the quality and returns,
-- to login mostly and now and then to the update screen, which starts a new Lua state. After the first rounds the Lua
-- heap and the count of live objects must level off. BRASK_SOAK_MINUTES sets the time (2 by default), as simulated
-- minutes; state that must outlive a Lua state lies in a file of the persistent folder.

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

-- The record: "SECONDS CYCLE", then a line "LUA_KB OBJECTS GL_OBJECTS" for each cycle, followed by the GL objects of
-- each of KINDS.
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

local function cycle(state)
    local World = require("Logic.World")
    tap(login .. "/LogIn")
    Scenario.WaitUntil(function() return find(login .. "/Servers/Content/Item(Clone)") end, 20)
    tap(login .. "/Enter")
    Scenario.WaitUntil(function() return World.hero end, 30)
    for _, keys in ipairs({{"W"}, {"D", "LeftShift"}, {"S"}, {"A", "LeftShift"}}) do
        walk(keys, 3)
    end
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
    local sample = {collectgarbage("count"), Engine.Object.liveCount, Scenario.GpuObjects()}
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
        local before, now = warm[3 + index], sample[3 + index]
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
        if sample[1] > warm[1] * GROWTH then
            error(("the Lua heap grew from %.0f KiB to %.0f KiB by cycle %d"):format(warm[1], sample[1], index))
        elseif sample[2] > warm[2] * GROWTH then
            error(("the live objects grew from %d to %d by cycle %d; grown since: %s")
                :format(warm[2], sample[2], index, grown(warm, sample)))
        elseif sample[3] > warm[3] * GROWTH then
            error(("the GL objects grew from %d to %d by cycle %d; grown since: %s")
                :format(warm[3], sample[3], index, grown(warm, sample)))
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
print(("soak: %d cycles, %.0f s; Lua heap, live objects and GL objects by cycle, then the GL objects of each kind"
    .. " (%s):"):format(state.cycle, state.seconds, table.concat(KINDS, ", ")))
for index, sample in ipairs(state.samples) do
    print(("soak: %2d  %6.0f KiB  %6d  %5d  %s"):format(index, sample[1], sample[2], sample[3],
                                                        table.concat(sample, " ", 4)))
end
