-- One start of damage.sh: the player logs in, enters the yard and sees the hero. With BRASK_DAMAGE_MARK set this is
-- the player's own last start, which stores a preference; any later start must still find it, unless
-- BRASK_DAMAGE_NO_MARK says that the preferences' own file was damaged. A yard or hero that does not load must tell
-- the player so on the login screen at once, and the next entry must fetch it again and come in.
local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"

local function find(path)
    return Engine.GameObject.Find(path)
end

local function tap(path)
    local object = Scenario.WaitUntil(function() return find(path) end, 10)
    Scenario.Tap(Scenario.Centre(object))
    Scenario.WaitFrames(2)
end

Scenario.WaitUntil(function() return find(login) end, 30)
if os.getenv("BRASK_DAMAGE_MARK") then
    Engine.Preferences.SetString("damage.mark", "kept")
    Engine.Preferences.Save()
elseif not os.getenv("BRASK_DAMAGE_NO_MARK") then
    local mark = Engine.Preferences.GetString("damage.mark", "")
    Scenario.Check(mark == "kept", "the player's preference reads '" .. mark .. "'")
end
-- BRASK_DAMAGE_TO_LOGIN: a start that comes to the login screen and no further.
if os.getenv("BRASK_DAMAGE_TO_LOGIN") then
    return
end
tap(login .. "/LogIn")
Scenario.WaitUntil(function() return find(login .. "/Servers/Content/Item(Clone)") end, 10)
local World = require("Logic.World")
local function status()
    return find(login .. "/Status"):GetComponent(Engine.Text).text
end
local function failed()
    return status():find("could not be loaded", 1, true) ~= nil
end

tap(login .. "/Enter")
Scenario.WaitUntil(function() return World.hero or failed() end, 30)
if not World.hero then
    Scenario.Check(not World.camera, "the failed yard left its camera rig")
    tap(login .. "/Enter")
    Scenario.WaitUntil(function() return World.hero end, 30)
end
Scenario.Check(World.hero.transform.childCount > 0, "the hero has no parts to show")
-- BRASK_DAMAGE_SCREENSHOT names a picture of the yard that the player came into.
local picture = os.getenv("BRASK_DAMAGE_SCREENSHOT")
if picture then
    Scenario.WaitUntil(function() return not find(login) end, 20)
    Scenario.WaitFrames(10)
    Scenario.Screenshot(picture)
end
