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

-- The record: "SECONDS CYCLE", then a line "LUA_KB OBJECTS GL_OBJECTS" for each cycle.
local function load()
    local file = io.open(record, "r")
    if not file then
        return {seconds = 0, cycle = 0, samples = {}}
    end
    local state = {samples = {}}
    state.seconds, state.cycle = file:read("*n", "*n")
    for kilobytes, objects, gl in file:read("*a"):gmatch("(%S+) (%S+) (%S+)") do
        state.samples[#state.samples + 1] = {tonumber(kilobytes), tonumber(objects), tonumber(gl)}
    end
    file:close()
    return state
end

local function save(state)
    local file = assert(io.open(record, "w"))
    file:write(("%.1f %d\n"):format(state.seconds, state.cycle))
    for _, sample in ipairs(state.samples) do
        file:write(("%.0f %d %d\n"):format(sample[1], sample[2], sample[3]))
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
    state.samples[#state.samples + 1] = {collectgarbage("count"), Engine.Object.liveCount, Scenario.GpuObjects()}
end

local function check(state)
    local warm = state.samples[WARM_CYCLES]
    if not warm then
        return
    end
    for index = WARM_CYCLES + 1, #state.samples do
        local sample = state.samples[index]
        assert(sample[1] <= warm[1] * GROWTH, ("the Lua heap grew from %.0f KiB to %.0f KiB by cycle %d")
            :format(warm[1], sample[1], index))
        assert(sample[2] <= warm[2] * GROWTH, ("the live objects grew from %d to %d by cycle %d")
            :format(warm[2], sample[2], index))
        assert(sample[3] <= warm[3] * GROWTH, ("the GL objects grew from %d to %d by cycle %d")
            :format(warm[3], sample[3], index))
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
print(("soak: %d cycles, %.0f s; Lua heap, live objects and GL objects by cycle:"):format(state.cycle, state.seconds))
for index, sample in ipairs(state.samples) do
    print(("soak: %2d  %6.0f KiB  %6d  %5d"):format(index, sample[1], sample[2], sample[3]))
end
