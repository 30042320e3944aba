-- Developers' tools placed over the running game: the Lua console runs what a desktop tool sends and streams the log
-- back; the statistics panel, the ping, the target panel and the switch panel draw over the game; the monitoring
-- bridge starts its frame reporter; the UI test list runs its script; the rebuild log marks a rebuild; the file-push
-- server writes what a tool pushes.

-- luacheck: globals ConsoleSaw TestListRuns fileHotUpdateCall
-- luacheck: read globals Vantor

local check = Scenario.Check
local socket = require("socket")

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
Scenario.WaitUntil(function() return Engine.GameObject.Find(login) end, 30)

-- The console listens once a game manager and a version type are known.
local tools = Engine.GameObject.New("DevTools")
local console = tools:AddComponent(BraskClient.RemoteController)
Scenario.WaitUntil(function() return console.ListeningPort ~= 0 end, 5)

local peer = socket.tcp()
peer:settimeout(5)
assert(peer:connect("127.0.0.1", console.ListeningPort))
peer:settimeout(0)
local received = ""
local function receive()
    while true do
        local bytes, err, partial = peer:receive(4096)
        received = received .. (bytes or partial or "")
        if not bytes then
            return err
        end
    end
end
local function waitFor(text)
    Scenario.WaitUntil(function()
        receive()
        return received:find(text, 1, true) ~= nil
    end, 5)
end

-- A command split inside a character runs whole, once its marker has come.
local command = "ConsoleSaw = '控制台'--0\n"
peer:send(command:sub(1, 15))
Scenario.WaitFrames(3)
check(ConsoleSaw == nil, "a command ran before its marker")
peer:send(command:sub(16))
Scenario.WaitUntil(function() return ConsoleSaw == "控制台" end, 5)

peer:send("error('console boom')--0\n")
waitFor("console boom")
check(received:find("stack traceback", 1, true), "the error came back without its stack: " .. received)
peer:send("Debugger.LogForce('a line for the console')--0\n")
waitFor("a line for the console")

-- Overlays, as developers place them.
tools:AddComponent(BraskClient.TestFPS)
tools:AddComponent(BraskClient.TestPing)
local gm = BraskClient.GM.Instance
gm.TargetName = "Wolf"
gm.TargetHp = 1200
tools:AddComponent(BraskClient.TrellTest)
gm:ShowTargetInfo(true)
Scenario.WaitFrames(30)
Scenario.Screenshot("dev_tools.png")

--- Pixels near a colour in a rectangle, from the bottom left.
local function count(left, bottom, right, top, r, g, b)
    local n = 0
    for x = left, right - 1 do
        for y = bottom, top - 1 do
            local c = Scenario.Pixel(x, y)
            if math.abs(c.r - r) + math.abs(c.g - g) + math.abs(c.b - b) < 0.3 then
                n = n + 1
            end
        end
    end
    return n
end
local height = Engine.Screen.height
-- The target's name in red, two thirds across and below the middle; the ping in green, right of the middle.
check(count(426, height / 2 - 60, 532, height / 2, 1, 0, 0) > 30, "the target panel shows no red name")
check(count(320, height - 46, 400, height - 12, 0, 1, 0) > 10, "the ping is not shown in green")

-- The switch panel's second button flips the switch; its first closes it.
check(BraskClient.TrellTest.EnabledCheat, "the switch panel starts hidden")
Scenario.Tap(175, height - 30)
Scenario.WaitUntil(function() return BraskClient.TrellTest.EnableDontCare end, 2)
Scenario.Tap(320, height - 30)
Scenario.WaitUntil(function() return not BraskClient.TrellTest.EnabledCheat end, 2)

-- The UI test list runs the loose script of the package's data folder once, as soon as the game's Lua state exists.
tools:AddComponent(BraskEngine.TestUIList)
Scenario.WaitUntil(function() return TestListRuns == 1 end, 5)
Scenario.WaitFrames(3)
check(TestListRuns == 1, "the UI test list ran " .. tostring(TestListRuns) .. " times")

-- The rebuild log sees the element whose change makes its canvas rebuild in the next frame, and marks that frame.
local rebuilds = tools:AddComponent(BraskClient.LogUIRebuild)
local status = Engine.GameObject.Find(login .. "/Status"):GetComponent(Engine.Text)
Scenario.WaitFrames(2)
local seenBefore = rebuilds._timer
status.text = status.text .. " "
local pending = false
for _, element in ipairs(BraskClient.LogUIRebuild.m_GraphicRebuildQueue) do
    pending = pending or element == status
end
check(pending, "the changed status text waits for no graphic rebuild")
Scenario.WaitFrames(1)
check(rebuilds._timer > seenBefore, "the rebuild log did not mark the frame of the status text's rebuild")

-- The console pulls the log last, so that the lines above are in it.
peer:send("PullClientLog--0\n")
waitFor("------------- End Client Log --------------\n")
check(received:find("------------- Begin Client Log --------------\n", 1, true), "the pull has no begin line")
peer:close()

-- The file-push server, once start-up has switched it on: of a push, the file under "files/" lands in the persistent
-- folder, the one whose path leaves it is refused, and Lua hears of the push once it is written.
local Push = RemoteFile.RemoteFileController
local hotUpdates = 0
local gameHotUpdate = rawget(_G, "fileHotUpdateCall")
fileHotUpdateCall = function() hotUpdates = hotUpdates + 1 end
Push.CanInit = true
local server = tools:AddComponent(Push)
Scenario.WaitUntil(function() return server.m_initialized end, 5)
check(server.ListeningAddress == "127.0.0.1" and server.ListeningPort ~= 0, "the push server listens on " ..
    server.ListeningAddress)

--- A 32-bit little-endian integer.
local function int32(n)
    n = n % 4294967296
    return string.char(n % 256, math.floor(n / 256) % 256, math.floor(n / 65536) % 256, math.floor(n / 16777216))
end
local function file(path, content)
    return int32(#content) .. int32(#path) .. path .. content
end
local landed = Engine.Application.persistentDataPath .. "/DevToolsPushed.txt"
os.remove(landed)
local pusher = socket.tcp()
pusher:settimeout(5)
assert(pusher:connect("127.0.0.1", server.ListeningPort))
pusher:send(int32(2) .. file("files/..files/DevToolsEscaped.txt", "out") .. file("files/DevToolsPushed.txt", "推送"))
Scenario.WaitUntil(function() return hotUpdates == 1 end, 5)
pusher:close()
local written = io.open(landed, "rb")
check(written and written:read("*a") == "推送", "the pushed file did not land in the persistent folder")
if written then
    written:close()
end
check(not io.open(Engine.Application.persistentDataPath .. "/../DevToolsEscaped.txt", "rb"),
    "a path that leaves its folder was written")
local record = RemoteFile.FileRecvInfo.New("", "")
check(not record:IsNew(), "a record with content counts as new")
record:Reset()
check(record:IsNew(), "a reset record is not new")
os.remove(landed)
Engine.Object.Destroy(server)
fileHotUpdateCall = gameHotUpdate

-- The monitoring bridge starts once it has a whole identity, and reports each frame from an object of its own.
local vantor = Vantor.VantorClass
vantor.VantorInit("app", "key", "", 1)
check(not vantor._isInitialized, "the bridge started without a game id")
vantor.VantorInit("app", "key", "game", 1)
check(vantor._isInitialized, "the bridge did not start")
local reporter = Engine.GameObject.Find("VantorGameObject")
check(reporter and reporter:GetComponent(Vantor.VantorProcessor), "no frame reporter")
Scenario.WaitFrames(2)
