-- A new player logs in through the SDK, picks the local server from the list, and enters it.
-- luacheck: read globals Sword Character
-- luacheck: globals InputLuaManager

local function find(path)
    local object = Engine.GameObject.Find(path)
    return object
end

-- Taps the middle of a control, whose canvas covers the screen.
local function tap(path)
    local object = Scenario.WaitUntil(function() return find(path) end, 10)
    local rect = object:GetComponent(Engine.RectTransform).rect
    local centre = Engine.Vector3.New(rect.x + rect.width / 2, rect.y + rect.height / 2, 0)
    local middle = object.transform:TransformPoint(centre)
    Scenario.Tap(middle.x, middle.y)
    Scenario.WaitFrames(2)
end

local function textOf(path)
    local object = find(path)
    return object and object:GetComponent(Engine.Text).text or ""
end

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"

-- The errors that every start logs by design, as no debugger is installed; a Windows or an iOS client also calls the
-- Android activity that it lacks, and logs each refused call. In the yard, the other players' faces read the face
-- table, whose memory line is logged at error level.
local platform = Engine.Application.platform
local EXPECTED_ERRORS = {"luaopen_emmy_core error:"}
if platform == Engine.RuntimePlatform.WindowsPlayer then
    EXPECTED_ERRORS[#EXPECTED_ERRORS + 1] = "A Windows client has no Android activity."
elseif platform == Engine.RuntimePlatform.IPhonePlayer then
    EXPECTED_ERRORS[#EXPECTED_ERRORS + 1] = "An iOS client has no Android activity."
end
if platform ~= Engine.RuntimePlatform.IPhonePlayer then
    EXPECTED_ERRORS[#EXPECTED_ERRORS + 1] = "kneadFace config memory "
end

-- Each expected error must be there too, so that the list cannot outlive what the client logs.
local function checkLog()
    local file = assert(io.open(Engine.Application.persistentDataPath .. "/TRLog.txt", "r"))
    local seen = {}
    for line in file:lines() do
        if line:find("^Error") or line:find("^Exception") then
            local expected = false
            for _, text in ipairs(EXPECTED_ERRORS) do
                local found = line:find(text, 1, true) ~= nil
                seen[text] = seen[text] or found
                expected = expected or found
            end
            assert(expected, "the log has an error: " .. line)
        end
    end
    file:close()
    for _, text in ipairs(EXPECTED_ERRORS) do
        assert(seen[text], "the log lacks the expected error " .. text)
    end
end

local function logInAndEnter(screenshots)
    Scenario.WaitUntil(function() return find(login) end, 20)
    Scenario.WaitFrames(5)
    if screenshots then
        Scenario.Screenshot("login.png")
    end
    tap(login .. "/LogIn")
    Scenario.WaitUntil(function() return find(login .. "/Servers/Content/Item(Clone)") end, 10)
    assert(textOf(login .. "/Account"):find("Logged in as", 1, true), textOf(login .. "/Account"))
    assert(textOf(login .. "/Servers/Content/Item(Clone)/Name") == "Local")
    Scenario.WaitFrames(5)
    if screenshots then
        Scenario.Screenshot("servers.png")
    end
    tap(login .. "/Enter")
    Scenario.WaitUntil(function() return BraskClient.Net.NetworkManager.IsConnect end, 10)
end

-- After the return to the update screen, the update has run again and a new Lua state shows the login.
if Scenario.Round == 2 then
    Scenario.WaitUntil(function() return find(login) end, 30)
    local yard = Engine.SceneManager.GetSceneByName("Yard")
    assert(not (yard and yard.isLoaded), "the yard is still loaded")
    Scenario.WaitFrames(5)
    Scenario.Screenshot("login-again.png")
    checkLog()
    return
end

-- No SDK answers an iOS client, and the login screen says so instead of waiting for ever.
if platform == Engine.RuntimePlatform.IPhonePlayer then
    Scenario.WaitUntil(function() return find(login) end, 20)
    tap(login .. "/LogIn")
    assert(textOf(login .. "/Status"):find("No SDK answers an iOS client", 1, true), textOf(login .. "/Status"))
    Scenario.WaitFrames(5)
    Scenario.Screenshot("no-sdk.png")
    checkLog()
    return
end

logInAndEnter(true)

-- In the yard, W walks the hero away from the camera.
local World = require("Logic.World")
Scenario.WaitUntil(function() return World.hero end, 20)
Scenario.WaitFrames(10)
assert(not find(login), "the login screen is still shown")
Scenario.Screenshot("yard.png")
-- The package lacks the yard: it was downloaded while playing.
local yard = Engine.Application.persistentDataPath .. "/brask/internal/AllResources/yard_yard___kelda.ab"
local downloaded = io.open(yard, "rb")
assert(downloaded, "the yard's scene was not downloaded")
downloaded:close()
if platform == Engine.RuntimePlatform.WindowsPlayer then
    checkLog()
    return
end
local start = World.hero.transform.position
Scenario.Key("W", true)
Scenario.WaitSeconds(1.5)
Scenario.Key("W", false)
local moved = World.hero.transform.position - start
assert(moved.z > 1, "W moved the hero by " .. tostring(moved))
Scenario.WaitSeconds(0.5)
Scenario.Screenshot("walked.png")

-- His sword hangs on his back; drawing puts it in his right hand, and sheathing hangs it back.
local sword = World.hero.object:GetComponentInChildren(Sword)
assert(sword, "the hero carries no sword")
local function holder()
    return sword.transform.parent.name
end
assert(holder() == "Tweapon_body_01", "the sword hangs on " .. holder())
sword:Pluck()
assert(holder() == "Tweapon01", "drawing put the sword on " .. holder())
Scenario.WaitFrames(2)
Scenario.Screenshot("drawn.png")
sword:Retract()
assert(holder() == "Tweapon_body_01", "sheathing put the sword on " .. holder())

-- The camera rig follows him. E turns it, and the wheel brings it nearer and takes it back out.
local function cameraDistance()
    return (Engine.Camera.main.transform.position - World.hero.transform.position).magnitude
end
local far = cameraDistance()
assert(far > 4 and far < 12, "the camera stands " .. far .. " m from the hero")
local yaw = World.camera:yaw()
Scenario.Key("E", true)
Scenario.WaitSeconds(0.5)
Scenario.Key("E", false)
Scenario.WaitSeconds(1)
local turned = (World.camera:yaw() - yaw) % 360
assert(turned > 30 and turned < 90, "E turned the camera by " .. turned .. " degrees")
Scenario.Key("Q", true)
Scenario.WaitSeconds(0.5)
Scenario.Key("Q", false)
Scenario.Wheel(3)
Scenario.WaitSeconds(1.5)
local near = cameraDistance()
assert(near < far - 2, ("the wheel took the camera from %.1f m to %.1f m"):format(far, near))
Scenario.Screenshot("zoomed.png")
Scenario.Wheel(-3)
Scenario.WaitSeconds(1.5)
assert(cameraDistance() > near + 2, "the wheel did not take the camera back out")

-- A tap on the ground ahead walks him there along the navigation map.
local camera = Engine.Camera.main
local target = World.hero.transform.position + Engine.Vector3.New(3, 0, 4)
local screen = camera:WorldToScreenPoint(target)
Scenario.Tap(screen.x, screen.y)
Scenario.WaitUntil(function()
    local left = World.hero.transform.position - target
    return Engine.Vector3.New(left.x, 0, left.z).magnitude < 0.5
end, 10)

-- The stick, pushed up to its rim, runs him away from the camera too.
local hudPath = "BraskManager/UIManager/ViewNode/PnlView/PanelHud"
local stick = find(hudPath .. "/Stick").transform.position
start = World.hero.transform.position
Scenario.Touch(1, "Began", stick.x, stick.y)
for step = 1, 10 do
    Scenario.WaitFrames(1)
    Scenario.Touch(1, "Moved", stick.x, stick.y + step * 8)
end
Scenario.WaitSeconds(1)
Scenario.Screenshot("stick.png")
Scenario.Touch(1, "Ended", stick.x, stick.y + 80)
moved = World.hero.transform.position - start
assert(moved.z > 2, "the stick moved the hero by " .. tostring(moved))
assert(World.hero.speed > 3, "the stick walked the hero at " .. World.hero.speed .. " m/s")

-- The aim point in the middle of the screen lies on the hero: his id reaches the scripts while no panel covers it.
World.hero.object:AddComponent(Character).Uid = 42
local aimed = {}
InputLuaManager = InputLuaManager or {}
function InputLuaManager.onTargetUpdate(ids)
    aimed[#aimed + 1] = ids or ""
end
Scenario.WaitUntil(function() return aimed[#aimed] == "42" end, 5)

-- The settings change the quality level at once.
tap("BraskManager/UIManager/ViewNode/PnlView/PanelHud/Settings")
local settings = "BraskManager/UIManager/ViewNode/PnlView/PanelSettings"
Scenario.WaitUntil(function() return find(settings) end, 5)
Scenario.WaitFrames(2)
local aimedBefore = #aimed
Scenario.WaitFrames(3)
assert(#aimed == aimedBefore, "the aim went through the settings panel: " .. tostring(aimed[#aimed]))
tap(settings .. "/Box/Low")
assert(Grade.instance.gradeLevelInt == 1, "the level is " .. Grade.instance.gradeLevelInt)
local graphics = Halvar.SRP.CustomGraphicsSettings
assert(math.abs(graphics.renderTextureScale - 0.7) < 0.01 and not graphics.enableCSM, "Low left the picture as it was")
Scenario.Screenshot("settings.png")
tap(settings .. "/Box/Close")
Scenario.WaitUntil(function() return #aimed > aimedBefore end, 5)

-- The server's wanderers walk about with their names over them, and the chat goes to the server and comes back.
local Players = require("Logic.Players")
local Settings = require("Logic.Settings")
Scenario.WaitUntil(function() return Players.count() >= 3 end, 10)
local hud = "BraskManager/UIManager/ViewNode/PnlView/PanelHud"
-- Letters typed into the chat are no orders: E does not turn the camera, nor D walk the hero.
tap(hud .. "/Chat/Input")
local typingYaw, typingAt = World.camera:yaw(), World.hero.transform.position
Scenario.Key("E", true)
Scenario.Key("D", true)
Scenario.WaitSeconds(0.5)
Scenario.Key("E", false)
Scenario.Key("D", false)
Scenario.WaitSeconds(0.5)
local typingTurn = math.abs((World.camera:yaw() - typingYaw + 180) % 360 - 180)
local typingWalk = (World.hero.transform.position - typingAt).magnitude
assert(typingTurn < 1 and typingWalk < 0.1,
    ("typing E and D turned the camera %.1f degrees and walked the hero %.2f m"):format(typingTurn, typingWalk))
find(hud .. "/Chat/Input"):GetComponent(Engine.InputField).text = "Hello, yard"
tap(hud .. "/Chat/Send")
Scenario.WaitUntil(function() return textOf(hud .. "/Chat/Lines"):find(": Hello, yard", 1, true) end, 10)
Settings.apply("High")
assert(graphics.renderTextureScale == 1 and graphics.enableCSM, "High did not bring the full picture back")
Scenario.WaitSeconds(1)
-- The HUD's status widgets: the network's kind, in red above 500 ms, its ping, and the battery where there is one.
-- They read the ping every half second.
local ping = tonumber(textOf(hud .. "/Ping"):match("^(%d+)ms$"))
assert(ping and textOf(hud .. "/Status") == "", textOf(hud .. "/Ping"))
local kinds = {"None", "Data", "Wifi"}
local kind = kinds[Engine.Application.internetReachability + 1] .. (ping > 500 and "Slow" or "")
-- The clock has counted the time in the yard since the HUD came.
local clock = find(hud .. "/Clock"):GetComponent(BraskClient.Timer)
local clockText = textOf(hud .. "/Clock")
local minutes, seconds = clockText:match("^In the yard (%d%d):(%d%d)$")
assert(minutes and clock:CurTime() > 5 and not clock:IsFinish(), clockText .. " after " .. clock:CurTime())
assert(math.abs(minutes * 60 + seconds - clock:CurTime()) <= 0.5, clockText .. " after " .. clock:CurTime())
local network = find(hud .. "/Network").transform
for _, shown in ipairs({"None", "Data", "Wifi", "NoneSlow", "DataSlow", "WifiSlow"}) do
    assert(network:Find(shown).gameObject.activeSelf == (shown == kind), shown .. " is shown, not " .. kind)
end
local battery, level = find(hud).transform:Find("Battery").gameObject, Engine.SystemInfo.batteryLevel
assert(battery.activeSelf == (Engine.SystemInfo.batteryStatus ~= Engine.BatteryStatus.Unknown), "the battery's look")
if battery.activeSelf then
    local fill = find(hud .. "/Battery/Level"):GetComponent(Engine.Image).fillAmount
    assert(math.abs(fill - (level == -1 and 1 or level)) < 1e-4, "the battery shows " .. fill .. " of " .. level)
    -- Its green bar, 30 units long inside a rim of 3, reaches as far as the charge.
    local corner, scale = battery.transform.position, battery.transform.lossyScale.x
    local full, empty = Scenario.Pixel(corner.x + 5 * scale, corner.y - 9 * scale),
        Scenario.Pixel(corner.x + 31 * scale, corner.y - 9 * scale)
    assert(full.g > 0.5 and full.r < 0.5 and (level > 0.9 or empty.g < 0.3),
        ("the battery's bar is %s, and %s past its charge"):format(tostring(full), tostring(empty)))
end
-- Beside it, the loopback's short ping lights all three bars of the signal icon, a sprite of the HUD's atlas, in
-- green; while the connection is lost, the icon is one red bar.
local Hud = require("Logic.Hud")
local signal = find(hud .. "/Signal")
local icon = signal:GetComponent(Engine.Image)
-- A busy machine can hold one heartbeat back; the icon follows the next, short again.
pcall(Scenario.WaitUntil, function() return icon.sprite and icon.sprite.name == "signal_good" end, 10)
local sprite = icon.sprite
assert(signal.activeSelf and sprite and sprite.name == "signal_good", "the signal shows " .. tostring(sprite))
assert(Hud.signalFor(180, true) == "signal_fair" and Hud.signalFor(5, false) == "signal_poor", "the signal's levels")
--- The colour of the signal icon at a texel of its 32 by 32, counted from its bottom left.
local function signalPixel(x, y)
    local corner, scale = signal.transform.position, signal.transform.lossyScale.x
    return Scenario.Pixel(corner.x + x * scale, corner.y + (y - 32) * scale)
end
local bar, lastBar = signalPixel(7, 6), signalPixel(25, 20)
assert(bar.g > 0.6 and bar.r < 0.45 and lastBar.g > 0.6 and lastBar.r < 0.45,
    ("the signal's bars are %s and %s"):format(tostring(bar), tostring(lastBar)))
Scenario.Screenshot("players.png")

-- After a long silence the client asks the scripts to reconnect, and they do.
ReconnectManager.startStatic()
Scenario.WaitUntil(function() return BraskClient.Net.NetworkManager.IsConnect and not Network.status end, 10)
find(hud .. "/Chat/Input"):GetComponent(Engine.InputField).text = "Back again"
tap(hud .. "/Chat/Send")
Scenario.WaitUntil(function() return textOf(hud .. "/Chat/Lines"):find(": Back again", 1, true) end, 10)

-- Back to login, in again, and back to the update screen, which replaces the Lua state.
tap(hud .. "/Settings")
tap(settings .. "/Box/Login")
Scenario.WaitUntil(function() return find(login) and not World.hero end, 10)
logInAndEnter(false)
Scenario.WaitUntil(function() return World.hero end, 20)
tap(hud .. "/Settings")
tap(settings .. "/Box/Update")
-- The check screen comes back while the update runs again, until the new Lua state takes over.
Scenario.WaitUntil(function()
    local check = BraskClient.GameManager.Instance.mCheckObj
    return Engine.IsAlive(check) and check.activeInHierarchy
end, 10)
Scenario.WaitFrames(2)
Scenario.Screenshot("update.png")
Scenario.WaitSeconds(60)
error("the Lua state was not replaced")
