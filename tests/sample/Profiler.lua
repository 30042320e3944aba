-- The profiler's window over the running game: "Start", the receiver's address and the modes, then, in mode Lua with
-- the native plug-in, "Stop" while the receiver gets the Lua samples and a picture every 60 recorded frames. Run with
-- the app's native libraries elsewhere, the start fails for want of the Lua VM's library.

local check = Scenario.Check
local socket = require("socket")
local Profiler = MorwenKit.Profiler
local Config = Profiler.ProfilerConfig

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
Scenario.WaitUntil(function() return Engine.GameObject.Find(login) end, 30)

--- The receiver's summary, as a table of its lines' first words to the rest.
local function report()
    local peer = socket.tcp()
    peer:settimeout(5)
    assert(peer:connect(Config.IP, Config.PORT))
    peer:send("REPORT\n")
    local lines = {}
    while true do
        local line = peer:receive("*l")
        if not line then
            break
        end
        local key, rest = line:match("^(%S+) (.*)$")
        lines[key] = rest
    end
    peer:close()
    return lines
end

local tools = Engine.GameObject.New("ProfilerTools")
local window = tools:AddComponent(Profiler.GuiWrapper)
Scenario.WaitFrames(2)
Scenario.Screenshot("profiler_start.png")
local area = Profiler.GuiWrapper.WindowArea(Engine.Screen.width, Engine.Screen.height)
check(area.x == Engine.Screen.width * 3 / 4 and area.height == math.floor(Engine.Screen.height / 6),
    "the window stands elsewhere")

-- Screen points are counted from the bottom left; the window's from the top left.
local function tapWindow(x, y)
    Scenario.Tap(area.x + x, Engine.Screen.height - y)
    Scenario.WaitFrames(4)
end

tapWindow(25, 31)
check(Config.STATUS == Profiler.EGuiWrapperStatus.Initializing, "Start did not begin: " .. tostring(Config.STATUS))
check(Engine.IsAlive(window.m_profiler), "Start added no profiler")
check(Config.PORT ~= 9001 and Config.IP == "127.0.0.1", "the receiver is not the local servers' one")
Scenario.Screenshot("profiler_settings.png")

-- Without the Lua VM's library where the host says the app's libraries lie, the start fails and the window offers
-- "Start" again.
local probe = Profiler.LuaFramework.m_allLuaFramework[1]
local library = io.open(Profiler.LuaFramework.GetDllPath(probe), "rb")
if not library then
    tapWindow(257, 51)
    Scenario.WaitUntil(function() return Config.STATUS == Profiler.EGuiWrapperStatus.Stopped end, 10)
    Scenario.WaitFrames(2)
    check(Profiler.LuaFramework.Current == nil, "a Lua framework was found without its library")
    check(Config.MODE == Profiler.EProfilerMode.Invalid, "the mode stayed")
    check(not Engine.IsAlive(window.m_profiler), "the profiler stayed after its start failed")
    Scenario.Screenshot("profiler_failed.png")
    return
end
library:close()

-- Mode Lua: the framework is found, the plug-in hooks the VM once the receiver has taken the connection, and "Stop"
-- shows while it records.
tapWindow(257, 51)
Scenario.WaitUntil(function() return Config.STATUS == Profiler.EGuiWrapperStatus.Running end, 10)
check(Config.MODE == Profiler.EProfilerMode.Lua, "the mode is " .. tostring(Config.MODE))
check(Profiler.LuaFramework.Current ~= nil, "no Lua framework was found")
local initialised, failure = Profiler.BaseTrackManager.IsAllInitialized("")
check(initialised and failure == "", "the track managers say: " .. tostring(failure))
check(Profiler.BaseTrackManager.m_allTrackManager[1]:IsRecording(), "the Lua track manager does not record")
check(window.m_profiler.m_fsm.State == Profiler.EProfilerStatus.Recording, "the machine is not recording")
check(Profiler.AssemblyUtil.GetType("BraskClient.LuaScriptMgr") ~= nil, "the Lua host's class is not found by name")
-- Scripts hand the plug-in the detected state only.
local L = Profiler.LuaFramework.Current.L
check(L ~= 0, "the main Lua state has no pointer")
local hooked, refusal = pcall(Profiler.NativePlugin.Lua.Hook, L + 8)
check(not hooked and tostring(refusal):find("LuaFramework.Current.L", 1, true), "another pointer was taken: " ..
    tostring(refusal))
Scenario.Screenshot("profiler_recording.png")

--- Busy for longer than a frame takes to draw, so that it is where most samples land. The sampler counts the time of
--- all threads, and what falls outside Lua lands in the next Lua that runs.
local function ProfilerHotLoop()
    local sum = 0
    local started = os.clock()
    while os.clock() - started < 0.01 do
        for i = 1, 1000 do
            sum = sum + math.sin(i)
        end
    end
    return sum
end
local recording = window.m_profiler
local counted = recording.m_framecount
-- The VM takes a sample where interpreted code counts its loops; compiled code is sampled where it next enters the
-- interpreter, so the loop runs interpreted.
jit.off()
for _ = 1, 130 do
    ProfilerHotLoop()
    Scenario.WaitFrames(1)
end
jit.on()
check(recording.m_framecount - counted >= 125, "frames were not counted while recording")

local seen = report()
print("The profiler receiver got: samples " .. tostring(seen.samples) .. ", hot " .. tostring(seen.hot) ..
    ", pictures " .. tostring(seen.pictures) .. ", " .. tostring(seen.picture))
check(tonumber(seen.samples or 0) > 50, "the receiver got too few samples: " .. tostring(seen.samples))
check((seen.hot or ""):find("^ProfilerHotLoop .*Profiler%.lua %d+$"), "the hot function is not the scenario's loop: " ..
    tostring(seen.hot))
local pictures = tonumber(seen.pictures or 0)
local expected = math.floor(recording.m_framecount / 60)
check(pictures >= expected - 1 and pictures <= expected, "pictures " .. pictures .. " for " ..
    recording.m_framecount .. " frames")
local id, bytes, width, height = (seen.picture or ""):match("^(%d+) (%d+) (%d+) (%d+)$")
check(id == "1" and tonumber(width) == Engine.Screen.width and tonumber(height) == Engine.Screen.height,
    "the last picture was " .. tostring(seen.picture))
check(tonumber(bytes) > 1000, "the picture is too small")

-- "Stop" unhooks, and the window offers "Start" again.
tapWindow(25, 31)
Scenario.WaitUntil(function() return Config.STATUS == Profiler.EGuiWrapperStatus.Stopped end, 10)
Scenario.WaitFrames(2)
check(not Engine.IsAlive(recording), "the profiler stayed after it stopped")
check(Config.MODE == Profiler.EProfilerMode.Invalid, "the mode stayed")
check(not Profiler.NativePlugin.Lua.IsHooked(), "the Lua VM is still hooked")
Scenario.Screenshot("profiler_stopped.png")
